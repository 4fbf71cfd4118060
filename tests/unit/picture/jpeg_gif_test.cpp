// JPEG and GIF decoding of pictures made by the libraries' encoders, and the format detection.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/decoders/gif.h"
#include "platform/decoders/jpeg.h"
#include "platform/decoders/picture.h"
#include "tests/unit/picture/encoders.h"

namespace picture_test {
namespace {

using platform::DecodedImage;

// 32 x 32 in four flat 16 x 16 quadrants, each a whole coding unit so that JPEG keeps it flat.
std::vector<std::uint32_t> Quadrants(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::vector<std::uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y) {
    // The arguments run in reading order: a is top left, b top right, c bottom left and d bottom
    // right. Pixel (24, 8) lands at index 8 * 32 + 24 = 280 and takes b.
    for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = y < 16 ? (x < 16 ? a : b) : (x < 16 ? c : d);
  }
  return pixels;
}

// JPEG is lossy, so each colour byte may be off by up to `tolerance`, while the unused top byte
// has to be exactly 0.
void ExpectNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  EXPECT_EQ(actual >> 24, 0u) << "the fourth byte must be 0";
  for (int shift : {0, 8, 16}) {
    // Both bytes go into signed ints, so the difference may be negative before std::abs sees it;
    // unsigned values would wrap round.
    const int a = (actual >> shift) & 0xFF;
    const int e = (expected >> shift) & 0xFF;
    EXPECT_LE(std::abs(a - e), tolerance) << std::hex << actual << " vs " << expected;
  }
}

class JpegKindTest : public testing::TestWithParam<JpegKind> {};

TEST_P(JpegKindTest, DecodesEachQuadrantToItsColour) {
  const std::vector<std::uint32_t> source = Quadrants(0xFF0000, 0x00FF00, 0x0000FF, 0xC08040);
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(32, 32, source, GetParam());
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeJpeg(jpeg.data(), jpeg.size(), image));
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 32);
  ASSERT_EQ(image.pixels.size(), 32u * 32u);
  // One sample for each quadrant: index 0 is the top left corner, 1023 the bottom right corner,
  // 280 is row 8, column 24 (top right) and 776 is row 24, column 8 (bottom left).
  for (int i : {0, 31 * 32 + 31, 8 * 32 + 24, 24 * 32 + 8}) {
    std::uint32_t expected = source[i];
    // The grey picture is expected to carry the green byte in all three channels: 0xC08040 gives
    // 0x80, and multiplying by 0x010101 spreads it to 0x808080. Pure red and pure blue therefore
    // become black.
    if (GetParam() == JpegKind::kGrey) expected = ((expected >> 8) & 0xFF) * 0x010101;
    ExpectNear(image.pixels[i], expected, 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegKindTest,
                         testing::Values(JpegKind::kBaseline, JpegKind::kProgressive, JpegKind::kGrey,
                                         JpegKind::kAdobeCmyk, JpegKind::kArithmetic));

// Returns a copy of `jpeg` whose frame header claims `width` x `height`.
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> jpeg, std::uint16_t width, std::uint16_t height) {
  // The bound keeps i + 8, the last byte written below, inside the vector.
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    // FF C0 marks a baseline frame. A progressive stream starts its frame with FF C2, so it would
    // fall through to the failure after the loop; pass baseline data here.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: height, width at +5 and +7
      // JPEG stores numbers with the high byte first: a width of 20000 is 0x4E20 and is written as
      // 4E, 20.
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  // ASSERT macros need a void function, so the failure is recorded with ADD_FAILURE and the bytes
  // go back unpatched.
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(Jpeg, FrameHeadersBeyondTheLimitsOrTheDataAreRefused) {
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(32, 32, Quadrants(0, 0, 0, 0), JpegKind::kBaseline);
  DecodedImage image;
  // The untouched stream has to decode first; otherwise the refusals below could have a cause
  // other than the patched size.
  ASSERT_TRUE(platform::DecodeJpeg(jpeg.data(), jpeg.size(), image));
  // Beyond the size limits; then within them but far more blocks than a few hundred bytes can code.
  for (const auto& [width, height] : {std::pair{0xFFFF, 0xFFFF}, std::pair{20000, 8}, std::pair{4096, 4096}}) {
    const std::vector<std::uint8_t> patched =
        WithFrameSize(jpeg, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    // A fresh image for each size, so that the check for empty pixels can't be confused by an
    // earlier decode.
    DecodedImage refused;
    EXPECT_FALSE(platform::DecodeJpeg(patched.data(), patched.size(), refused)) << width << " x " << height;
    EXPECT_TRUE(refused.pixels.empty());
  }
}

GifFields FourColours(int width, int height) {
  GifFields fields{.width = width, .height = height, .globalMap = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}};
  // The remainder keeps each index within the four-entry map. With a width of 4 the first row is
  // 0, 3, 2, 1 and the second 1, 0, 3, 2.
  for (int i = 0; i < width * height; ++i) fields.indices.push_back(static_cast<std::uint8_t>((i * 7 + i / width) % 4));
  return fields;
}

// The map is a separate argument so that a test can say which of the two maps it expects to win.
// Each index must be below the size of that map, since nothing checks it here.
std::vector<std::uint32_t> Expected(const GifFields& fields, const std::vector<std::uint32_t>& map) {
  std::vector<std::uint32_t> pixels;
  for (std::uint8_t index : fields.indices) pixels.push_back(map[index]);
  return pixels;
}

TEST(Gif, PlainAndInterlacedFramesGiveExactPixels) {
  for (bool interlaced : {false, true}) {
    GifFields fields = FourColours(5, 11);  // eleven rows reach every interlace pass
    fields.interlaced = interlaced;
    const std::vector<std::uint8_t> gif = EncodeGif(fields);
    DecodedImage image;
    ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image)) << interlaced;
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 11);
    EXPECT_EQ(image.pixels, Expected(fields, fields.globalMap)) << interlaced;
  }
}

TEST(Gif, LocalColourMapWinsOverTheGlobalOne) {
  GifFields fields = FourColours(4, 3);
  fields.localMap = {0x111111, 0x222222, 0x333333, 0x444444};
  for (bool withGlobal : {true, false}) {
    // Clearing lasts, because both rounds share `fields`; the round with the global map has to
    // come first.
    if (!withGlobal) fields.globalMap.clear();
    const std::vector<std::uint8_t> gif = EncodeGif(fields);
    DecodedImage image;
    ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image));
    EXPECT_EQ(image.pixels, Expected(fields, fields.localMap));
  }
}

TEST(Gif, TransparentPixelsTakeTheBackgroundColour) {
  GifFields fields = FourColours(4, 4);
  fields.transparentIndex = 2;
  fields.backgroundIndex = 3;
  const std::vector<std::uint8_t> gif = EncodeGif(fields);
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image));
  std::vector<std::uint32_t> expected = Expected(fields, fields.globalMap);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Index 2 would be 0x00FF00 in the map, but as the transparent index it should show entry 3,
    // the background, which is 0x0000FF.
    if (fields.indices[i] == 2) expected[i] = fields.globalMap[3];
  }
  EXPECT_EQ(image.pixels, expected);
}

TEST(Gif, OnlyTheFirstFrameIsRead) {
  GifFields fields = FourColours(3, 3);
  // The expectation is built from `fields.indices` alone, so the extra frame must leave no trace
  // in the pixels.
  fields.secondFrame = true;
  const std::vector<std::uint8_t> gif = EncodeGif(fields);
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image));
  EXPECT_EQ(image.pixels, Expected(fields, fields.globalMap));
}

// One pixel of index 0, written by hand: the screen flags decide whether a colour map exists.
std::vector<std::uint8_t> OnePixelGif(bool globalMap) {
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  if (globalMap) {
    // The top bit of the screen flags announces a global map and the zero size bits mean two
    // entries, hence the six bytes inserted next.
    gif[10] = 0x80;  // two entries
    gif.insert(gif.end(), {0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF});
  }
  // A 1 x 1 frame without a map of its own, then the LZW data and the 0x3B trailer. Minimum code
  // size 2 makes the codes 3 bits wide, read from the low bit up: 0x44, 0x01 holds 4 (clear), 0
  // (the pixel) and 5 (end).
  gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
  return gif;
}

TEST(Gif, AFrameWithoutAnyColourMapIsRefused) {
  DecodedImage image;
  // The same frame decodes once a map is there, so the refusal below comes down to the missing
  // map.
  const std::vector<std::uint8_t> withMap = OnePixelGif(true);
  ASSERT_TRUE(platform::DecodeGif(withMap.data(), withMap.size(), image));
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0x123456});
  const std::vector<std::uint8_t> withoutMap = OnePixelGif(false);
  DecodedImage untouched;
  EXPECT_FALSE(platform::DecodeGif(withoutMap.data(), withoutMap.size(), untouched));
  EXPECT_TRUE(untouched.pixels.empty());
}

TEST(Gif, FrameDimensionsAreCappedBeforeDecoding) {
  std::vector<std::uint8_t> gif = OnePixelGif(true);
  // The frame descriptor follows the 13-byte header and the two map entries of three bytes each.
  const std::size_t descriptor = 13 + 6;
  ASSERT_EQ(gif[descriptor], 0x2C);
  // Bytes 5 to 8 of the descriptor are the frame's width and height, which both become 65535 while
  // the screen stays 1 x 1.
  for (std::size_t i = descriptor + 5; i < descriptor + 9; ++i) gif[i] = 0xFF;
  DecodedImage image;
  EXPECT_FALSE(platform::DecodeGif(gif.data(), gif.size(), image));
}

TEST(AnyPicture, TellsTheFormatFromTheFirstBytes) {
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(32, 32, Quadrants(0, 0, 0, 0), JpegKind::kBaseline);
  const std::vector<std::uint8_t> gif = OnePixelGif(true);
  // A 1 x 1 picture of 24 bits: 0x3A = 58 bytes in all, with the pixel at 0x36 = 54. It is stored
  // blue first, so 56 34 12 reads as 0x123456, and a zero pads the row to four bytes.
  const std::vector<std::uint8_t> bmp = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0,  0, 0x36, 0, 0, 0, 40,   0,    0,    0, 1, 0,
                                         0,   0,   1,    0, 0, 0, 1, 0, 24, 0, 0,    0, 0, 0, 0,    0,    0,    0, 0, 0,
                                         0,   0,   0,    0, 0, 0, 0, 0, 0,  0, 0,    0, 0, 0, 0x56, 0x34, 0x12, 0};
  // One image serves all the calls, so each successful decode also has to replace what the one
  // before left in it.
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeAnyPicture(bmp.data(), bmp.size(), image));
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0x123456});
  ASSERT_TRUE(platform::DecodeAnyPicture(gif.data(), gif.size(), image));
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0x123456});
  ASSERT_TRUE(platform::DecodeAnyPicture(jpeg.data(), jpeg.size(), image));
  EXPECT_EQ(image.width, 32);
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_FALSE(platform::DecodeAnyPicture(png.data(), png.size(), image));
  EXPECT_FALSE(platform::DecodeAnyPicture(nullptr, 0, image));
}

}  // namespace
}  // namespace picture_test
