// Hostile input for every decoder: cut short anywhere, random bytes, and valid pictures with bytes
// flipped. Nothing may crash, and whatever decodes must be a consistent image.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/decoders/picture.h"
#include "tests/unit/picture/bmp_builder.h"
#include "tests/unit/picture/encoders.h"

namespace picture_test {
namespace {

using platform::DecodedImage;

struct Sample {
  std::string name;
  std::vector<std::uint8_t> bytes;
  // Bytes at the end that a decoder may do without: GIF's trailer follows the finished frame.
  std::size_t optionalTail = 0;
};

// gtest finds this by argument-dependent lookup; without it a failing parameter would be shown as
// a dump of the struct's bytes.
void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

// Red grows by 8 a column and green by 8 a row, so neither spills out of its byte while the sides
// are at most 32. At 24 by 16 they peak at 184 and 120.
std::vector<std::uint32_t> Gradient(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(static_cast<std::uint32_t>((x * 8) << 16 | (y * 8) << 8 | 0x40));
  }
  return pixels;
}

// Width 9 is a multiple of 3, so each row restarts the 0 1 2 cycle and odd rows add one: row 1
// begins 1 2 3. The indices therefore stay inside the four-entry map. Thirteen rows give each of
// the four interlace passes at least two.
GifFields Checker(bool interlaced) {
  GifFields fields{.width = 9, .height = 13, .globalMap = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF}};
  for (int i = 0; i < fields.width * fields.height; ++i)
    fields.indices.push_back(static_cast<std::uint8_t>(i % 3 + (i / 9) % 2));
  fields.interlaced = interlaced;
  return fields;
}

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  // Five one-byte pixels pad to 8 bytes, and three such rows make the 24.
  samples.push_back({"Bmp8", MakeBmpFile({.width = 5,
                                          .height = 3,
                                          .bitCount = 8,
                                          .colorsUsed = 2,
                                          .palette = {0xFFFFFF, 0},
                                          .bits = std::vector<std::uint8_t>(24, 1)})});
  // Nine bytes pad to 12 a row, 36 for three rows; the negative height means the top row comes
  // first.
  samples.push_back(
      {"Bmp24TopDown",
       MakeBmpFile({.width = 3, .height = -3, .bitCount = 24, .bits = std::vector<std::uint8_t>(36, 0x7F)})});
  // A run of three 1s and a single 0, end of line; a literal 1 0 1 with its pad byte, end of line;
  // a delta one pixel right, a run of two 1s and the end of the bitmap.
  const std::vector<std::uint8_t> rle = {3, 1, 1, 0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 0, 0, 2, 1, 0, 2, 1, 0, 1};
  samples.push_back({"BmpRle8", MakeBmpFile({.width = 4,
                                             .height = 3,
                                             .bitCount = 8,
                                             .compression = 1,
                                             .colorsUsed = 2,
                                             .palette = {0xFFFFFF, 0},
                                             .bits = rle})});
  const std::vector<std::uint32_t> gradient = Gradient(24, 16);
  samples.push_back({"JpegBaseline", EncodeJpeg(24, 16, gradient, JpegKind::kBaseline)});
  samples.push_back({"JpegProgressive", EncodeJpeg(24, 16, gradient, JpegKind::kProgressive)});
  samples.push_back({"GifPlain", EncodeGif(Checker(false)), 1});
  samples.push_back({"GifInterlaced", EncodeGif(Checker(true)), 1});
  return samples;
}

void ExpectConsistent(const DecodedImage& image) {
  EXPECT_TRUE(platform::ImageSizeAllowed(image.width, image.height));
  EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

class BadInputTest : public testing::TestWithParam<Sample> {};

TEST_P(BadInputTest, TheWholePictureDecodes) {
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeAnyPicture(GetParam().bytes.data(), GetParam().bytes.size(), image));
  ExpectConsistent(image);
}

TEST_P(BadInputTest, EveryShortenedCopyIsRefused) {
  const std::vector<std::uint8_t>& bytes = GetParam().bytes;
  // Adding the tail on the left avoids an unsigned subtraction that could wrap. With a tail of 1
  // and 100 bytes the last length tried is 98, so the copy lacking only the trailer is left out.
  for (std::size_t length = 0; length + GetParam().optionalTail < bytes.size(); ++length) {
    // A copy of exactly the prefix, so that reading past it is an out-of-bounds read.
    const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    DecodedImage image;
    EXPECT_FALSE(platform::DecodeAnyPicture(prefix.data(), prefix.size(), image)) << "length " << length;
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST_P(BadInputTest, FlippedBytesNeverCrashAndDecodeConsistently) {
  // The fixed seed replays the same changes on every run, so a failing round can be reproduced.
  std::mt19937 random(12345);
  const std::vector<std::uint8_t>& original = GetParam().bytes;
  for (int round = 0; round < 1500; ++round) {
    std::vector<std::uint8_t> bytes = original;
    // One to four positions, which may coincide, and a new byte may equal the old one. Decoding
    // can still succeed, so a refusal is accepted and only a success is checked further.
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      // Keep the signature so that the decoder behind it is the one exercised.
      const std::size_t at = 2 + random() % (bytes.size() - 2);
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    DecodedImage image;
    if (platform::DecodeAnyPicture(bytes.data(), bytes.size(), image)) ExpectConsistent(image);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, BadInputTest, testing::ValuesIn(Samples()),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

TEST(BadInput, RandomBytesAreRefused) {
  std::mt19937 random(777);
  const std::vector<std::vector<std::uint8_t>> prefixes = {{}, {'B', 'M'}, {0xFF, 0xD8, 0xFF}, {'G', 'I', 'F', '8'}};
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::uint8_t> bytes = prefixes[round % prefixes.size()];
    // A length below the prefix's own adds nothing, so the bare signature gets tried as well.
    const std::size_t length = random() % 600;
    while (bytes.size() < length) bytes.push_back(static_cast<std::uint8_t>(random()));
    DecodedImage image;
    EXPECT_FALSE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), image)) << "round " << round;
  }
}

}  // namespace
}  // namespace picture_test
