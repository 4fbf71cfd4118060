#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/kernel.h"

namespace {

class ProfileReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quasel_profile_rules_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& text, const std::string& name = "skin.ini") {
    std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The bytes written into a guarded buffer; fails the test if anything past `size` was touched.
  std::string Read(const std::string& path, LPCSTR section, LPCSTR key, LPCSTR fallback, DWORD size, DWORD* length) {
    std::vector<char> buffer(size + 16, '#');
    *length = GetPrivateProfileString(section, key, fallback, buffer.data(), size, path.c_str());
    EXPECT_EQ(std::string(buffer.data() + size, 16), std::string(16, '#')) << "written past the buffer";
    return std::string(buffer.data(), size);
  }

  std::string Value(const std::string& path, LPCSTR section, LPCSTR key, LPCSTR fallback = "none") {
    char buffer[2048];
    DWORD length = GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(length, std::strlen(buffer));
    return buffer;
  }

  std::string folder_;
};

TEST_F(ProfileReadingTest, ValueTable) {
  std::string path = Write(
      "top=before any section\r\n"
      "[Buttons]\r\n"
      "; 1=commented out\r\n"
      "1 = \"  quoted  \" \r\n"
      "2=\tPLAY, Play, 1, 2, 3, 4\t\r\n"
      "Three=x=y\n"
      "[BUTTONS]\n"
      "1=second section\n"
      "4=only in the second\n"
      "[Broken\n"
      "k=in a section without its bracket\n"
      "[Last]\r\n"
      "end=no line end");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"buttons", "1", "  quoted  "},  // one pair of quotes goes, the blanks inside them stay
      {"Buttons", "2", "PLAY, Play, 1, 2, 3, 4"},
      {"BUTTONS", "three", "x=y"},  // the first '=' splits
      {"Buttons", "4", "none"},     // a repeated section adds nothing: the first one answers
      {"Buttons", "; 1", "none"},
      {"Buttons", "top", "none"},
      {"Broken", "k", "in a section without its bracket"},
      {"Last", "end", "no line end"},
      {"Missing", "1", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(path, c.section, c.key), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(Value(folder_ + "/absent.ini", "Buttons", "1", "default  "), "default");
}

TEST_F(ProfileReadingTest, NamesAreFoundThroughBackslashesAndRelativePaths) {
  std::filesystem::create_directory(folder_ + "/skins");
  std::string path = Write("[Skin]\nMain=face.bmp\n", "skins/blue.ini");
  std::string backslashed = folder_ + "\\skins\\blue.ini";
  EXPECT_EQ(Value(backslashed, "Skin", "Main"), "face.bmp");
  std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  EXPECT_EQ(Value("skins\\blue.ini", "Skin", "Main"), "face.bmp");
  std::filesystem::current_path(here);
}

TEST_F(ProfileReadingTest, ExclusivelyOpenedFileStillReads) {
  std::string path = Write("[Skin]\nMain=face.bmp\n");
  HANDLE exclusive = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Value(path, "Skin", "Main"), "face.bmp");
  CloseHandle(exclusive);
}

// No size limit of its own: a key after 20 MB of comments is found.
TEST_F(ProfileReadingTest, AVeryLargeFileReadsToItsEnd) {
  std::string text = "[Skin]\n";
  const std::string comment = "; " + std::string(1000, 'x') + "\r\n";
  while (text.size() < 20 * 1024 * 1024) text += comment;
  std::string path = Write(text + "Main=face.bmp\r\n");
  EXPECT_EQ(Value(path, "Skin", "Main"), "face.bmp");
}

// A named pipe or a folder is no profile: it reads as missing at once instead of waiting for a writer.
TEST_F(ProfileReadingTest, APipeOrAFolderReadsAsMissing) {
  const std::string pipe = folder_ + "/pipe.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A writer's non-blocking open succeeds only while a reader has the pipe open: should the reader
  // wait on it, this finds it waiting and ends the wait.
  std::atomic<bool> done{false};
  std::atomic<bool> readerWaited{false};
  std::thread writer([&] {
    while (!done) {
      const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        readerWaited = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_EQ(Value(pipe, "Skin", "Main", "none"), "none");
  done = true;
  writer.join();
  EXPECT_FALSE(readerWaited) << "the reader opened the pipe";
  EXPECT_EQ(Value(folder_, "Skin", "Main", "none"), "none");
}

TEST_F(ProfileReadingTest, KeyAndSectionListsAreCutWithTheirDoubleNul) {
  std::string path = Write("[A]\nab=1\ncd=2\nAB=3\n[B]\n[a]\nzz=4\n");
  struct Case {
    LPCSTR section;
    DWORD size;
    std::string expected;
    DWORD length;
  };
  const Case cases[] = {
      {"a", 64, std::string("ab\0cd\0AB\0\0", 10), 9},  // every key in file order, a repeated one too
      {"a", 6, std::string("ab\0c\0\0", 6), 4},         // cut inside a name: size - 2
      {"a", 3, std::string("a\0\0", 3), 1},
      {"a", 2, std::string("\0\0", 2), 0},
      {"B", 8, std::string("\0", 1), 0},
  };
  for (const Case& c : cases) {
    DWORD length = 0;
    std::string got = Read(path, c.section, nullptr, nullptr, c.size, &length);
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.size;
    EXPECT_EQ(length, c.length) << c.size;
  }
  char sections[64];
  EXPECT_EQ(GetPrivateProfileSectionNames(sections, sizeof sections, path.c_str()), 6u);
  EXPECT_EQ(std::string(sections, 7), std::string("A\0B\0a\0\0", 7));
}

// The names before the cut fill the buffer up to its last byte, leaving no room for any of the next one.
TEST_F(ProfileReadingTest, KeyListCutRightAfterAWholeName) {
  std::string path = Write("[A]\nab=1\ncd=2\nAB=3\n");
  DWORD length = 0;
  EXPECT_EQ(Read(path, "A", nullptr, nullptr, 4, &length), std::string("ab\0\0", 4));
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(Read(path, "A", nullptr, nullptr, 7, &length), std::string("ab\0cd\0\0", 7));
  EXPECT_EQ(length, 5u);
}

TEST_F(ProfileReadingTest, ValueIsCutToTheBuffer) {
  std::string path = Write("[S]\nk=abcdefgh\n");
  const DWORD sizes[] = {1, 2, 8, 9, 10};
  for (DWORD size : sizes) {
    DWORD length = 0;
    std::string got = Read(path, "S", "k", "", size, &length);
    DWORD expected = std::min<DWORD>(size - 1, 8);
    EXPECT_EQ(length, expected) << size;
    EXPECT_EQ(got.substr(0, expected + 1), std::string("abcdefgh").substr(0, expected) + '\0') << size;
  }
}

TEST_F(ProfileReadingTest, AnyBytesReadSafely) {
  std::string huge(1 << 20, 'v');
  std::string path = Write("[S]\nlong=" + huge + "\nnul=a" + std::string(1, '\0') + "b\nafter=ok\n");
  char buffer[2048];
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, sizeof buffer, path.c_str()), 2047u);
  EXPECT_EQ(std::string(buffer), huge.substr(0, 2047));
  EXPECT_EQ(Value(path, "S", "after"), "ok");
  std::mt19937 random(8);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>("[]=;\r\n\"\0 ab"[random() % 12]);
  std::string junkPath = Write(junk, "junk.ini");
  for (DWORD size : {2u, 3u, 17u, 16384u}) {
    DWORD length = 0;
    Read(junkPath, nullptr, nullptr, nullptr, size, &length);
    EXPECT_LE(length, size);
    Read(junkPath, "a", nullptr, nullptr, size, &length);
    Read(junkPath, "", "a", "d", size, &length);
    EXPECT_LT(length, size);
  }
  EXPECT_EQ(Value(folder_, "S", "k"), "none");  // a folder is no profile
}

// Every read sees the file as it is now, even when another program rewrote it within the same second
// to the same size, so that its time stamp and size are as they were; the second file holds the
// first one's old bytes and must not be confused with it.
TEST_F(ProfileReadingTest, ARewriteIsSeenAtTheNextRead) {
  const std::string path = Write("[S]\nk=aaaa\n");
  const std::string other = Write("[S]\nk=aaaa\n", "other.ini");
  ASSERT_EQ(Value(path, "S", "k"), "aaaa");
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  const struct Case {
    const char* text;
    const char* value;
  } cases[] = {{"[S]\nk=bbbb\n", "bbbb"}, {"[S]\nk=aaaa\n", "aaaa"}, {"[S]\nK=cccc\n", "cccc"},
               {"[T]\nk=aaaa\n", "none"}, {"[S]\nk=d\n", "d"},       {"", "none"},
               {"[S]\nk=aaaa\n", "aaaa"}, {"[S]\nk=aaab\n", "aaab"}};
  for (const Case& each : cases) {
    Write(each.text);
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(Value(path, "S", "k"), each.value) << each.text;
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, path.c_str()), std::string(each.value) == "none" ? 7u : 0u);
    EXPECT_EQ(Value(other, "S", "k"), "aaaa");
  }
  std::filesystem::remove(path);
  EXPECT_EQ(Value(path, "S", "k"), "none");
}

}  // namespace
