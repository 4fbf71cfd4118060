/*
 * Builds regions from bitmaps and checks, mostly point by point, which pixels they hold. A pixel
 * is cut when each of its three colour bytes lies between the key's byte and that byte plus the
 * tolerance; all others stay. Beyond this colour rule, the tests cover runs within a row, the
 * batches in which rectangles are handed to GDI, the limit on runs, and one-bit sources. Where
 * leaks matter, a GdiCounts is taken just before the call and compared straight after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/region_from_bitmap.h"
#include "gfx_test_support.h"
#include "platform/win/testing.h"
#include "resources/gfx_test_ids.h"
#include "tests/support/dib.h"

namespace {

using test_support::MakeBitmap;

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kGrey = 0x00808080;  // opaque under every key below
constexpr DWORD kWhiteKey = 0x00FFFFFF;
constexpr DWORD kSkinTolerance = 0x00101010;

// Which pixels of a width × height area the region holds, row by row from the top.
std::vector<bool> Membership(HRGN region, int width, int height) {
  std::vector<bool> inside;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) inside.push_back(PtInRegion(region, x, y) != FALSE);
  }
  return inside;
}

// Counts of the objects the builder makes and must release, so that a test can see leaks.
struct GdiCounts {
  // The initialisers run when a GdiCounts is declared, so the place of the declaration decides the
  // moment that is counted.
  int bitmaps = platform::LiveGdiObjects(OBJ_BITMAP);
  int regions = platform::LiveGdiObjects(OBJ_REGION);
  int dcs = platform::LiveGdiObjects(OBJ_MEMDC);
};

void ExpectOnlyTheResultAdded(const GdiCounts& before) {
  GdiCounts after;
  EXPECT_EQ(before.bitmaps, after.bitmaps);
  // The one extra region is the result; regions made for single batches must be gone. Call this
  // before the test creates a region of its own.
  EXPECT_EQ(before.regions + 1, after.regions);
  EXPECT_EQ(before.dcs, after.dcs);
}

struct PixelCase {
  const char* name;
  // Laid out as 0x00RRGGBB like the pixels, unlike a COLORREF, whose low byte is red. It is the
  // lower bound for each byte, and its high byte has no effect.
  DWORD key;
  // Added to the key byte by byte to give the upper bound, which stops at 0xFF: 0xF0 + 0x20 would
  // be 0x110 and counts as 0xFF, so white is still cut.
  DWORD tolerance;
  std::uint32_t pixel;  // 0xXXRRGGBB
  bool inside;
};

class PixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelTest, KeyAndToleranceDecideEachPixel) {
  const PixelCase& c = GetParam();
  // The pixel under test sits between two opaque neighbours, so that it also ends or splits a run.
  HBITMAP bitmap = MakeBitmap(3, 1, {kGrey, c.pixel, kGrey});
  HRGN region = CreateRegionFromBitmap(bitmap, c.key, c.tolerance);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ((std::vector<bool>{true, c.inside, true}), Membership(region, 3, 1));
  DeleteObject(region);
  DeleteObject(bitmap);
}

// One byte out of range is enough to keep a pixel: with key 0 and tolerance 0x101010, 0x101010 is
// cut and 0x111010 stays. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, PixelTest,
    testing::Values(PixelCase{"WhiteIsCut", kWhiteKey, kSkinTolerance, 0x00FFFFFF, false},
                    PixelCase{"BlueByte254Stays", kWhiteKey, kSkinTolerance, 0x00FFFFFE, true},
                    PixelCase{"RedByte254Stays", kWhiteKey, kSkinTolerance, 0x00FEFFFF, true},
                    PixelCase{"FourthByteIgnoredOnWhite", kWhiteKey, kSkinTolerance, 0xFFFFFFFF, false},
                    PixelCase{"FourthByteIgnoredOnBlack", kWhiteKey, kSkinTolerance, 0xFF000000, true},
                    PixelCase{"ClampedBoundStillCuts", 0x00F0F0F0, 0x00202020, 0x00FFFFFF, false},
                    PixelCase{"BelowTheLowBoundStays", 0x00F0F0F0, 0x00202020, 0x00EFF0F0, true},
                    PixelCase{"DarkWithinSixteenIsCut", 0x00000000, kSkinTolerance, 0x00101010, false},
                    PixelCase{"DarkBeyondSixteenStays", 0x00000000, kSkinTolerance, 0x00111010, true},
                    PixelCase{"PureBlueIsCutByBlueKey", 0x000000FF, 0, 0x000000FF, false},
                    PixelCase{"PureRedStaysUnderBlueKey", 0x000000FF, 0, 0x00FF0000, true},
                    PixelCase{"KeyHighByteIgnored", 0xAB0000FF, 0xCD000000, 0x000000FF, false}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(RegionFromBitmap, FullyOpaqueGivesTheWholeRectangle) {
  const int width = 9;
  const int height = 4;
  HBITMAP bitmap = MakeBitmap(width, height, std::vector<std::uint32_t>(width * height, 0x00123456));
  // Taken after the source bitmap is made and before the comparison region below, so neither
  // disturbs the count.
  GdiCounts before;
  HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
  ASSERT_NE(region, nullptr);
  ExpectOnlyTheResultAdded(before);
  HRGN whole = CreateRectRgn(0, 0, width, height);
  EXPECT_TRUE(EqualRgn(region, whole));
  DeleteObject(whole);
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(RegionFromBitmap, FullyTransparentGivesAnEmptyRegionNotNull) {
  HBITMAP bitmap = MakeBitmap(5, 3, std::vector<std::uint32_t>(15, kWhite));
  HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
  ASSERT_NE(region, nullptr);
  RECT box{1, 1, 1, 1};
  // An empty region lets a caller tell a fully cut bitmap from a failure, which gives null.
  EXPECT_EQ(NULLREGION, GetRgnBox(region, &box));
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(RegionFromBitmap, RunsInARowAreSeparateRectangles) {
  // The first row has three runs, columns 0 to 1, 3 and 6, with the last ending at the bitmap's
  // edge. The second has one, columns 1 to 5, with a cut pixel at either end.
  HBITMAP bitmap = MakeBitmap(7, 2,
                              {kBlack, kBlack, kWhite, kBlack, kWhite, kWhite, kBlack,  //
                               kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite});
  HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ((std::vector<bool>{true, true, false, true, false, false, true,  //
                               false, true, true, true, true, true, false}),
            Membership(region, 7, 2));
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(RegionFromBitmap, NullBitmapGivesNull) { EXPECT_EQ(nullptr, CreateRegionFromBitmap(nullptr, kWhiteKey, 0)); }

// 100 single-pixel runs per row, so `runs` runs take runs / 100 rows: batches of 2000 rectangles
// must all reach the result, and a final flush of nothing must not disturb it.
class RunCountTest : public testing::TestWithParam<int> {};

TEST_P(RunCountTest, EveryBatchReachesTheResult) {
  const int width = 200;
  // Run counts must be multiples of 100: a remainder would be lost here, while the expected
  // batches further down would still include it.
  const int height = GetParam() / 100;
  std::vector<std::uint32_t> pixels;
  std::vector<bool> expected;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(x % 2 == 0 ? kBlack : kWhite);
      expected.push_back(x % 2 == 0);
    }
  }
  HBITMAP bitmap = MakeBitmap(width, height, pixels);
  GdiCounts before;
  struct Batch {
    DWORD dataSize;
    DWORD count;
    bool operator==(const Batch&) const = default;
  };
  std::vector<Batch> batches;
  // The observer is a plain function pointer and its lambda captures nothing, so the vector
  // reaches it through the context argument.
  platform::ObserveRegionData(
      [](DWORD dataSize, const RGNDATAHEADER& header, void* context) {
        static_cast<std::vector<Batch>*>(context)->push_back({dataSize, header.nCount});
      },
      &batches);
  HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
  // Removed before the first assertion that can leave the test, since the observer would otherwise
  // keep a pointer to a vector that is gone.
  platform::ObserveRegionData(nullptr, nullptr);
  ASSERT_NE(region, nullptr);
  ExpectOnlyTheResultAdded(before);
  EXPECT_EQ(expected, Membership(region, width, height));

  // Full batches of 2000, then the rest (also none); the buffer grew by 100 up to what was needed.
  const int runs = GetParam();
  // Each batch reports the size of the buffer, not of the rectangles in it: a 32-byte header plus
  // 16 bytes for each RECT of capacity. 1900 runs give 32 + 16 * 1900 = 30432 bytes. With 4500
  // runs the capacity stays at 2000, so the last batch of 500 still reports 32032.
  const DWORD capacity = static_cast<DWORD>(std::min(2000, (runs + 99) / 100 * 100));
  std::vector<Batch> wanted(static_cast<std::size_t>(runs / 2000), Batch{32 + 16 * capacity, 2000});
  // Present even when the runs divide evenly: 4000 runs give two full batches and one with a count
  // of 0.
  wanted.push_back({32 + 16 * capacity, static_cast<DWORD>(runs % 2000)});
  EXPECT_EQ(wanted, batches);
  DeleteObject(region);
  DeleteObject(bitmap);
}

// Covers less than one batch, exactly one, just over one, exactly two, and two with a partial
// third.
INSTANTIATE_TEST_SUITE_P(Batches, RunCountTest, testing::Values(1900, 2000, 2100, 4000, 4500));

// 1,024 single-pixel runs per row: 1,024 rows are the most runs the builder takes, one more row is
// too many, and the builder gives up with nothing left behind.
TEST(RegionFromBitmap, AMaskOfMoreThanAMillionRunsGivesNull) {
  for (const int height : {1024, 1025}) {
    SCOPED_TRACE(height);
    // Even columns are black, so 1,024 rows give 1,048,576 runs and 1,025 rows give 1,049,600.
    HBITMAP bitmap = test_support::MakeDib(2048, height, [](int x, int) { return x % 2 ? kWhite : kBlack; }).bitmap;
    GdiCounts before;
    HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
    if (height == 1024) {
      ASSERT_NE(region, nullptr);
      ExpectOnlyTheResultAdded(before);
      // The last black pixel belongs to the very last run, so finding it shows that the end of the
      // mask was reached. Its right neighbour is white and cut.
      EXPECT_TRUE(PtInRegion(region, 2046, 1023));
      EXPECT_FALSE(PtInRegion(region, 2047, 1023));
      DeleteObject(region);
    } else {
      EXPECT_EQ(region, nullptr);
      // With no result to hold, the region count must be unchanged too, not one higher.
      GdiCounts after;
      EXPECT_EQ(before.bitmaps, after.bitmaps);
      EXPECT_EQ(before.regions, after.regions);
      EXPECT_EQ(before.dcs, after.dcs);
    }
    DeleteObject(bitmap);
  }
}

TEST(RegionFromBitmap, AMonochromeBitmapReadsZeroBitsAsBlackAndOneBitsAsWhite) {
  const BYTE row[2] = {0xB0, 0x00};  // 1 0 1 1 0 0 0 0, padded to 16 bits
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, row);
  ASSERT_NE(mono, nullptr);
  HRGN region = CreateRegionFromBitmap(mono, kWhiteKey, kSkinTolerance);
  ASSERT_NE(region, nullptr);
  // One bits read as white and match the key, so the region is the complement of the bit pattern.
  EXPECT_EQ((std::vector<bool>{false, true, false, false, true, true, true, true}), Membership(region, 8, 1));
  DeleteObject(region);
  DeleteObject(mono);
}

TEST(RegionFromBitmap, OneBitMaskResourceGivesExactlyItsBlackPixels) {
  HBITMAP mask = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_MASK_1BIT));
  ASSERT_NE(mask, nullptr);
  BITMAP description{};
  ASSERT_NE(0, GetObject(mask, sizeof(description), &description));
  // The pattern below holds only for a 13 × 7 mask. As 13 pixels do not fill whole bytes, the
  // padding bits of each row must not be taken for pixels.
  ASSERT_EQ(13, description.bmWidth);
  ASSERT_EQ(7, description.bmHeight);
  HRGN region = CreateRegionFromBitmap(mask, kWhiteKey, kSkinTolerance);
  ASSERT_NE(region, nullptr);
  std::vector<bool> black;
  for (int y = 0; y < 7; ++y) {
    // The black columns shift from row to row: 0, 3, 6 and so on in row 0, then 1, 4, 7 in row 1.
    // A flipped or skewed read would not match.
    for (int x = 0; x < 13; ++x) black.push_back((x + 2 * y) % 3 == 0);
  }
  EXPECT_EQ(black, Membership(region, 13, 7));
  DeleteObject(region);
  DeleteObject(mask);
}

}  // namespace
