/*
 * Launches real child processes through CreateProcess and checks how they start, what they
 * receive, how they end and which error a refused start leaves. Most successful starts run the
 * small recorder program, which writes its working folder and arguments to a file and exits with a
 * code taken from the environment, so both ends of the launch can be compared. Environment
 * variables and the command line observer outlast a single call, so they are set before the launch
 * they affect.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"
#include "platform/win/testing.h"
#include "tests/unit/shell/shell_test_support.h"

namespace {

using Strings = std::vector<std::string>;

class ProcessTest : public ShellTest {
 protected:
  // Starts the command line, waits for its end and returns its exit code; closes both handles.
  DWORD Run(std::string commandLine, const char* folder = nullptr) {
    STARTUPINFO startup{};
    // The size has to be filled in before the call: a cb of 0 is refused with
    // ERROR_INVALID_PARAMETER, while 68 and sizeof startup are both accepted in these tests.
    startup.cb = 68;
    PROCESS_INFORMATION process{};
    // CreateProcess takes a writable command line, so the string is a by-value copy whose data()
    // can be handed over.
    EXPECT_TRUE(
        CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process))
        << commandLine << " error " << GetLastError();
    // The zeroed structure keeps a null handle when the start fails; leaving here avoids an
    // endless wait on it.
    if (process.hProcess == nullptr) return 0xDEAD;
    // The wait uses the thread handle and the exit code the process handle, so both must report
    // the same end.
    EXPECT_EQ(WaitForSingleObject(process.hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    // Reaped already: no zombie is left to collect.
    EXPECT_EQ(waitpid(static_cast<pid_t>(process.dwProcessId), nullptr, WNOHANG), -1);
    // waitpid gives 0 for a running child and its pid for an uncollected one; only -1 with ECHILD
    // means nobody is left to collect.
    EXPECT_EQ(errno, ECHILD);
    EXPECT_TRUE(platform::win::CloseProcessObject(process.hThread));
    EXPECT_TRUE(platform::win::CloseProcessObject(process.hProcess));
    // The first close used the handle up, so a second one has to be refused.
    EXPECT_FALSE(platform::win::CloseProcessObject(process.hProcess));
    return code;
  }

  // Expects the start to fail and returns its error. The last error is cleared first, so a stale
  // code from an earlier call cannot pass for this one.
  DWORD FailureOf(std::string commandLine) {
    STARTUPINFO startup{};
    startup.cb = 68;
    PROCESS_INFORMATION process{};
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(
        CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    EXPECT_EQ(process.hProcess, nullptr);
    return GetLastError();
  }
};

TEST_F(ProcessTest, ArgumentsArriveSplitByTheCommandLineRules) {
  SetEnv("QUASEL_EXIT_CODE", "7");
  std::string line = std::string("\"") + QUASEL_RECORD_ARGS + "\" plain  \"two words\" a\\\\b c\\\"d \"e\\\\\" \"\"";
  EXPECT_EQ(Run(line), 7u);
  Strings recorded = Recorded();
  ASSERT_FALSE(recorded.empty());
  // The first record is the working folder, so the arguments start at the second.
  EXPECT_EQ(Strings(recorded.begin() + 1, recorded.end()),
            (Strings{"plain", "two words", "a\\\\b", "c\"d", "e\\", ""}));
}

TEST_F(ProcessTest, ProgramIsFoundOnThePathAndRunsInTheGivenFolder) {
  std::filesystem::create_directory(Path("bin"));
  std::filesystem::create_directory(Path("work"));
  std::filesystem::create_symlink(QUASEL_RECORD_ARGS, Path("bin/recorder"));
  // The first folder does not exist, so the search has to carry on to the second.
  SetEnv("PATH", "/nonexistent:" + Path("bin"));
  EXPECT_EQ(Run("recorder x", Path("work").c_str()), 0u);
  // getcwd reports a path with symbolic links resolved, hence canonical on the expected side.
  EXPECT_EQ(Recorded(), (Strings{std::filesystem::canonical(Path("work")).string(), "x"}));
}

TEST_F(ProcessTest, ObserverSeesTheCommandLineAsGiven) {
  std::vector<std::string> seen;
  // The observer holds a reference to seen and must be removed before seen goes out of scope.
  platform::SetCommandLineObserver([&](std::string_view line) { seen.emplace_back(line); });
  // The start fails, yet the line is still observed, with its double blank intact.
  FailureOf("C:\\Browser\\b.exe -nohome  http://example.org/");
  platform::SetCommandLineObserver(nullptr);
  FailureOf("unobserved");
  EXPECT_EQ(seen, (Strings{"C:\\Browser\\b.exe -nohome  http://example.org/"}));
}

TEST_F(ProcessTest, FailuresReturnFalseWithTheReason) {
  SetEnv("PATH", Path("."));
  Write("data.txt", "not a program");
  EXPECT_EQ(FailureOf("no-such-program-anywhere arg"), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FailureOf(Path("missing/prog")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FailureOf(Path("data.txt")), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FailureOf(folder_), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FailureOf(""), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Without execute permission the file gave ERROR_ACCESS_DENIED; with it, the content is what
  // stops the start.
  chmod(Path("data.txt").c_str(), 0755);
  EXPECT_EQ(FailureOf(Path("data.txt")), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));  // never handed to a shell
  STARTUPINFO startup{};
  PROCESS_INFORMATION process{};
  std::string line = QUASEL_RECORD_ARGS;
  EXPECT_FALSE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));  // cb 0
  startup.cb = 68;
  EXPECT_FALSE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, Path("nowhere").c_str(),
                             &startup, &process));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(ProcessTest, RunningProcessIsStillActiveAndASignalEndsIt) {
  STARTUPINFO startup{};
  startup.cb = 68;
  PROCESS_INFORMATION process{};
  std::string line = "sleep 30";
  ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // A timeout of 0 only polls, so a running child gives WAIT_TIMEOUT at once.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), WAIT_TIMEOUT);
  ASSERT_EQ(kill(static_cast<pid_t>(process.dwProcessId), SIGTERM), 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  // Death by signal is reported as 128 plus its number: SIGTERM is 15, so 143.
  EXPECT_EQ(code, 128u + SIGTERM);
  EXPECT_TRUE(platform::win::CloseProcessObject(process.hProcess));
  EXPECT_TRUE(platform::win::CloseProcessObject(process.hThread));
}

TEST_F(ProcessTest, EnvironmentBlockAndUnknownHandles) {
  // Each NAME=value string ends with NUL and one more NUL ends the block. The NULs are appended as
  // characters because a string literal would be cut at the first one.
  std::string block = "QUASEL_ARGS_FILE=" + Path("args") + '\0' + "QUASEL_EXIT_CODE=3" + '\0' + '\0';
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = std::string(QUASEL_RECORD_ARGS) + " env";
  ASSERT_TRUE(
      CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr, &startup, &process));
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  // Getting 3 takes both variables: the recorder exits with 100 without the file name and with 0
  // without the code.
  EXPECT_EQ(code, 3u);
  EXPECT_FALSE(GetExitCodeProcess(process.hThread, &code));  // a thread handle is not a process handle
  EXPECT_TRUE(platform::win::CloseProcessObject(process.hProcess));
  EXPECT_TRUE(platform::win::CloseProcessObject(process.hThread));
  int local = 0;
  // The address of a local was never handed out as a handle, so both calls must reject it.
  EXPECT_EQ(WaitForSingleObject(&local, 0), WAIT_FAILED);
  EXPECT_FALSE(GetExitCodeProcess(&local, &code));
}

}  // namespace
