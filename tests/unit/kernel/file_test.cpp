/*
 * Tests the Win32 file calls against real files on a POSIX system. A fixture makes a fresh folder
 * with a ten-byte file for each test, and the tests open it in different share modes, from a
 * second process and under Windows-style paths. Others try missing files, folders, a FIFO and a
 * device, and check the error left behind. The path tests at the end need no files, only a known
 * current folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "platform/win/kernel.h"

namespace {

class FileTest : public testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, which is why the pattern is a writable array. The
  // fresh name keeps test runs that overlap apart.
  void SetUp() override {
    char pattern[] = "/tmp/quasel_kernel_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/skin.bmp";
    std::ofstream(path_, std::ios::binary) << "0123456789";
  }
  void TearDown() override {
    std::remove(path_.c_str());
    rmdir(folder_.c_str());
  }
  // A share mode of 0 asks for exclusive use, and FILE_SHARE_READ lets other readers in.
  HANDLE Open(DWORD shareMode) {
    return CreateFile(path_.c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
  }

  std::string folder_;
  std::string path_;
};

TEST_F(FileTest, ReadsTheWholeFileInOneRead) {
  HANDLE file = Open(0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at a value other than 0, so the check below proves that the call wrote it.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);
  char buffer[16] = {};
  DWORD read = 0;
  // Asks for 16 bytes where 10 exist: a short read at the end of the file is still a success, and
  // the count tells how much arrived. The rest of the zeroed buffer ends the string.
  EXPECT_TRUE(ReadFile(file, buffer, 16, &read, nullptr));
  EXPECT_EQ(read, 10u);
  EXPECT_STREQ(buffer, "0123456789");
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileTest, AnExclusiveOpenRefusesEverySecondOpener) {
  HANDLE first = Open(0);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open(0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Being willing to share does not help the second opener, since the first one's mode already
  // shuts it out.
  EXPECT_EQ(Open(FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

  // Another process is refused too.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status, 0 for the expected refusal. It leaves with _exit so
  // that it does not run the exit handlers or flush the output buffers copied from the test
  // program.
  if (child == 0) _exit(Open(0) == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_TRUE(CloseHandle(first));
  HANDLE again = Open(0);
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  CloseHandle(again);
}

TEST_F(FileTest, SharingOpenersCoexistAndKeepTheExclusiveOneOut) {
  HANDLE a = Open(FILE_SHARE_READ);
  HANDLE b = Open(FILE_SHARE_READ);
  EXPECT_NE(a, INVALID_HANDLE_VALUE);
  EXPECT_NE(b, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open(0), INVALID_HANDLE_VALUE);
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(FileTest, MissingFilesAndFoldersFailClearly) {
  EXPECT_EQ(CreateFile((folder_ + "/none.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(CreateFile(folder_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
  DWORD read = 7;
  char byte;
  EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &byte, 1, &read, nullptr));
  EXPECT_EQ(read, 0u);
}

// Opens `path` the way the pictures are opened. Should that block waiting for a FIFO's writer, a writer
// turns up after a few seconds so that the test fails instead of hanging; `waited` tells.
HANDLE OpenWithoutHanging(const std::string& path, bool& waited) {
  std::promise<void> returned;
  std::future<void> done = returned.get_future();
  std::thread writer([&] {
    // If the open returns within five seconds, as it should, the thread ends here without touching
    // the path.
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
    waited = true;
    do {
      // O_NONBLOCK makes this fail at once while the FIFO has no reader, instead of blocking this
      // thread too. One success is enough to release a reader stuck in its open.
      int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (descriptor >= 0) close(descriptor);
    } while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  });
  HANDLE handle = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Must come before join, as the writer thread loops until it sees this signal.
  returned.set_value();
  writer.join();
  return handle;
}

TEST_F(FileTest, OnlyRegularFilesAreOpenedAndAFifoDoesNotBlock) {
  const std::string fifo = folder_ + "/pipe.bmp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, folder_, std::string("/dev/null")}) {
    bool waited = false;
    HANDLE handle = OpenWithoutHanging(path, waited);
    // Saved right away, before other calls can replace the last error.
    const DWORD error = GetLastError();
    EXPECT_FALSE(waited) << path;
    EXPECT_EQ(handle, INVALID_HANDLE_VALUE) << path;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << path;
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  unlink(fifo.c_str());
}

TEST_F(FileTest, BackslashesAreSeparators) {
  std::string windowsStyle = folder_ + "\\skin.bmp";
  HANDLE file = CreateFile(windowsStyle.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  // Mode 0 asks whether the file exists, and mode 4 whether it can be read.
  EXPECT_EQ(_access(windowsStyle.c_str(), 0), 0);
  EXPECT_EQ(_access(path_.c_str(), 4), 0);
  EXPECT_EQ(_access((folder_ + "/none").c_str(), 0), -1);
}

struct FullPathCase {
  const char* name;
  const char* full;
  // Null where the result ends in a separator and so has no last component.
  const char* filePart;
};

class FullPathTest : public testing::TestWithParam<FullPathCase> {};

TEST_P(FullPathTest, NormalisesAgainstTheCurrentFolder) {
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir("/tmp"), 0);
  char buffer[256];
  LPSTR filePart = nullptr;
  DWORD length = GetFullPathName(GetParam().name, sizeof buffer, buffer, &filePart);
  // The current folder belongs to the whole process, so it is restored before the checks, whose
  // failure could leave the test early.
  ASSERT_EQ(chdir(saved), 0);
  EXPECT_STREQ(buffer, GetParam().full);
  EXPECT_EQ(length, std::string(GetParam().full).size());
  if (GetParam().filePart == nullptr) {
    EXPECT_EQ(filePart, nullptr);
  } else {
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, GetParam().filePart);
  }
}

// In "/a/./b/../c//d" the dot goes, ".." takes b away and the double slash counts once, leaving
// "/a/c/d". From /tmp, "../.." stops at the root.
INSTANTIATE_TEST_SUITE_P(Cases, FullPathTest,
                         testing::Values(FullPathCase{"skin.ini", "/tmp/skin.ini", "skin.ini"},
                                         FullPathCase{"skins\\blue\\main.bmp", "/tmp/skins/blue/main.bmp", "main.bmp"},
                                         FullPathCase{"/a/./b/../c//d", "/a/c/d", "d"},
                                         FullPathCase{"../..", "/", nullptr},
                                         FullPathCase{"dir/", "/tmp/dir/", nullptr}));

// "/abc/def" has 8 characters. A buffer that is too small gets the needed size with the
// terminator, 9, while a fitting one gets the length without it, 8. That is how callers tell the
// two apart.
TEST(FullPathSizeTest, ReportsTheSizeNeededWhenTheBufferIsShort) {
  char small[4];
  EXPECT_EQ(GetFullPathName("/abc/def", sizeof small, small, nullptr), 9u);
  char exact[9];
  EXPECT_EQ(GetFullPathName("/abc/def", sizeof exact, exact, nullptr), 8u);
  EXPECT_EQ(GetFullPathName("", sizeof exact, exact, nullptr), 0u);
}

}  // namespace
