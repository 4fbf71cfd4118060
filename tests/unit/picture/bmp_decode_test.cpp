// The BMP reader against bitmaps written byte by byte: every depth, both header forms and row
// orders, RLE escapes, and the headers it must refuse.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/decoders/bmp.h"
#include "tests/unit/picture/bmp_builder.h"

namespace picture_test {
namespace {

using platform::DecodeBmpFile;
using platform::DecodeDib;
using platform::DecodedImage;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
// Palette entry 0 of the RLE cases. It is not black, so a skipped pixel filled from the palette
// can be told from one merely left at zero.
constexpr std::uint32_t kEntryZero = 0x0A0B0C;

// Red equals the index, which makes all 256 entries distinct, and the other channels follow
// different rules so that swapped channels show. Entry 1 is 0x01FE5B.
std::vector<std::uint32_t> RampPalette() {
  std::vector<std::uint32_t> palette(256);
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = (i << 16) | ((255 - i) << 8) | (i ^ 0x5A);
  return palette;
}

// `width` and `height` are the decoded size, so `height` is positive even where the one in
// `fields` is negative for a top-down bitmap.
struct GoodCase {
  std::string name;
  DibFields fields;
  int width;
  int height;
  std::vector<std::uint32_t> pixels;  // top-down
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

std::vector<GoodCase> GoodCases() {
  const std::vector<std::uint32_t> ramp = RampPalette();
  std::vector<GoodCase> cases;
  // Each row pads to four bytes and the bottom one is stored first. 0xA0 starts with bits 101,
  // giving black, white, black at the bottom; 0x60 starts with 011, giving white, black, black on
  // top.
  cases.push_back(
      {"OneBitMaskBottomUp",
       {.width = 3, .height = 2, .bitCount = 1, .palette = {kWhite, kBlack}, .bits = {0xA0, 0, 0, 0, 0x60, 0, 0, 0}},
       3,
       2,
       {kWhite, kBlack, kBlack, kBlack, kWhite, kBlack}});
  // The first row's nibbles 0 1 2 give the three colours. The second row's are 2 5 1, and index 5
  // lies beyond the three stored entries, so black is expected there.
  cases.push_back({"FourBitShortPaletteTopDown",
                   {.width = 3,
                    .height = -2,
                    .bitCount = 4,
                    .colorsUsed = 3,
                    .palette = {kRed, kGreen, kBlue},
                    .bits = {0x01, 0x20, 0, 0, 0x25, 0x10, 0, 0}},
                   3,
                   2,
                   {kRed, kGreen, kBlue, kBlue, kBlack, kGreen}});
  // With colorsUsed left at 0 the table has the depth's full 256 entries. Two pixels pad to four
  // bytes a row, and the second stored row, 128 and 7, comes out on top.
  cases.push_back({"EightBitFullPalette",
                   {.width = 2, .height = 2, .bitCount = 8, .palette = ramp, .bits = {0, 255, 0, 0, 128, 7, 0, 0}},
                   2,
                   2,
                   {ramp[128], ramp[7], ramp[0], ramp[255]}});
  // The little-endian words are 0x7C00, 0x03E0, 0x4210 and 0x001F. The third holds 16 in each
  // five-bit channel, and 16 of 31 scales to 0x84 of 255.
  cases.push_back({"Sixteen555",
                   {.width = 4, .height = 1, .bitCount = 16, .bits = {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x42, 0x1F, 0x00}},
                   4,
                   1,
                   {kRed, kGreen, 0x848484, kBlue}});
  // The second word, 0x0400, is 32 in the six-bit green field, and 32 of 63 scales to 0x82. Three
  // words take six bytes, so two more pad the row.
  cases.push_back({"Sixteen565BitFields",
                   {.width = 3,
                    .height = 1,
                    .bitCount = 16,
                    .compression = 3,
                    .masks = {0xF800, 0x07E0, 0x001F},
                    .bits = {0x00, 0xF8, 0x00, 0x04, 0x1F, 0x00, 0, 0}},
                   3,
                   1,
                   {kRed, 0x008200, kBlue}});
  // Pixels are stored blue, green, red, and six bytes of them pad to eight. The first stored row,
  // red then green, is the bottom one.
  cases.push_back({"TwentyFourBottomUpPadded",
                   {.width = 2,
                    .height = 2,
                    .bitCount = 24,
                    .bits = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0x56, 0x34, 0x12, 0, 0}},
                   2,
                   2,
                   {kBlue, 0x123456, kRed, kGreen}});
  // The fourth byte of each pixel, 0xFF and 0x80 here, must not reach the result.
  cases.push_back({"ThirtyTwoAlphaDropped",
                   {.width = 2, .height = 1, .bitCount = 32, .bits = {0x11, 0x22, 0x33, 0xFF, 0, 0, 0xFF, 0x80}},
                   2,
                   1,
                   {0x332211, kRed}});
  // These masks put red in the lowest byte, the reverse of the usual order: bytes 10 20 30 give
  // 0x102030, where ignoring the masks would give 0x302010.
  cases.push_back({"ThirtyTwoBitFieldsV5TopDown",
                   {.headerSize = 124,
                    .width = 2,
                    .height = -1,
                    .bitCount = 32,
                    .compression = 3,
                    .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                    .bits = {0xFF, 0, 0, 0, 0x10, 0x20, 0x30, 0}},
                   2,
                   1,
                   {kRed, 0x102030}});
  // This header has no colour count, so the table is the full 256 entries, each of three bytes.
  // Reading them as four would shift every colour after the first.
  cases.push_back({"CoreHeaderEightBit",
                   {.headerSize = 12, .width = 2, .height = 1, .bitCount = 8, .palette = ramp, .bits = {1, 2, 0, 0}},
                   2,
                   1,
                   {ramp[1], ramp[2]}});
  // The bits start after all 108 header bytes; a reader that assumed 40 would take zeroed header
  // fields for pixels.
  cases.push_back({"V4TwentyFour",
                   {.headerSize = 108, .width = 1, .height = 1, .bitCount = 24, .bits = {0x56, 0x34, 0x12, 0}},
                   1,
                   1,
                   {0x123456}});
  // Row 0 (the bottom): an odd literal run G B R padded to a word, one G, end of line. A delta then
  // skips row 1 and two pixels of row 2, which ends with a run of two B and the end of the bitmap.
  const std::vector<std::uint8_t> rle8 = {0, 3, 2, 3, 1, 0, 1, 2, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1};
  // After the end of line the position is column 0 of row 1, so the delta 2, 1 lands on column 2
  // of row 2. Pixels the stream never sets are expected to have the colour of entry 0.
  cases.push_back({"Rle8EscapesAndDelta",
                   {.width = 4,
                    .height = 3,
                    .bitCount = 8,
                    .compression = 1,
                    .colorsUsed = 4,
                    .imageSize = static_cast<std::uint32_t>(rle8.size()),
                    .palette = {kEntryZero, kRed, kGreen, kBlue},
                    .bits = rle8},
                   4,
                   3,
                   {kEntryZero, kEntryZero, kBlue, kBlue, kEntryZero, kEntryZero, kEntryZero, kEntryZero, kGreen, kBlue,
                    kRed, kGreen}});
  // Row 0: a run of five alternating nibbles 1 2; row 1: a literal of three nibbles, then the end.
  const std::vector<std::uint8_t> rle4 = {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1};
  // The literal's nibbles 3 1 2 fill 0x31 and 0x20, an even number of bytes, so no pad byte
  // follows. It covers three of five pixels, and the last two of the top row keep entry 0.
  cases.push_back({"Rle4RunsAndLiteral",
                   {.width = 5,
                    .height = 2,
                    .bitCount = 4,
                    .compression = 2,
                    .colorsUsed = 4,
                    .palette = {kEntryZero, kRed, kGreen, kBlue},
                    .bits = rle4},
                   5,
                   2,
                   {kBlue, kRed, kGreen, kEntryZero, kEntryZero, kRed, kGreen, kRed, kGreen, kRed}});
  // Encoders run on into the row padding: a run and a literal past the right edge lose their extra
  // pixels, and a delta past the top row ends the bitmap.
  cases.push_back({"Rle8ClippedAtTheRightEdgeAndTheTop",
                   {.width = 3,
                    .height = 2,
                    .bitCount = 8,
                    .compression = 1,
                    .colorsUsed = 4,
                    .palette = {kEntryZero, kRed, kGreen, kBlue},
                    .bits = {5, 1, 0, 0, 0, 4, 2, 3, 1, 2, 0, 2, 0, 5}},
                   3,
                   2,
                   {kGreen, kBlue, kRed, kRed, kRed, kRed}});
  return cases;
}

class BmpGoodTest : public testing::TestWithParam<GoodCase> {};

// The same fields go through both entry points, so the reader has to find the bits from the header
// alone and from the file's offset, with equal results.
TEST_P(BmpGoodTest, ResourceAndFileFormsGiveExactPixels) {
  const GoodCase& c = GetParam();
  const std::vector<std::uint8_t> dib = MakeDib(c.fields);
  const std::vector<std::uint8_t> file = MakeBmpFile(c.fields);
  DecodedImage fromDib;
  DecodedImage fromFile;
  ASSERT_TRUE(DecodeDib(dib.data(), dib.size(), fromDib));
  ASSERT_TRUE(DecodeBmpFile(file.data(), file.size(), fromFile));
  for (const DecodedImage* image : {&fromDib, &fromFile}) {
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels, c.pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpGoodTest, testing::ValuesIn(GoodCases()),
                         [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

TEST(BmpFile, ShortColourTableEndsAtTheBitsOffsetAndMissingEntriesAreBlack) {
  // 8 bits with the full palette promised but only two entries stored before the bits.
  DibFields fields{.width = 2, .height = 1, .bitCount = 8, .palette = {kRed, kGreen}, .bits = {1, 9, 0, 0}};
  // The offset comes out as 14 + 40 + 8 = 62, which leaves room for two four-byte entries. Index 1
  // is green and index 9 has no entry.
  const std::vector<std::uint8_t> file = MakeBmpFile(fields);
  DecodedImage image;
  ASSERT_TRUE(DecodeBmpFile(file.data(), file.size(), image));
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{kGreen, kBlack}));
  // A resource has no offset to trust: its table must be whole.
  const std::vector<std::uint8_t> dib = MakeDib(fields);
  // The header promises 256 entries, 1024 bytes, but only 12 bytes follow it: two entries and one
  // row.
  EXPECT_FALSE(DecodeDib(dib.data(), dib.size(), image));
}

// Four bytes carry the signature but end inside the 14-byte file header. The image is filled
// beforehand, so any write by the failing call would show.
TEST(BmpFile, FailureLeavesTheOutputAsItWas) {
  DecodedImage image{.width = 1, .height = 1, .pixels = {0x123456}};
  const std::vector<std::uint8_t> bad = {'B', 'M', 0, 0};
  EXPECT_FALSE(DecodeBmpFile(bad.data(), bad.size(), image));
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0x123456});
}

struct BadCase {
  std::string name;
  DibFields fields;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// The pitch rounds up to a multiple of four: width 3 gives 9 bytes, stored as 12. A side of zero
// or less counts as 1 for the buffer only, since converting a negative one to size_t would ask for
// a huge vector; the header keeps the bad value.
DibFields Plain24(std::int32_t width, std::int32_t height) {
  const std::size_t pitch = (static_cast<std::size_t>(width > 0 ? width : 1) * 3 + 3) / 4 * 4;
  return {.width = width,
          .height = height,
          .bitCount = 24,
          .bits = std::vector<std::uint8_t>(pitch * static_cast<std::size_t>(height > 0 ? height : 1))};
}

DibFields Rle8(std::vector<std::uint8_t> bits, std::int32_t height = 2) {
  return {.width = 4,
          .height = height,
          .bitCount = 8,
          .compression = 1,
          .colorsUsed = 2,
          .palette = {kWhite, kBlack},
          .bits = std::move(bits)};
}

std::vector<BadCase> BadCases() {
  std::vector<BadCase> cases;
  // Takes the fields by value and returns the altered copy, so a case can start from an otherwise
  // good bitmap and spoil one thing.
  auto with = [](DibFields fields, auto change) {
    change(fields);
    return fields;
  };
  cases.push_back({"ZeroWidth", Plain24(0, 1)});
  cases.push_back({"NegativeWidth", Plain24(-3, 1)});
  cases.push_back({"ZeroHeight", Plain24(1, 0)});
  // INT_MIN has no positive counterpart in 32 bits, so flipping its sign to get the row count
  // would overflow.
  cases.push_back({"MostNegativeHeight", Plain24(1, INT_MIN)});
  cases.push_back({"WiderThanTheSideLimit", with(Plain24(1, 1), [](DibFields& s) { s.width = 16385; })});
  cases.push_back({"HugeWidth", with(Plain24(1, 1), [](DibFields& s) { s.width = 100000000; })});
  // Each side is one below the width refused above; it is their product, 268435456 pixels, that is
  // too large.
  cases.push_back({"MorePixelsThanTheLimit", with(Plain24(1, 1), [](DibFields& s) { s.width = s.height = 16384; })});
  cases.push_back({"TwoPlanes", with(Plain24(1, 1), [](DibFields& s) { s.planes = 2; })});
  cases.push_back({"SevenBits", with(Plain24(1, 1), [](DibFields& s) { s.bitCount = 7; })});
  cases.push_back({"EmbeddedJpeg", with(Plain24(1, 1), [](DibFields& s) { s.compression = 4; })});
  cases.push_back({"Rle8On24Bits", with(Plain24(1, 1), [](DibFields& s) { s.compression = 1; })});
  // MakeDib pads the header to the 64 bytes it claims, so nothing is missing and only the size
  // itself is unknown.
  cases.push_back({"UnknownHeaderSize", with(Plain24(1, 1), [](DibFields& s) { s.headerSize = 64; })});
  // Two rows of 12 bytes need 24, and 23 are left.
  cases.push_back({"RowsOneByteShort", with(Plain24(3, 2), [](DibFields& s) { s.bits.pop_back(); })});
  // Four bits can address 16 entries. All 17 are really stored, so the refusal cannot be due to
  // missing data.
  cases.push_back({"MoreColoursThanTheDepthHolds",
                   {.width = 1,
                    .height = 1,
                    .bitCount = 4,
                    .colorsUsed = 17,
                    .palette = std::vector<std::uint32_t>(17),
                    .bits = {0, 0, 0, 0}}});
  // A file may have a short colour table, so in that form the row must be the reason: it has one
  // byte where the padded pitch needs four.
  cases.push_back({"PaletteAndRowCutShort", {.width = 1, .height = 1, .bitCount = 8, .palette = {kRed}, .bits = {0}}});
  // Green is zero in the first. In the second, 0xF800 and 0x0FE0 share bit 0x0800. In the third,
  // red consists of two separate groups of bits. In the last, red lies wholly above the 16 bits of
  // a pixel.
  for (const auto& [name, masks] : std::vector<std::pair<std::string, std::vector<std::uint32_t>>>{
           {"EmptyMask", {0xF800, 0, 0x001F}},
           {"OverlappingMasks", {0xF800, 0x0FE0, 0x001F}},
           {"SplitMask", {0xF0F0, 0x0F00, 0x000F}},
           {"MaskBeyondThePixel", {0x1F0000, 0x07E0, 0x001F}}}) {
    cases.push_back(
        {name, {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = masks, .bits = {0, 0, 0, 0}}});
  }
  // RLE bitmaps are bottom-up only. The stream is a valid end of bitmap, which leaves the negative
  // height as the sole fault.
  cases.push_back({"RleTopDown", Rle8({0, 1}, -2)});
  // The literal announces four pixels and only two bytes follow.
  cases.push_back({"RleLiteralCutShort", Rle8({0, 4, 1, 1})});
  // The data stops after an end of line, without the closing 0, 1.
  cases.push_back({"RleEndsWithoutEndOfBitmap", Rle8({4, 1, 0, 0})});
  // The stream is complete in its four bytes, but the header claims 100.
  cases.push_back({"RleImageSizeBeyondTheData", with(Rle8({4, 1, 0, 1}), [](DibFields& s) { s.imageSize = 100; })});
  return cases;
}

class BmpBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(BmpBadTest, RefusedInBothForms) {
  const std::vector<std::uint8_t> dib = MakeDib(GetParam().fields);
  const std::vector<std::uint8_t> file = MakeBmpFile(GetParam().fields);
  DecodedImage image;
  EXPECT_FALSE(DecodeDib(dib.data(), dib.size(), image));
  EXPECT_FALSE(DecodeBmpFile(file.data(), file.size(), image));
  EXPECT_TRUE(image.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Headers, BmpBadTest, testing::ValuesIn(BadCases()),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The good file has 14 + 40 + 4 = 58 bytes with its bits at 54, and must decode before it is
// patched. The offsets tried are zero, 53 inside the header, 59 past the end, and the largest
// value, which would wrap in 32-bit sums.
TEST(BmpFile, BitsOffsetMustLieBetweenTheColourTableAndTheEnd) {
  std::vector<std::uint8_t> file = MakeBmpFile(Plain24(1, 1));
  DecodedImage image;
  ASSERT_TRUE(DecodeBmpFile(file.data(), file.size(), image));
  for (std::uint32_t offset : {0u, 14u + 39u, static_cast<std::uint32_t>(file.size()) + 1, 0xFFFFFFFFu}) {
    // The offset field sits at byte 10, after the signature, the file size and four reserved
    // bytes. Each round overwrites the last one's value.
    PutU32(file, 10, offset);
    EXPECT_FALSE(DecodeBmpFile(file.data(), file.size(), image)) << offset;
  }
}

}  // namespace
}  // namespace picture_test
