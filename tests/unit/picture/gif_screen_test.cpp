// The first GIF frame placed on its logical screen: offsets, clipping and the fall-backs for odd screens.
#include <gtest/gtest.h>

#include "platform/decoders/gif.h"
#include "tests/unit/picture/encoders.h"

namespace picture_test {
namespace {

using platform::DecodedImage;

constexpr std::uint32_t kBlue = 0x0000FF;

// Indices 0..2 only, so that no frame pixel has the background's colour (index 3).
GifFields Frame(int width, int height, int left, int top, int screenWidth, int screenHeight) {
  GifFields fields{.width = width,
                   .height = height,
                   .screenWidth = screenWidth,
                   .screenHeight = screenHeight,
                   .left = left,
                   .top = top,
                   .globalMap = {0xFF0000, 0x00FF00, 0xC08040, kBlue},
                   .backgroundIndex = 3};
  // At width 3 the first rows are 0 2 1 and 1 0 2. Neighbouring rows differ, so a row put in the
  // wrong place shows up in the comparison.
  for (int i = 0; i < width * height; ++i) fields.indices.push_back(static_cast<std::uint8_t>((i * 5 + i / width) % 3));
  return fields;
}

TEST(GifScreen, AnOffsetFrameSitsOnTheBackground) {
  // A 2 by 2 frame at (1, 1) on a 4 by 3 screen leaves the top row and the outer columns to the
  // background.
  GifFields fields = Frame(2, 2, 1, 1, 4, 3);
  fields.indices = {0, 1, 2, 0};
  const std::vector<std::uint8_t> gif = EncodeGif(fields);
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image));
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 3);
  const std::uint32_t b = kBlue;
  const std::vector<std::uint32_t> expected = {b, b,        b,        b,  //
                                               b, 0xFF0000, 0x00FF00, b,  //
                                               b, 0xC08040, 0xFF0000, b};
  EXPECT_EQ(image.pixels, expected);
}

// The origin is kept apart from `left` and `top` because a fall-back can drop the offset: a zero
// screen with the frame at (1, 1) expects it at (0, 0).
struct ScreenCase {
  const char* name;
  int screenWidth, screenHeight, left, top, width, height;
  bool interlaced;
  bool globalMap;
  int expectedWidth, expectedHeight, originX, originY;  // the picture and where the frame lands on it
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class GifScreenTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(GifScreenTest, ThePictureIsTheScreenWithTheFrameClippedToIt) {
  const ScreenCase& c = GetParam();
  GifFields fields = Frame(c.width, c.height, c.left, c.top, c.screenWidth, c.screenHeight);
  fields.interlaced = c.interlaced;
  // The indices now refer to a local map. The background index has no global colour to name, so
  // black is expected around the frame.
  if (!c.globalMap) {
    fields.globalMap.clear();
    fields.localMap = {0x111111, 0x222222, 0x333333, 0x444444};
  }
  const std::vector<std::uint32_t>& map = c.globalMap ? fields.globalMap : fields.localMap;
  const std::uint32_t background = c.globalMap ? kBlue : 0;
  const std::vector<std::uint8_t> gif = EncodeGif(fields);
  DecodedImage image;
  ASSERT_TRUE(platform::DecodeGif(gif.data(), gif.size(), image));
  ASSERT_EQ(image.width, c.expectedWidth);
  ASSERT_EQ(image.height, c.expectedHeight);
  std::vector<std::uint32_t> expected;
  for (int y = 0; y < c.expectedHeight; ++y) {
    for (int x = 0; x < c.expectedWidth; ++x) {
      const int fx = x - c.originX;
      const int fy = y - c.originY;
      // Each picture pixel is traced back to the frame, and one outside it is background. With a 3
      // by 2 frame at (2, 2) on a 4 by 3 screen, pixel (3, 2) becomes frame pixel (1, 0), and the
      // frame's last column and row are never reached. The indices are top-down even for
      // interlaced cases, since EncodeGif does the reordering.
      const bool inFrame = fx >= 0 && fy >= 0 && fx < c.width && fy < c.height;
      expected.push_back(inFrame ? map[fields.indices[fy * c.width + fx]] : background);
    }
  }
  EXPECT_EQ(image.pixels, expected);
}

// In the first four cases the screen holds the frame's size, so it is kept and the offset may push
// pixels off it. In the interlaced one, 11 rows starting at 2 on 12 lose their last. The others
// replace the screen: ZeroWidthOnly takes just the width from the frame, giving 2 by 4 and
// dropping only the horizontal offset, while the rest fall back to the whole frame at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, GifScreenTest,
    testing::Values(ScreenCase{"PartlyOffTheRightAndBottom", 4, 3, 2, 2, 3, 2, false, true, 4, 3, 2, 2},
                    ScreenCase{"WhollyOffTheScreen", 4, 3, 10, 7, 2, 2, false, true, 4, 3, 10, 7},
                    ScreenCase{"InterlacedAndClippedBelow", 5, 12, 1, 2, 3, 11, true, true, 5, 12, 1, 2},
                    ScreenCase{"NoGlobalMapFillsBlack", 4, 3, 1, 1, 2, 2, false, false, 4, 3, 1, 1},
                    ScreenCase{"ZeroScreenGivesTheFrame", 0, 0, 1, 1, 3, 2, false, true, 3, 2, 0, 0},
                    ScreenCase{"ScreenSmallerThanTheFrame", 2, 1, 1, 1, 3, 2, false, true, 3, 2, 0, 0},
                    ScreenCase{"ZeroWidthOnly", 0, 4, 1, 1, 2, 2, false, true, 2, 4, 0, 1},
                    ScreenCase{"ScreenBeyondTheLimits", 20000, 3, 1, 1, 2, 2, false, true, 2, 2, 0, 0}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace picture_test
