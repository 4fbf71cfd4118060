/*
 * Runs ShellExecute with a recorder in place of the desktop's opener and compares the returned
 * code and the arguments the recorder wrote down. A result above 32 means success; failures are
 * told apart as SE_ERR_FNF or SE_ERR_NOASSOC. The recorder's exit code is chosen through an
 * environment variable.
 */
#include <filesystem>

#include "platform/win/shell.h"
#include "tests/unit/shell/shell_test_support.h"

namespace {

using Strings = std::vector<std::string>;

// The desktop's opener replaced by the argument recorder, first and alone on PATH.
class ShellExecuteTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directory(Path("bin"));
    std::filesystem::create_symlink(QUASEL_RECORD_ARGS, Path("bin/xdg-open"));
    SetEnv("PATH", Path("bin"));
  }

  INT_PTR Open(const char* file, const char* verb = "open", const char* directory = nullptr) {
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, verb, file, nullptr, directory, SW_SHOWNORMAL));
  }

  // What the opener was given, without its working folder.
  Strings Arguments() const {
    Strings recorded = Recorded();
    // An empty record has no working folder to skip, and begin() + 1 would step past its end.
    return recorded.empty() ? recorded : Strings(recorded.begin() + 1, recorded.end());
  }
};

TEST_F(ShellExecuteTest, AddressIsTheOpenersOneArgument) {
  const char* address = "http://example.org/a b?x=\"1\"&y=$HOME;`id`";
  EXPECT_GT(Open(address), 32);
  EXPECT_EQ(Arguments(), (Strings{address}));
  EXPECT_GT(Open("mailto:someone@example.org", nullptr), 32);
  EXPECT_EQ(Arguments(), (Strings{"mailto:someone@example.org"}));
}

TEST_F(ShellExecuteTest, FilesAreOpenedAndNeverTakenForOptions) {
  Write("doc/-rf", "text");
  // The name is found in the directory argument, and the leading ./ keeps the opener from reading
  // it as an option.
  EXPECT_GT(Open("-rf", "open", Path("doc").c_str()), 32);
  EXPECT_EQ(Arguments(), (Strings{"./-rf"}));
  EXPECT_EQ(Open("-missing"), SE_ERR_FNF);
  EXPECT_EQ(Open(Path("absent.html").c_str()), SE_ERR_FNF);
  EXPECT_EQ(Open(""), SE_ERR_FNF);
  EXPECT_EQ(Arguments(), (Strings{"./-rf"}));  // nothing else was started
}

TEST_F(ShellExecuteTest, OpenerFailuresAreReported) {
  SetEnv("QUASEL_EXIT_CODE", "3");  // the opener found no handler
  EXPECT_EQ(Open("http://example.org/"), SE_ERR_NOASSOC);
  SetEnv("QUASEL_EXIT_CODE", "2");
  EXPECT_EQ(Open("file:///nowhere"), SE_ERR_FNF);
  SetEnv("QUASEL_EXIT_CODE", "0");
  // The recorder would exit with 0 here, so the error comes from the verb alone.
  EXPECT_EQ(Open("http://example.org/", "print"), SE_ERR_NOASSOC);
  // This folder is never created, so no opener can be found on PATH.
  SetEnv("PATH", Path("empty"));
  EXPECT_EQ(Open("http://example.org/"), SE_ERR_NOASSOC);
}

}  // namespace
