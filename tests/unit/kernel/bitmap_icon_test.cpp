/*
 * Exercises bitmap and icon loading down to single pixels. Bitmaps of four colour depths are
 * loaded, read back through GetDIBits as 32-bit rows and compared with literal colours. The icon
 * tests look straight into the loaded icon's pixels and mask, then draw it on a coloured bitmap to
 * see which pixels change. The last test feeds shortened and altered image bytes to the decoder
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_icon.h"
#include "tests/support/dib.h"
#include "tests/unit/kernel/resources/kernel_test_ids.h"

namespace {

struct Pixels {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<std::uint32_t> rows;  // top-down
};

// Gives an empty Pixels if the handle is no bitmap, so the size checks fail instead of the copy.
// The negative height asks GetDIBits for the top row first, the order in which the expected pixels
// are written.
Pixels ReadBack(HBITMAP bitmap) {
  Pixels out;
  BITMAP description{};
  if (GetObject(bitmap, sizeof description, &description) != sizeof description) return out;
  out.width = description.bmWidth;
  out.height = description.bmHeight;
  out.bitsPerPixel = description.bmBitsPixel;
  BITMAPINFO info = test_support::Dib32Header(out.width, -out.height);
  out.rows.resize(static_cast<std::size_t>(out.width) * out.height);
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, out.height, out.rows.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return out;
}

// Colours are 0xRRGGBB with a zero top byte, and the comparison covers all 32 bits.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

struct BitmapCase {
  WORD id;
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

class LoadBitmapTest : public testing::TestWithParam<BitmapCase> {};

TEST_P(LoadBitmapTest, ExpandsTo32BitsThroughThePalette) {
  HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(GetParam().id));
  ASSERT_NE(bitmap, nullptr);
  Pixels got = ReadBack(bitmap);
  EXPECT_EQ(got.width, GetParam().width);
  EXPECT_EQ(got.height, GetParam().height);
  EXPECT_EQ(got.bitsPerPixel, 32);
  EXPECT_EQ(got.rows, GetParam().pixels);
  EXPECT_TRUE(DeleteObject(bitmap));
}

// Rows of a DIB are padded to four bytes. Three pixels take 2 bytes at 4 bits, 3 at 8 bits and 9
// at 24 bits, so each case has padding, and a loader that ignored it would get the second row
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Depths, LoadBitmapTest,
    testing::Values(
        // 1 bit, palette entry 0 white and entry 1 black; nine pixels make each row two bytes.
        BitmapCase{IDB_MONO,
                   9,
                   2,
                   {kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack,  //
                    kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
        BitmapCase{IDB_NIBBLE, 3, 2, {0x1E140A, 0x3C3228, 0x5A5046, 0x5A5046, 0x000000, 0x1E140A}},
        BitmapCase{IDB_INDEXED, 3, 2, {0x030201, 0x060504, 0x090807, 0x3264C8, 0x3264C8, 0x030201}},
        BitmapCase{IDB_TRUECOLOR, 3, 2, {0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D, 0x121110}}));

TEST(LoadBitmapTest, AMissingOrForeignResourceGivesNull) {
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_MONO + 100)), nullptr);
  // The id is that of a resource of another type, and ids count only within their type.
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(IDR_TUNE)), nullptr);
}

constexpr std::uint32_t kGreen = 0x00FF00;

TEST(LoadIconTest, TakesTheImageOfTheSystemIconSizeWithItsMask) {
  HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDI_TWO_SIZES));
  ASSERT_NE(icon, nullptr);
  // A second load, here with a null module, gives the same handle. The icon is shared, so the
  // tests do not destroy it.
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_TWO_SIZES)), icon);
  ASSERT_EQ(icon->width, 32);
  ASSERT_EQ(icon->height, 32);
  // Pixels and mask are indexed as y * width + x, so this is the pixel at (5, 5).
  EXPECT_EQ(icon->pixels[5 * 32 + 5], kGreen);
  // The mask cuts away the top-left 4 x 4 pixels.
  EXPECT_EQ(icon->opaque[0], 0);
  // (3, 3) is the last pixel cut away. The next two lines check its neighbours outside the corner,
  // (4, 3) to the right and (0, 4) below.
  EXPECT_EQ(icon->opaque[3 * 32 + 3], 0);
  EXPECT_EQ(icon->opaque[3 * 32 + 4], 1);
  EXPECT_EQ(icon->opaque[4 * 32], 1);
}

TEST(LoadIconTest, AMissingGroupGivesNull) {
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(128)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDB_MONO)), nullptr);
  EXPECT_FALSE(DrawIcon(nullptr, 0, 0, nullptr));
}

TEST(DrawIconTest, DrawsThroughTheMaskOnly) {
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_TWO_SIZES));
  ASSERT_NE(icon, nullptr);
  const test_support::Dib target = test_support::MakeDib(40, 40, 0x123456u);
  ASSERT_NE(target.bitmap, nullptr);
  std::uint32_t* pixels = target.pixels;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, target.bitmap);
  // With the icon drawn at (2, 2), target pixel (x, y) shows icon pixel (x - 2, y - 2): 3 maps to
  // 1 inside the cut corner, 6 to 4, 33 to 31 and 34 to 32, one past the edge.
  EXPECT_TRUE(DrawIcon(dc, 2, 2, icon));
  EXPECT_EQ(pixels[3 * 40 + 3], 0x123456u);    // under the cut-away corner
  EXPECT_EQ(pixels[6 * 40 + 6], kGreen);       // first opaque pixel of the diagonal
  EXPECT_EQ(pixels[33 * 40 + 33], kGreen);     // last pixel of the icon
  EXPECT_EQ(pixels[34 * 40 + 34], 0x123456u);  // beyond it
  EXPECT_EQ(pixels[1 * 40 + 10], 0x123456u);   // above it
  EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(pixels[0], 0x123456u);  // the halved mask still cuts 2 x 2
  // The first draw left this pixel alone, as it was icon pixel (0, 0) under the mask, so the green
  // can only come from the second draw.
  EXPECT_EQ(pixels[2 * 40 + 2], kGreen);
  EXPECT_EQ(pixels[8 * 40 + 8], kGreen);  // from the first draw
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(target.bitmap);
}

}  // namespace

namespace {

TEST(IconImageTest, TruncatedOrMalformedImagesAreRefused) {
  HRSRC group = FindResource(nullptr, MAKEINTRESOURCE(IDI_TWO_SIZES), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  // Image 2 of the group is the 32 x 32 one.
  HRSRC image = FindResource(nullptr, MAKEINTRESOURCE(2), RT_ICON);
  ASSERT_NE(image, nullptr);
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, image)));
  std::vector<BYTE> bytes(data, data + SizeofResource(nullptr, image));
  HICON__ icon;
  ASSERT_TRUE(platform::win::DecodeIconImage(bytes.data(), bytes.size(), icon));
  // One bit for each of 32 pixels is 4 bytes a row, over 32 rows 128 bytes. The loop stops before
  // the mask at the end of the image, so it tests cuts in the header and colour data only.
  std::size_t maskBytes = 32 * 4;
  for (std::size_t cut = 0; cut + maskBytes < bytes.size(); cut += 13) {
    HICON__ partial;
    EXPECT_FALSE(platform::win::DecodeIconImage(bytes.data(), cut, partial)) << cut;
  }
  std::vector<BYTE> oddHeight = bytes;
  // Byte 8 is the low byte of the header's height, which counts the colour rows and the mask rows
  // together: 64 for a 32-pixel icon. An odd 63 cannot be split into two halves.
  oddHeight[8] = 63;
  EXPECT_FALSE(platform::win::DecodeIconImage(oddHeight.data(), oddHeight.size(), icon));
}

}  // namespace
