/*
 * Compares the resources linked into the program with literal values: dialog templates, strings,
 * icon groups, a version block, music and bitmaps. The dialog tests walk the raw template through
 * one TemplateReader, whose position moves on with each read, so the order of their checks is the
 * layout of the template and none can be moved or dropped alone. The icon group and version tests
 * index the raw bytes instead, and others go through calls such as LoadString, LoadIcon and
 * LoadBitmap. Lookups that name a language also pin down which language a resource is stored
 * under.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/resource.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_icon.h"

namespace {

// A language id keeps the primary language in its low ten bits and the sublanguage above them, so
// 0x0409 is language 9 with sublanguage 1.
constexpr WORD kEnglishUs = 0x0409;

// Reads a compiled dialog template field by field.
class TemplateReader {
 public:
  // The resource must have been found already, so the tests assert on the handle first. The reader
  // only borrows the bytes and frees nothing.
  explicit TemplateReader(HRSRC resource)
      : data_(static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource)))),
        size_(SizeofResource(nullptr, resource)) {}

  // Past the end this gives 0 but still moves on, so a template that is too short shows up as
  // failed checks, not as a read outside the resource. The zero also ends the loop in Name().
  WORD Word() {
    WORD v = 0;
    if (pos_ + 2 <= size_) std::memcpy(&v, data_ + pos_, 2);
    pos_ += 2;
    return v;
  }
  DWORD Dword() {
    // The low half is read in a statement of its own because the operands of | have no fixed order
    // of evaluation. The words 0x00C0 and 0x80C8 give 0x80C800C0.
    DWORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  // A name field: an ordinal as "#n", or the text.
  std::string Name() {
    // A first word of 0 is an empty name and takes up just that word. The words 0xFFFF, 0x0082
    // give "#130".
    WORD first = Word();
    if (first == 0xFFFF) return "#" + std::to_string(Word());
    std::u16string text;
    for (WORD c = first; c != 0; c = Word()) text += static_cast<char16_t>(c);
    return Utf16ToUtf8(text);
  }
  // Rounds up to a multiple of four: 6 becomes 8, and 8 stays 8.
  void AlignDword() { pos_ = (pos_ + 3) & ~std::size_t{3}; }

 private:
  const BYTE* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

struct ControlExpectation {
  DWORD style;
  short x, y, cx, cy;
  WORD id;
  const char* className;
  // Null accepts whatever text is there as long as it is not empty.
  const char* text;
};

// The plain template begins with style, extended style, control count, position and size, then
// menu, class and title. The style has the DS_SETFONT bit 0x40, which is why a point size and a
// face name follow.
TEST(AppResourcesTest, AboutBoxIsTheStandardTemplate100) {
  HRSRC about = FindResourceEx(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_ABOUTBOX), kEnglishUs);
  ASSERT_NE(about, nullptr);
  TemplateReader reader(about);
  EXPECT_EQ(reader.Dword(), 0x80C800C0u);
  EXPECT_EQ(reader.Dword(), 0u);
  // An assertion, because the loop below reads exactly the four controls of the table and another
  // count would make its reads meaningless.
  ASSERT_EQ(reader.Word(), 4);
  EXPECT_EQ(reader.Word(), 0);
  EXPECT_EQ(reader.Word(), 0);
  EXPECT_EQ(reader.Word(), 235);
  EXPECT_EQ(reader.Word(), 55);
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(reader.Name(), "About QMZ");
  EXPECT_EQ(reader.Word(), 8);
  EXPECT_EQ(reader.Name(), "MS Sans Serif");
  // In the class column #130 is the static class and #128 the button class. The text "#128" of the
  // first control is no class but the ordinal of the icon it shows.
  const ControlExpectation controls[] = {
      {0x50000003, 11, 17, 20, 20, 0xFFFF, "#130", "#128"},
      {0x50020080, 40, 10, 119, 8, 0xFFFF, "#130", "QMZ Version 1.0"},
      {0x50020000, 40, 25, 119, 8, 0xFFFF, "#130", nullptr},
      {0x50030001, 178, 7, 50, 14, IDOK, "#128", "OK"},
  };
  for (const ControlExpectation& expected : controls) {
    SCOPED_TRACE(expected.style);
    // Controls start on a four-byte boundary, while the texts before them end on any even offset.
    // Without this step every later field could be read two bytes early.
    reader.AlignDword();
    EXPECT_EQ(reader.Dword(), expected.style);
    EXPECT_EQ(reader.Dword(), 0u);
    EXPECT_EQ(static_cast<short>(reader.Word()), expected.x);
    EXPECT_EQ(static_cast<short>(reader.Word()), expected.y);
    EXPECT_EQ(static_cast<short>(reader.Word()), expected.cx);
    EXPECT_EQ(static_cast<short>(reader.Word()), expected.cy);
    EXPECT_EQ(reader.Word(), expected.id);
    EXPECT_EQ(reader.Name(), expected.className);
    std::string text = reader.Name();
    if (expected.text != nullptr) {
      EXPECT_EQ(text, expected.text);
    } else {
      EXPECT_FALSE(text.empty());
    }
    // The size of the creation data. Zero means that nothing but padding lies before the next
    // control.
    EXPECT_EQ(reader.Word(), 0);
  }
}

// The extended layout opens with version 1 and the marker 0xFFFF, followed by a help id. The
// extended style comes before the style here, the reverse of the plain template, and the font also
// has a weight, an italic byte and a character set.
TEST(AppResourcesTest, PlayerWindowIsTheExtendedTemplate102) {
  HRSRC player = FindResourceEx(nullptr, RT_DIALOG, MAKEINTRESOURCE(IDD_QUASEL_DIALOG), kEnglishUs);
  ASSERT_NE(player, nullptr);
  TemplateReader reader(player);
  EXPECT_EQ(reader.Word(), 1);
  EXPECT_EQ(reader.Word(), 0xFFFF);
  EXPECT_EQ(reader.Dword(), 0u);
  EXPECT_EQ(reader.Dword(), 0x00040000u);
  EXPECT_EQ(reader.Dword(), 0x90000040u);
  EXPECT_EQ(reader.Word(), 0);
  EXPECT_EQ(reader.Word(), 0);
  EXPECT_EQ(reader.Word(), 0);
  EXPECT_EQ(reader.Word(), 320);
  EXPECT_EQ(reader.Word(), 253);
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(reader.Word(), 8);
  EXPECT_EQ(reader.Word(), 0);
  // Two single-byte fields read as one word, low byte first: italic 0 and character set 1 arrive
  // as 0x0100.
  WORD italicAndCharset = reader.Word();
  EXPECT_EQ(LOBYTE(italicAndCharset), 0);
  EXPECT_EQ(italicAndCharset >> 8, 1);
  EXPECT_EQ(reader.Name(), "MS Sans Serif");
}

TEST(AppResourcesTest, String101) {
  char text[32];
  // The result counts the characters without the terminator.
  EXPECT_EQ(LoadString(GetModuleHandle(nullptr), IDS_ABOUTBOX, text, sizeof text), 13);
  EXPECT_STREQ(text, "&About QMZ...");
  // Strings are stored in blocks of 16, numbered from 1, so id 101 lies in block 101 / 16 + 1 = 7.
  EXPECT_NE(FindResourceEx(nullptr, RT_STRING, MAKEINTRESOURCE(IDS_ABOUTBOX / 16 + 1), kEnglishUs), nullptr);
}

// The window's icon group: six sizes in 32-bit colour, the 32-pixel one what LoadIcon picks.
TEST(AppResourcesTest, IconGroup128HoldsEverySizeTheDesktopAsksFor) {
  HRSRC group = FindResourceEx(nullptr, RT_GROUP_ICON, MAKEINTRESOURCE(IDR_MAINFRAME), kEnglishUs);
  ASSERT_NE(group, nullptr);
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
  ASSERT_GE(SizeofResource(nullptr, group), 6u);
  const int count = data[4] | data[5] << 8;
  // A 6-byte header and 14 bytes for each entry; six entries make 90 bytes. This also keeps the
  // loop below inside the resource.
  ASSERT_EQ(SizeofResource(nullptr, group), 6u + 14u * count);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = data + 6 + 14 * i;
    // The width has one byte, so 256 does not fit and is stored as 0.
    sizes.push_back(entry[0] == 0 ? 256 : entry[0]);
    EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "bits of entry " << i;
  }
  EXPECT_EQ((std::vector<int>{16, 32, 48, 64, 128, 256}), sizes);
  HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->family.size(), 6u);
}

TEST(AppResourcesTest, VersionBlockIs1001ForAnApplication) {
  HRSRC version = FindResourceEx(nullptr, RT_VERSION, MAKEINTRESOURCE(1), kEnglishUs);
  ASSERT_NE(version, nullptr);
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, version)));
  std::vector<BYTE> bytes(data, data + SizeofResource(nullptr, version));
  // The fixed part follows the key "VS_VERSION_INFO" and starts with its signature.
  const BYTE signature[] = {0xBD, 0x04, 0xEF, 0xFE};
  auto fixed = std::search(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
  ASSERT_LE(fixed + 52, bytes.end());
  // Thirteen DWORDs are the 52 bytes asserted above. The signature is fields[0].
  DWORD fields[13];
  std::memcpy(fields, &*fixed, sizeof fields);
  EXPECT_EQ(fields[2], 0x00010000u);  // file version 1.0
  EXPECT_EQ(fields[3], 0x00000001u);  // .0.1
  EXPECT_EQ(fields[4], 0x00010000u);  // product version
  EXPECT_EQ(fields[5], 0x00000001u);
  EXPECT_EQ(fields[7], 0u);  // no file flags
  EXPECT_EQ(fields[8], 4u);  // 32-bit Windows
  EXPECT_EQ(fields[9], 1u);  // application
  // Searches for the text as little-endian UTF-16 with its terminator, so a match has to end where
  // the stored string ends: "Quasel" is not found in a longer text that merely starts with it.
  auto contains = [&](std::u16string_view text) {
    std::vector<BYTE> needle;
    for (char16_t c : text) needle.insert(needle.end(), {LOBYTE(c), static_cast<BYTE>(c >> 8)});
    needle.insert(needle.end(), {0, 0});
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
  };
  EXPECT_TRUE(contains(u"040904b0"));
  EXPECT_TRUE(contains(u"ProductName"));
  EXPECT_TRUE(contains(u"InternalName"));
  EXPECT_TRUE(contains(u"Quasel"));
  EXPECT_TRUE(contains(u"1, 0, 0, 1"));
  // The language 0x0409 and the code page 0x04B0 as two little-endian words, the same pair that
  // the key "040904b0" spells out.
  const BYTE translation[] = {0x09, 0x04, 0xB0, 0x04};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(translation), std::end(translation)), bytes.end());
}

}  // namespace

namespace {

constexpr WORD kCzech = 0x0405;

TEST(AppResourcesTest, ContentIsFoundByTypeAndIdUnderItsOwnLanguage) {
  for (WORD id = IDR_MUSIC_FIRST; id < IDR_MUSIC_FIRST + 14; ++id) {
    HRSRC music = FindResource(nullptr, MAKEINTRESOURCE(id), "MUSIC");
    ASSERT_NE(music, nullptr) << id;
    // FindResource takes the name before the type and FindResourceEx the type before the name.
    // Both must give the same handle, which shows that the lookup without a language ends at the
    // Czech entry.
    EXPECT_EQ(FindResourceEx(nullptr, "MUSIC", MAKEINTRESOURCE(id), kCzech), music);
    EXPECT_GT(SizeofResource(nullptr, music), 1000u);
  }
  for (WORD id : {IDB_MAIN, IDB_MASK, IDB_OVER, IDB_DOWN, IDB_THUMB_DOWN, IDB_THUMB}) {
    EXPECT_NE(FindResourceEx(nullptr, RT_BITMAP, MAKEINTRESOURCE(id), kCzech), nullptr) << id;
  }
  // The same call must give 32 pixels for one group and 16 for the other, so the size depends on
  // what the group holds.
  for (auto [id, size] : {std::pair{IDI_PROGRAM, 32}, std::pair{IDI_PROGRAM_SMALL, 16}}) {
    EXPECT_NE(FindResourceEx(nullptr, RT_GROUP_ICON, MAKEINTRESOURCE(id), kCzech), nullptr) << id;
    HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(id));
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_EQ(icon->width, size) << id;
    EXPECT_EQ(icon->height, size) << id;
  }
  char author[64];
  EXPECT_GT(LoadString(nullptr, IDS_AUTHOR_FIRST, author, sizeof author), 0);
  // The string block is looked up under English, unlike the content above, which is stored under
  // Czech.
  EXPECT_NE(FindResourceEx(nullptr, RT_STRING, MAKEINTRESOURCE(IDS_AUTHOR_FIRST / 16 + 1), kEnglishUs), nullptr);
}

TEST(AppResourcesTest, TheMaskBitmapLoadsAtTheWindowsSize) {
  HBITMAP mask = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_MASK));
  ASSERT_NE(mask, nullptr);
  BITMAP description{};
  // GetObject returns the number of bytes it filled in, so anything but the full size means that
  // the fields below are not valid.
  ASSERT_EQ(GetObject(mask, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmWidth, 272);
  EXPECT_EQ(description.bmHeight, 187);
  EXPECT_EQ(description.bmBitsPixel, 32);
  DeleteObject(mask);
}

}  // namespace
