// The skin bitmaps and icons the resource script names: their formats, the mask's shape, the looks
// that change only inside the buttons, and a display that keeps the label colour readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/unit/content/resource_script.h"

namespace content_test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A decoded palette image. height keeps the header's signed value, which for an icon counts two
// halves, while indices holds only the rows asked for. compression starts at -1 so that an unread
// header cannot pass for 0, uncompressed.
struct Dib {
  bool valid = false;
  int header_size = 0, width = 0, height = 0, bits = 0, compression = -1;
  std::vector<Rgb> palette;
  std::vector<int> indices;  // top-down
  Rgb At(int x, int y) const { return palette.at(indices.at(static_cast<size_t>(y) * width + x)); }
};

// Reads a little-endian number by shifting in the highest byte first: bytes 10 01 (hex) give 0x01,
// then 0x0110 = 272. at() throws when the data is too short.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
  return v;
}

// Reads the BITMAPINFOHEADER, palette and pixels at `at` (a BMP file's or an icon image's).
Dib ParseDib(const std::vector<uint8_t>& b, size_t at, int rows) {
  Dib d;
  d.header_size = static_cast<int>(Le(b, at, 4));
  d.width = static_cast<int>(Le(b, at + 4, 4));
  d.height = static_cast<int32_t>(Le(b, at + 8, 4));
  d.bits = static_cast<int>(Le(b, at + 14, 2));
  d.compression = static_cast<int>(Le(b, at + 16, 4));
  int colours = static_cast<int>(Le(b, at + 32, 4));
  // A zero colour count in the header means the full palette for the depth, 256 entries at 8 bits.
  if (colours == 0) colours = 1 << d.bits;
  size_t p = at + d.header_size;
  // Palette entries are stored blue, green, red and a spare byte, so the order is turned round and
  // the step is 4.
  for (int i = 0; i < colours; ++i, p += 4) d.palette.push_back({b.at(p + 2), b.at(p + 1), b.at(p)});
  // Rows are padded to a multiple of 4 bytes: 272 pixels at 1 bit need 34 bytes and occupy (272 +
  // 31) / 32 * 4 = 36.
  int stride = (d.width * d.bits + 31) / 32 * 4;
  d.indices.resize(static_cast<size_t>(d.width) * rows);
  for (int y = 0; y < rows; ++y) {
    // The file stores the bottom row first, so y = 0 comes from the last of the rows.
    size_t row = p + static_cast<size_t>(rows - 1 - y) * stride;
    // At 1 bit the leftmost pixel is the highest bit of its byte: x = 9 is bit 6 of byte 1. A
    // depth other than 8 is read this way too.
    for (int x = 0; x < d.width; ++x)
      d.indices[static_cast<size_t>(y) * d.width + x] =
          d.bits == 8 ? b.at(row + x) : (b.at(row + x / 8) >> (7 - x % 8)) & 1;
  }
  d.valid = true;
  return d;
}

// Returns a Dib with valid false if the data is shorter than the 14-byte file header plus the
// 40-byte info header, or lacks the BM mark.
Dib LoadBitmap(int id) {
  std::vector<uint8_t> b = ReadResourceFile(ReadContentBlock().files[id]);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
  // ParseDib needs the row count from its caller, so a first pass with no rows fetches the height
  // and a second reads the pixels.
  Dib header = ParseDib(b, 14, 0);
  return ParseDib(b, 14, std::abs(header.height));
}

// Right and bottom are exclusive: 180 to 198 is 18 pixels wide.
struct Rect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// QUIT, MINIMIZE, NEXT, STOP, PAUSE, PLAY, PREV, URL.
constexpr Rect kButtons[] = {{180, 109, 198, 127}, {157, 109, 175, 127}, {124, 82, 148, 110}, {98, 81, 124, 123},
                             {63, 83, 91, 130},    {31, 77, 63, 119},    {4, 70, 37, 102},    {24, 157, 130, 181}};
// SNG_TITLE, SNG_AUTHOR, BASS_INFO.
constexpr Rect kTexts[] = {{14, 29, 209, 43}, {14, 42, 209, 56}, {150, 72, 214, 84}};
constexpr Rect kTrackbar = {6, 134, 200, 152};

TEST(SkinArt, BitmapsHaveTheirSizesAndDepths) {
  struct Expected {
    int id, width, height, bits;
  };
  for (Expected e : {Expected{164, 272, 187, 8},
                     {166, 272, 187, 1},
                     {167, 272, 187, 8},
                     {168, 272, 187, 8},
                     {170, 9, 16, 8},
                     {171, 9, 16, 8}}) {
    Dib d = LoadBitmap(e.id);
    ASSERT_TRUE(d.valid) << e.id;
    EXPECT_EQ(40, d.header_size) << e.id;
    EXPECT_EQ(0, d.compression) << e.id;
    EXPECT_EQ(e.width, d.width) << e.id;
    EXPECT_EQ(e.height, d.height) << e.id << " (positive: bottom-up)";
    EXPECT_EQ(e.bits, d.bits) << e.id;
    EXPECT_EQ(static_cast<size_t>(1) << e.bits, d.palette.size()) << e.id;
  }
}

TEST(SkinArt, MaskIsTheWindowsShapeWithEveryControlInside) {
  // Index 1, black, marks the window's area and index 0, white, what is cut away. Of 272 * 187 =
  // 50864 pixels, 45152 are inside.
  Dib mask = LoadBitmap(166);
  ASSERT_TRUE(mask.valid);
  EXPECT_EQ((Rgb{255, 255, 255}), mask.palette[0]);
  EXPECT_EQ((Rgb{0, 0, 0}), mask.palette[1]);
  EXPECT_EQ(45152, std::count(mask.indices.begin(), mask.indices.end(), 1));
  EXPECT_EQ(0, mask.indices.front()) << "the corners are cut away";
  EXPECT_EQ(0, mask.indices.back());
  std::vector<Rect> controls(std::begin(kButtons), std::end(kButtons));
  controls.insert(controls.end(), std::begin(kTexts), std::end(kTexts));
  controls.push_back(kTrackbar);
  for (const Rect& r : controls)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ASSERT_EQ(1, mask.indices[y * mask.width + x]) << x << "," << y;
}

TEST(SkinArt, OverAndDownChangeOnlyInsideTheButtons) {
  Dib main = LoadBitmap(164), over = LoadBitmap(167), down = LoadBitmap(168);
  ASSERT_TRUE(main.valid && over.valid && down.valid);
  for (int y = 0; y < main.height; ++y)
    for (int x = 0; x < main.width; ++x)
      if (std::none_of(std::begin(kButtons), std::end(kButtons), [&](const Rect& r) { return r.Contains(x, y); })) {
        // Colours are compared, not indices, because each bitmap carries its own palette.
        ASSERT_EQ(main.At(x, y), over.At(x, y)) << x << "," << y;
        ASSERT_EQ(main.At(x, y), down.At(x, y)) << x << "," << y;
      }
  for (const Rect& r : kButtons) {
    int lit = 0, pressed = 0, area = (r.right - r.left) * (r.bottom - r.top);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        lit += !(main.At(x, y) == over.At(x, y));
        // A pixel counts as pressed only if it differs from both other looks, so a down bitmap
        // that repeats the over look fails.
        pressed += !(main.At(x, y) == down.At(x, y)) && !(over.At(x, y) == down.At(x, y));
      }
    // More than a quarter of the rectangle must change: for the first button, 18 * 18 = 324, at
    // least 82 pixels.
    EXPECT_GT(lit * 4, area) << "button at " << r.left << "," << r.top;
    EXPECT_GT(pressed * 4, area) << "button at " << r.left << "," << r.top;
  }
}

// Relative luminance as WCAG defines it: the sRGB channels are made linear, then weighted, giving
// 0 for black and 1 for white.
double Luminance(Rgb c) {
  auto channel = [](int v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

TEST(SkinArt, LabelColourReadsWellOnTheDisplay) {
  Dib main = LoadBitmap(164);
  ASSERT_TRUE(main.valid);
  // The label is the numerator of the contrast ratio below, so it must be the lighter side; a
  // display pixel brighter than the label gives less than 1 and fails.
  const double label = Luminance({241, 195, 98});
  for (const Rect& r : kTexts)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        ASSERT_GE((label + 0.05) / (Luminance(main.At(x, y)) + 0.05), 7.0) << x << "," << y;
}

TEST(SkinArt, IconsHoldOne256ColourImageEach) {
  ContentBlock block = ReadContentBlock();
  for (auto [id, size] : {std::pair{176, 32}, std::pair{177, 16}}) {
    EXPECT_EQ("ICON", block.types[id]);
    std::vector<uint8_t> b = ReadResourceFile(block.files[id]);
    // 6 bytes of icon directory, one 16-byte entry and a 40-byte image header. It is fatal because
    // b[6] and b[7] are read unchecked.
    ASSERT_GE(b.size(), 22u + 40u) << id;
    EXPECT_EQ(0u, Le(b, 0, 2));
    EXPECT_EQ(1u, Le(b, 2, 2)) << "icon, not cursor";
    EXPECT_EQ(1u, Le(b, 4, 2)) << "one image";
    EXPECT_EQ(size, b[6]);
    EXPECT_EQ(size, b[7]);
    EXPECT_EQ(8u, Le(b, 12, 2));
    // The entry's last field, at 6 + 12 = 18, is the image's offset. The header's height covers
    // both halves, so the icon's size is passed as the row count and only the colour half, stored
    // first, is decoded.
    Dib image = ParseDib(b, Le(b, 18, 4), size);
    EXPECT_EQ(size, image.width);
    EXPECT_EQ(2 * size, image.height) << "colour and mask halves";
    EXPECT_EQ(8, image.bits);
    EXPECT_EQ(256u, image.palette.size());
  }
}

}  // namespace
}  // namespace content_test
