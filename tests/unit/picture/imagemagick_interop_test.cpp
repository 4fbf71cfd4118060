// Pictures written by ImageMagick, an independent writer: header forms, palettes, RLE and GIF
// interlacing as other programs produce them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/decoders/picture.h"

namespace picture_test {
namespace {

struct Variant {
  std::string name;
  std::string options;  // ImageMagick options and the output format prefix
  std::string extension;
  bool lossless;
};

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

// 7 x 5 (an odd width, so rows are padded) of red with a blue, a green and a white pixel.
constexpr int kWidth = 7;
constexpr int kHeight = 5;
std::vector<std::uint32_t> ExpectedPixels() {
  std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF0000);
  pixels[1 * kWidth + 1] = 0x0000FF;
  pixels[3 * kWidth + 5] = 0x00FF00;
  pixels[4 * kWidth + 6] = 0xFFFFFF;
  return pixels;
}

class ImageMagickTest : public testing::TestWithParam<Variant> {};

TEST_P(ImageMagickTest, DecodesWhatAnotherWriterProduced) {
  if (std::system("command -v convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  const Variant& v = GetParam();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "picture_interop";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / (v.name + "." + v.extension);
  const std::string command =
      "convert -size 7x5 xc:red -fill blue -draw 'point 1,1' -fill lime -draw 'point 5,3' "
      "-fill white -draw 'point 6,4' " +
      v.options + "'" + file.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);

  platform::DecodedImage image;
  ASSERT_TRUE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), image));
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  if (v.lossless) {
    EXPECT_EQ(image.pixels, ExpectedPixels());
  } else {
    // Single pixels blur in JPEG; the far corner stays red.
    const std::uint32_t corner = image.pixels[0];
    EXPECT_GE((corner >> 16) & 0xFF, 0xC0u);
    EXPECT_LE(corner & 0xFF, 0x40u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ImageMagickTest,
    testing::Values(Variant{"InfoHeader24", "-type truecolor BMP3:", "bmp", true},
                    Variant{"V5Header24", "-type truecolor BMP:", "bmp", true},
                    Variant{"V5Header32BitFields", "-define bmp:subtype=ARGB8888 BMP:", "bmp", true},
                    Variant{"FourBitPalette", "-type palette BMP3:", "bmp", true},
                    Variant{"Rle8", "-type palette -compress RLE BMP3:", "bmp", true},
                    Variant{"CoreHeader", "-type palette BMP2:", "bmp", true}, Variant{"Gif", "GIF:", "gif", true},
                    Variant{"GifInterlaced", "-interlace GIF GIF:", "gif", true},
                    Variant{"JpegProgressive", "-interlace Plane -quality 90 JPEG:", "jpg", false}),
    [](const testing::TestParamInfo<Variant>& info) { return info.param.name; });

}  // namespace
}  // namespace picture_test
