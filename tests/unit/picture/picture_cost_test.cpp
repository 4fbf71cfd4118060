// What a picture may cost: tiny files claiming huge pictures, data that cannot fill the picture it
// claims, and the allowance a caller gives, each refused with its reason before anything is allocated.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/decoders/gif.h"
#include "platform/decoders/picture.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_allowance.h"
#include "platform/win/kernel.h"
#include "tests/unit/picture/bmp_builder.h"
#include "tests/unit/picture/encoders.h"

namespace picture_test {
namespace {

using platform::DecodedImage;
using platform::Decoding;

// Reads a sample file whole. If it can't be opened, the test is marked as failed and an empty
// vector comes back. The directory is a macro that the build has to define.
std::vector<std::uint8_t> Bomb(const std::string& name) {
  std::ifstream in(std::string(QUASEL_BOMBS_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// `reason` is compared as exact text, so a change to the wording of a decoder's message has to be
// repeated here.
struct BombCase {
  const char* file;
  const char* reason;
};

// 8192 x 8192 is 67,108,864 pixels. The RLE file would have to set a sixteenth of them, 4,194,304,
// and sets 8160.
constexpr BombCase kBombs[] = {
    {"screen_8192.gif", "claims 8192 x 8192 pixels but holds 35 bytes"},
    {"arith_8192.jpg", "claims 8192 x 8192 pixels but holds 107 bytes"},
    {"rle_8192.bmp", "claims 8192 x 8192 pixels but its RLE data sets only 8160"},
};

TEST(PictureBombs, TinyFilesClaimingHugePicturesDoNotDecode) {
  for (const BombCase& bomb : kBombs) {
    const std::vector<std::uint8_t> bytes = Bomb(bomb.file);
    DecodedImage image;
    EXPECT_FALSE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), image)) << bomb.file;
    EXPECT_TRUE(image.pixels.empty()) << bomb.file;
  }
}

TEST(PictureBombs, SayWhy) {
  for (const BombCase& bomb : kBombs) {
    const std::vector<std::uint8_t> bytes = Bomb(bomb.file);
    DecodedImage image;
    Decoding decoding;
    // The overload with a Decoding reports the reason for a refusal in `failure`; the one in the
    // test above gives just true or false.
    EXPECT_FALSE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), image, decoding));
    EXPECT_EQ(decoding.failure, bomb.reason);
  }
}

// Palette entries 0 and 1 of the RLE bitmaps: pixels the stream skips show kFill, and those it
// sets show kInk.
constexpr std::uint32_t kFill = 0x102030;
constexpr std::uint32_t kInk = 0xF0E0D0;

// An RLE8 bitmap whose stream sets `rows` whole rows from the bottom in runs of colour 1, then
// `extra` pixels of the next row, and ends; the rest is left to colour 0.
std::vector<std::uint8_t> RleSetting(int width, int height, int rows, int extra) {
  std::vector<std::uint8_t> stream;
  // A run is a pair of a count and a colour index. The count is one byte, so long rows are split:
  // 1024 pixels become four runs of 255 and one of 4. Zero pixels add nothing.
  auto runs = [&stream](int pixels) {
    for (; pixels > 0; pixels -= 255)
      stream.insert(stream.end(), {static_cast<std::uint8_t>(std::min(pixels, 255)), 1});
  };
  for (int row = 0; row < rows; ++row) {
    runs(width);
    // The pair 0, 0 ends a row, and 0, 1 further down ends the bitmap.
    stream.insert(stream.end(), {0, 0});
  }
  runs(extra);
  stream.insert(stream.end(), {0, 1});
  // Compression 1 is RLE8, which needs 8 bits a pixel. Rows in a BMP of positive height count from
  // the bottom, so the rows set are the lowest of the picture.
  return MakeBmpFile({.width = width,
                      .height = height,
                      .bitCount = 8,
                      .compression = 1,
                      .colorsUsed = 2,
                      .palette = {kFill, kInk},
                      .bits = stream});
}

struct RleCase {
  const char* name;
  int width, height, rows, extra;
  bool accepted;
};

// GoogleTest finds this overload by its name and prints the case's name instead of its raw bytes.
void PrintTo(const RleCase& c, std::ostream* out) { *out << c.name; }

class RleFillTest : public testing::TestWithParam<RleCase> {};

// Up to 1 M pixels anything may be left to the fill; beyond, the stream must set one pixel in 16.
TEST_P(RleFillTest, TheStreamMustSetOnePixelInSixteenBeyondAMillion) {
  const RleCase& c = GetParam();
  const std::vector<std::uint8_t> bmp = RleSetting(c.width, c.height, c.rows, c.extra);
  DecodedImage image;
  Decoding decoding;
  // This has to be an ASSERT: if a picture is refused against expectation, the pixel checks below
  // would call front() and back() on an image that may be empty.
  ASSERT_EQ(platform::DecodeAnyPicture(bmp.data(), bmp.size(), image, decoding), c.accepted) << decoding.failure;
  if (!c.accepted) {
    // The reason names the exact number of pixels set. For 63 rows of 2048 and 2047 more that is
    // 131071, one below the sixteenth of 131072.
    EXPECT_EQ(decoding.failure, "claims " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                    " pixels but its RLE data sets only " + std::to_string(c.rows * c.width + c.extra));
    return;
  }
  const std::size_t set = static_cast<std::size_t>(c.rows) * c.width + c.extra;
  // The bottom rows are the last in the image.
  EXPECT_EQ(image.pixels.back(), set > 0 ? kInk : kFill);
  EXPECT_EQ(image.pixels.front(), kFill);
  // An exact count catches runs that spill over or fall short, which the two corner pixels would
  // miss.
  EXPECT_EQ(static_cast<std::size_t>(std::count(image.pixels.begin(), image.pixels.end(), kInk)), set);
}

// 1024 x 1024 is 1,048,576 pixels, the largest size that may be all fill; one more row brings in
// the rule. For 2048 x 1024 a sixteenth is 131,072 pixels, exactly 64 rows.
INSTANTIATE_TEST_SUITE_P(Cases, RleFillTest,
                         testing::Values(RleCase{"AMillionPixelsAllFill", 1024, 1024, 0, 0, true},
                                         RleCase{"OneRowMoreAllFill", 1024, 1025, 0, 0, false},
                                         RleCase{"ASixteenthSet", 2048, 1024, 64, 0, true},
                                         RleCase{"OnePixelShortOfASixteenth", 2048, 1024, 63, 2047, false}),
                         [](const testing::TestParamInfo<RleCase>& info) { return info.param.name; });

// A frame of `width` x `height` in three colours on a screen of its own size unless given.
GifFields Frame(int width, int height, int screenWidth = -1, int screenHeight = -1) {
  GifFields fields{.width = width,
                   .height = height,
                   .screenWidth = screenWidth,
                   .screenHeight = screenHeight,
                   .globalMap = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
  // The indices run 0, 1, 2 and start again, so the fourth map entry stays unused.
  for (int i = 0; i < width * height; ++i) fields.indices.push_back(static_cast<std::uint8_t>(i * 7 % 3));
  return fields;
}

TEST(GifCost, BeyondAMillionPixelsTheFirstFrameMustCoverASixteenthOfTheScreen) {
  struct Case {
    int frameWidth, frameHeight, screenWidth, screenHeight;
    bool accepted;
  };
  // 1 x 1 passes because its screen is not beyond the limit. For 2048 x 2048 a sixteenth is
  // 262,144 pixels: 512 x 512 meets it exactly and 512 x 511, with 261,632, falls short.
  for (const Case& c :
       {Case{1, 1, 1024, 1024, true}, Case{512, 512, 2048, 2048, true}, Case{512, 511, 2048, 2048, false}}) {
    const std::vector<std::uint8_t> gif = EncodeGif(Frame(c.frameWidth, c.frameHeight, c.screenWidth, c.screenHeight));
    DecodedImage image;
    Decoding decoding;
    EXPECT_EQ(platform::DecodeGif(gif.data(), gif.size(), image, decoding), c.accepted)
        << c.frameWidth << " x " << c.frameHeight << ": " << decoding.failure;
    if (c.accepted) {
      // The decoded picture has the size of the screen, not of the smaller frame.
      EXPECT_EQ(image.width, c.screenWidth);
    } else {
      EXPECT_EQ(decoding.failure, "claims 2048 x 2048 pixels but holds " + std::to_string(gif.size()) + " bytes");
    }
  }
}

TEST(GifCost, AFrameLargerThanItsDataCanCodeIsRefused) {
  std::vector<std::uint8_t> gif = EncodeGif(Frame(64, 64));
  // The screen and the frame (its descriptor after the 13-byte header and the 4-entry global map)
  // claim 4096 x 4096; LZW data of a few hundred bytes codes at most 2731 pixels a byte.
  const std::size_t descriptor = 13 + 4 * 3;
  ASSERT_EQ(gif[descriptor], 0x2C);
  // Offsets 6 and 8 are the screen's width and height. The frame grows with them and still covers
  // the whole screen, so the rule of the sixteenth can't be what refuses it. At 2731 pixels a
  // byte, 16,777,216 pixels need at least 6144 bytes.
  for (std::size_t at : {std::size_t{6}, std::size_t{8}, descriptor + 5, descriptor + 7}) PutU16(gif, at, 4096);
  DecodedImage image;
  Decoding decoding;
  EXPECT_FALSE(platform::DecodeGif(gif.data(), gif.size(), image, decoding));
  EXPECT_EQ(decoding.failure, "claims 4096 x 4096 pixels but holds " + std::to_string(gif.size()) + " bytes");
}

// All samples share one size, so one allowance and one message fit each of them. The BMP rows are
// 72 bytes, a multiple of four, and need no padding.
std::vector<std::vector<std::uint8_t>> SamplesOf24By16() {
  const std::vector<std::uint32_t> grey(24 * 16, 0x808080);
  return {MakeBmpFile({.width = 24, .height = 16, .bitCount = 24, .bits = std::vector<std::uint8_t>(24 * 3 * 16)}),
          EncodeJpeg(24, 16, grey, JpegKind::kBaseline), EncodeJpeg(24, 16, grey, JpegKind::kArithmetic),
          EncodeGif(Frame(24, 16))};
}

TEST(DecodeAllowance, APictureBeyondTheAllowanceIsRefusedInEveryFormat) {
  for (const std::vector<std::uint8_t>& bytes : SamplesOf24By16()) {
    DecodedImage image;
    Decoding exact;
    exact.allowance = 24 * 16;
    EXPECT_TRUE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), image, exact)) << exact.failure;
    DecodedImage refused;
    Decoding oneShort;
    // 383 is one pixel less than the picture has. The exact allowance just before has to pass, so
    // the pair pins the bound to the pixel.
    oneShort.allowance = 24 * 16 - 1;
    EXPECT_FALSE(platform::DecodeAnyPicture(bytes.data(), bytes.size(), refused, oneShort));
    EXPECT_EQ(oneShort.failure, "claims 24 x 16 pixels, more than the 383 still allowed");
    EXPECT_TRUE(refused.pixels.empty());
  }
}

// OleLoadPicture on `bytes`; the result, with the picture released.
HRESULT Load(const std::vector<std::uint8_t>& bytes) {
  // The block goes to the stream, which frees it on Release. The picture is released before
  // returning, so a later refusal can't come from pictures still held.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  IPicture* picture = nullptr;
  const HRESULT result = OleLoadPicture(stream, 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();
  if (picture != nullptr) picture->Release();
  return result;
}

TEST(PictureAllowance, ThePicturesOfAThreadShareItAndTheInnermostCounts) {
  const std::vector<std::uint8_t> gif = EncodeGif(Frame(24, 16));
  {
    // Room for two pictures of 384 pixels. The first load leaves 384, which must still be there
    // once the inner allowance has ended.
    const platform::PictureAllowance outer(2 * 24 * 16);
    EXPECT_EQ(Load(gif), S_OK);
    {
      const platform::PictureAllowance inner(24 * 16);
      EXPECT_EQ(Load(gif), S_OK);
      // The load before used up the inner 384. Releasing that picture gave nothing back: the
      // allowance counts what was decoded, not what is still alive.
      EXPECT_EQ(Load(gif), CTL_E_INVALIDPICTURE);
      EXPECT_EQ(platform::LastPictureFailure(), "claims 24 x 16 pixels, more than the 0 still allowed");
    }
    EXPECT_EQ(Load(gif), S_OK) << "the inner allowance was charged, not the outer one";
    // A successful load clears the reason left by the failure before it.
    EXPECT_EQ(platform::LastPictureFailure(), "");
    // The two loads outside the inner scope have spent the outer 768.
    EXPECT_EQ(Load(gif), CTL_E_INVALIDPICTURE);
  }
  EXPECT_EQ(Load(gif), S_OK) << "no allowance, no bound";
}

TEST(PictureAllowance, AFailedLoadSaysWhyAndChargesNothing) {
  // Room for exactly one picture, so a charge of even one pixel by either failed load would make
  // the last one fail.
  const platform::PictureAllowance allowance(24 * 16);
  EXPECT_EQ(Load({'P', 'N', 'G', 0, 1, 2, 3, 4}), CTL_E_INVALIDPICTURE);
  EXPECT_EQ(platform::LastPictureFailure(), "not a BMP, JPEG or GIF picture");
  const std::vector<std::uint8_t> bomb = Bomb("screen_8192.gif");
  EXPECT_EQ(Load(bomb), CTL_E_INVALIDPICTURE);
  EXPECT_EQ(platform::LastPictureFailure(), "claims 8192 x 8192 pixels but holds 35 bytes");
  // Needs all 384 pixels, which shows that neither the unknown format nor the huge claim was
  // charged.
  EXPECT_EQ(Load(EncodeGif(Frame(24, 16))), S_OK);
}

}  // namespace
}  // namespace picture_test
