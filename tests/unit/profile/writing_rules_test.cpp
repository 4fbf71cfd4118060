#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/kernel.h"

namespace {

class ProfileWritingTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quasel_profile_write_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/state.ini";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder_;
  std::string path_;
};

struct WriteCase {
  const char* before;  // null: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

const WriteCase kWriteCases[] = {
    {nullptr, "window", "x", "12", "[window]\nx=12\n"},
    {"", "window", "x", "12", "[window]\nx=12\n"},
    // The key's own line changes, found without regard to case; comments and strays stay.
    {"; mine\n[Window]\n X = 1 \nstray\ny=2\n", "window", "x", "7", "; mine\n[Window]\nx=7\nstray\ny=2\n"},
    // A new key goes to the end of its section, before the blank lines that part it from the next.
    {"[window]\nx=1\n\n[volume]\nlevel=3\n", "window", "y", "5", "[window]\nx=1\ny=5\n\n[volume]\nlevel=3\n"},
    {"[volume]\nlevel=3\n", "window", "x", "1", "[volume]\nlevel=3\n[window]\nx=1\n"},
    // The first of two equal keys or sections is the one read, so it is the one written.
    {"[w]\nx=1\nx=2\n[w]\nx=3\n", "W", "x", "9", "[w]\nx=9\nx=2\n[w]\nx=3\n"},
    // A null value removes the key, a null key the section.
    {"[window]\nx=1\ny=2\n", "window", "x", nullptr, "[window]\ny=2\n"},
    {"[a]\nk=1\n[window]\nx=1\n[b]\nk=2\n", "window", nullptr, nullptr, "[a]\nk=1\n[b]\nk=2\n"},
    {"[a]\nk=1\n", "window", "x", nullptr, "[a]\nk=1\n"},
    // Line ends of either kind are read; the file is written with one kind.
    {"[window]\r\nx=1\r\n", "window", "y", "2", "[window]\nx=1\ny=2\n"},
    {"[window]\nx=1", "window", "x", "", "[window]\nx=\n"},
};

TEST_F(ProfileWritingTest, OneLineChangesAndEveryOtherStays) {
  for (const WriteCase& c : kWriteCases) {
    std::filesystem::remove(path_);
    if (c.before != nullptr) Put(c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str())) << c.before;
    EXPECT_EQ(c.after, Contents()) << (c.before ? c.before : "(no file)");
  }
}

TEST_F(ProfileWritingTest, WhatIsWrittenIsReadBack) {
  ASSERT_TRUE(WritePrivateProfileString("window", "x", "-40", path_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("window", "y", "  spaced  ", path_.c_str()));
  char value[32];
  GetPrivateProfileString("window", "y", "", value, sizeof value, path_.c_str());
  EXPECT_STREQ("spaced", value);
  EXPECT_EQ(static_cast<UINT>(-40), GetPrivateProfileInt("window", "x", 0, path_.c_str()));
}

TEST_F(ProfileWritingTest, BadRequestsFailAndLeaveTheFileAlone) {
  Put("[window]\nx=1\n");
  const std::string missingFolder = folder_ + "/missing/state.ini";
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileString("window", "x", "1", missingFolder.c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  EXPECT_FALSE(WritePrivateProfileString("window", "x", "1", folder_.c_str()));
  // A line break would smuggle in lines of its own.
  EXPECT_FALSE(WritePrivateProfileString("window", "x", "1\n[evil]", path_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("win]\ndow", "x", "1", path_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "x", "1", path_.c_str()));
  EXPECT_EQ("[window]\nx=1\n", Contents());
  // Nothing is left behind of the attempts.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) entries += entry.is_regular_file();
  EXPECT_EQ(1, entries);
}

TEST_F(ProfileWritingTest, CreateDirectoryMakesOneLevel) {
  const std::string inner = folder_ + "/a/b";
  SetLastError(0);
  EXPECT_FALSE(CreateDirectory(inner.c_str(), nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  EXPECT_TRUE(CreateDirectory((folder_ + "/a").c_str(), nullptr));
  EXPECT_TRUE(CreateDirectory(inner.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(inner.c_str(), nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_TRUE(std::filesystem::is_directory(inner));
}

TEST(EnvironmentTest, VariablesAndTheProgramsOwnName) {
  setenv("QUASEL_TEST_VARIABLE", "value", 1);
  char small[3];
  EXPECT_EQ(6u, GetEnvironmentVariable("QUASEL_TEST_VARIABLE", small, sizeof small));
  char buffer[16];
  EXPECT_EQ(5u, GetEnvironmentVariable("QUASEL_TEST_VARIABLE", buffer, sizeof buffer));
  EXPECT_STREQ("value", buffer);
  unsetenv("QUASEL_TEST_VARIABLE");
  EXPECT_EQ(0u, GetEnvironmentVariable("QUASEL_TEST_VARIABLE", buffer, sizeof buffer));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND), GetLastError());

  char path[4096];
  DWORD length = GetModuleFileName(nullptr, path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").string(), std::string(path, length));
  char cut[5];
  EXPECT_EQ(5u, GetModuleFileName(nullptr, cut, sizeof cut));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(std::string(path, 4), cut);
}

}  // namespace
