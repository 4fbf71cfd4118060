/*
 * Checks how INI files are read through the private profile calls, using one sample text that the
 * fixture writes to a fresh temporary file for each test and removes afterwards. Most checks go
 * through Read, which sizes the buffer and keeps embedded NULs. They cover trimming, quotes,
 * repeated names, list results, truncation, number parsing and paths that give no readable file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/kernel.h"

namespace {

// The sample starts with a byte order mark, mixes line endings, and repeats both a key and a
// section. The first match wins, so no case expects second.bmp or third.bmp.
constexpr char kSkin[] =
    "\xEF\xBB\xBF; a skin description\r\n"
    "[Skin]\r\n"
    "  Main = skins\\main.bmp  \r\n"
    "MASK=\"mask.bmp\"\r\n"
    "count = 12 buttons\r\n"
    "negative=-7\r\n"
    "empty=\r\n"
    "no equals sign here\r\n"
    "main=second.bmp\r\n"
    "[ buttons ]\n"
    "1=QUIT, Quit, 180, 109, 18, 18\n"
    "2=NEXT\n"
    "[skin]\n"
    "Main=third.bmp\n";

class ProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkstemp rewrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/quasel_profile_XXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << kSkin;
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The result is cut by the returned length and not at the first NUL, so lists keep their inner
  // NULs.
  std::string Read(LPCSTR section, LPCSTR key, LPCSTR fallback, DWORD size = 2048) {
    std::vector<char> buffer(size + 1, 'x');
    DWORD length = GetPrivateProfileString(section, key, fallback, buffer.data(), size, path_.c_str());
    return std::string(buffer.data(), length);
  }

  std::string path_;
};

TEST_F(ProfileTest, ValuesFollowThePlatformsReadingRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Skin", "Main", "skins\\main.bmp"},  // trimmed, first match of the key
      {"SKIN", "main", "skins\\main.bmp"},  // names ignore letter case
      {"skin", "Mask", "mask.bmp"},         // one pair of quotes removed
      {"Skin", "count", "12 buttons"},
      {"Skin", "empty", ""},
      {"Buttons", "1", "QUIT, Quit, 180, 109, 18, 18"},  // a section name is trimmed too
      {"Skin", "missing", "fallback"},
      {"Nowhere", "Main", "fallback"},
      {"Skin", "no equals sign here", "fallback"},
  };
  // The fallback is passed with blanks around it and expected without them. An empty value counts
  // as found and does not bring in the fallback.
  for (const Case& c : cases) EXPECT_EQ(Read(c.section, c.key, "  fallback "), c.expected) << c.key;
}

TEST_F(ProfileTest, ListsKeysAndSectionsWithDoubleNulEnds) {
  // The length counts the NUL after each name but not the final one. The escape is spelled \000 so
  // that the digit 2 stays out of it.
  EXPECT_EQ(Read("buttons", nullptr, nullptr), std::string("1\0002\000", 4));
  // A repeated section is listed again: 5 + 8 + 5 bytes make 18.
  EXPECT_EQ(Read(nullptr, nullptr, nullptr), std::string("Skin\0buttons\0skin\0", 18));
  std::vector<char> buffer(16, 'x');
  EXPECT_EQ(GetPrivateProfileString("Nowhere", nullptr, nullptr, buffer.data(), 16, path_.c_str()), 0u);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '\0');
}

TEST_F(ProfileTest, CutsToTheBufferAsThePlatformDoes) {
  EXPECT_EQ(Read("Skin", "Main", nullptr, 6), "skins");
  // A cut list returns size - 2 and still ends in two NULs.
  std::vector<char> buffer(8, 'x');
  EXPECT_EQ(GetPrivateProfileString("Skin", nullptr, nullptr, buffer.data(), 8, path_.c_str()), 6u);
  EXPECT_EQ(std::string(buffer.data(), 8), std::string("Main\0M\0\0", 8));
  EXPECT_EQ(GetPrivateProfileString("Skin", "Main", "", buffer.data(), 0, path_.c_str()), 0u);
}

TEST_F(ProfileTest, IntegersAndMissingFiles) {
  // Parsing stops at the first non-digit, so "12 buttons" gives 12. A value without a leading
  // number gives 0, and the default 5 is used when the key is missing.
  EXPECT_EQ(GetPrivateProfileInt("Skin", "count", 5, path_.c_str()), 12u);
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt("Skin", "negative", 5, path_.c_str())), -7);
  EXPECT_EQ(GetPrivateProfileInt("Skin", "Main", 5, path_.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileInt("Skin", "missing", 5, path_.c_str()), 5u);
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileString("Skin", "Main", "none", buffer, sizeof buffer, "/nonexistent/skin.ini"), 4u);
  EXPECT_STREQ(buffer, "none");
  // A directory cannot be read as a profile, so the default comes back here too.
  EXPECT_EQ(GetPrivateProfileString("Skin", "Main", "none", buffer, sizeof buffer, "/tmp"), 4u);
}

}  // namespace
