/*
 * Exercises three kinds of bitmap helper on real GDI objects and judges each by the pixels read
 * back: cutting a rectangle out of a bitmap, drawing one stretched or unscaled, and loading one
 * from the resources. The slice tests predict their result by indexing into a known 4 × 3 image.
 * The drawing tests go through DrawIntoTarget, whose prefilled target shows both what was painted
 * and what was left alone. Failure logs and pixel allowances are not passed to the helpers; they
 * act while they are in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/bitmaps.h"
#include "gfx_test_support.h"
#include "platform/picture/picture_allowance.h"
#include "resources/gfx_test_ids.h"
#include "tests/support/dib.h"

namespace {

using gfx_test::ColoursOf;
using test_support::MakeBitmap;

// A memory device context standing in for a window's: the reference and the target of drawing.
class BitmapDrawTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dc_.CreateCompatibleDC(nullptr)); }

  // A 4 × 3 image whose every pixel differs, offset by `base` so that two images differ too.
  static std::vector<std::uint32_t> Distinct(std::uint32_t base) {
    std::vector<std::uint32_t> pixels;
    // Each step adds 1 to red, 2 to green and 3 to blue, so the last pixel is 11, 22 and 33 above
    // the base. With the bases used here no byte overflows into the next and the fourth byte stays
    // zero, so the values compare directly with ColoursOf.
    for (std::uint32_t i = 0; i < 12; ++i) pixels.push_back(base + i * 0x010203);
    return pixels;
  }

  CDC dc_;
};

TEST_F(BitmapDrawTest, ASliceHoldsTheSourcePixelsAtItsRectangle) {
  CBitmap source;
  source.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  const std::vector<std::uint32_t> all = Distinct(0x100000);

  CBitmap whole;
  CopyBitmapRect(dc_, whole, source, RECT{0, 0, 4, 3});
  EXPECT_EQ(all, ColoursOf(whole));

  CBitmap part;
  // Right and bottom are exclusive and pixel (x, y) has index y * 4 + x. Columns 1 to 3 of rows 1
  // and 2 are therefore indices 5 to 7 and 9 to 11.
  CopyBitmapRect(dc_, part, source, RECT{1, 1, 4, 3});
  EXPECT_EQ((std::vector<std::uint32_t>{all[5], all[6], all[7], all[9], all[10], all[11]}), ColoursOf(part));
}

TEST_F(BitmapDrawTest, SlicesOfTwoImagesAtOneRectangleLineUpAndOutliveTheirSources) {
  CBitmap normal;
  CBitmap hover;
  normal.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  hover.Attach(MakeBitmap(4, 3, Distinct(0x800000)));
  CBitmap normalSlice;
  CBitmap hoverSlice;
  const RECT control{2, 0, 4, 2};
  CopyBitmapRect(dc_, normalSlice, normal, control);
  CopyBitmapRect(dc_, hoverSlice, hover, control);
  EXPECT_EQ(normalSlice.GetBitmapSize(), hoverSlice.GetBitmapSize());
  EXPECT_EQ(CSize(2, 2), normalSlice.GetBitmapSize());

  // Read before the source goes, so that the second read proves the slice has pixels of its own.
  const std::vector<std::uint32_t> before = ColoursOf(hoverSlice);
  hover.DeleteObject();
  EXPECT_EQ(before, ColoursOf(hoverSlice));
  // Guards against both slices coming from the same image, which the size checks could not reveal.
  EXPECT_NE(ColoursOf(normalSlice), before);
}

TEST_F(BitmapDrawTest, AnEmptySourceLeavesTheDestinationAsItWas) {
  CBitmap empty;
  CBitmap destination;
  CopyBitmapRect(dc_, destination, empty, RECT{0, 0, 4, 3});
  EXPECT_EQ(nullptr, destination.GetSafeHandle());

  HBITMAP held = MakeBitmap(1, 1, {0x00ABCDEF});
  destination.Attach(held);
  CopyBitmapRect(dc_, destination, empty, RECT{0, 0, 4, 3});
  // Comparing handles is stricter than comparing pixels: a replacement with an equal copy would
  // fail too.
  EXPECT_EQ(held, destination.GetSafeHandle());
}

TEST_F(BitmapDrawTest, ASliceEndsWithItsSourceAndKeepsItsRectanglesTopLeft) {
  CBitmap source;
  source.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  const std::vector<std::uint32_t> all = Distinct(0x100000);
  struct Case {
    RECT rect;
    CSize size;
    std::vector<std::uint32_t> pixels;
  };
  // The first case is cut at the source's right and bottom edges, leaving columns 2 and 3 of rows
  // 1 and 2. The second starts one column left of the image: that column is kept and reads 0, so
  // the slice is 2 wide, and the source's row 2 begins at index 8. The last two start exactly on
  // the right and bottom edges and hold no pixels.
  const Case cases[] = {
      {{2, 1, 8000, 8000}, {2, 2}, {all[6], all[7], all[10], all[11]}},
      {{-1, 2, 1, 5}, {2, 1}, {0, all[8]}},
      {{4, 0, 9, 3}, {0, 0}, {}},
      {{0, 3, 4, 4}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom);
    CBitmap slice;
    CopyBitmapRect(dc_, slice, source, c.rect);
    // No pixels means no bitmap at all, so there is no size or content to ask for.
    if (c.pixels.empty()) {
      EXPECT_EQ(nullptr, slice.GetSafeHandle());
      continue;
    }
    EXPECT_EQ(c.size, slice.GetBitmapSize());
    EXPECT_EQ(c.pixels, ColoursOf(slice));
  }
}

TEST_F(BitmapDrawTest, SlicesAreChargedToTheThreadsAllowanceAndOneBeyondItIsToldNotCut) {
  CBitmap source;
  source.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  std::vector<std::string> told;
  const PictureFailureLog log(
      [&told](LPCSTR what, LPCSTR reason) { told.push_back(std::string(what) + ": " + reason); });
  // Counted in pixels: the 2 × 2 slice takes 4 of the 10, and the final 2 × 3 slice takes exactly
  // the 6 left.
  const platform::PictureAllowance allowance(10);
  CBitmap first;
  CBitmap refused;
  CBitmap last;
  CopyBitmapRect(dc_, first, source, RECT{0, 0, 2, 2});
  EXPECT_EQ(6, allowance.Left());
  // The rectangle is cut to the source before it is charged: columns 1 to 3 and rows 0 to 2 make 9
  // pixels, not 89 × 90. A refusal costs nothing, otherwise the last slice would not fit.
  CopyBitmapRect(dc_, refused, source, RECT{1, 0, 90, 90});
  EXPECT_EQ(nullptr, refused.GetSafeHandle()) << "3 x 3 is more than the 6 left";
  CopyBitmapRect(dc_, last, source, RECT{2, 0, 4, 3});
  EXPECT_NE(nullptr, first.GetSafeHandle());
  EXPECT_NE(nullptr, last.GetSafeHandle());
  EXPECT_EQ(0, allowance.Left());
  EXPECT_EQ(std::vector<std::string>{"slice at 1, 0: 3 x 3 pixels, more than the 6 still allowed"}, told);
}

// Draws into a 12 × 8 target prefilled with a sentinel and returns the target's pixels.
std::vector<std::uint32_t> DrawIntoTarget(CDC& dc, HBITMAP image, const RECT& rect, bool stretch) {
  constexpr std::uint32_t kSentinel = 0x00FF00FF;
  CBitmap target;
  target.Attach(MakeBitmap(12, 8, std::vector<std::uint32_t>(96, kSentinel)));
  // GDI draws into whichever bitmap the context has selected. The earlier one must go back before
  // the return, because GetDIBits requires a bitmap that is not selected, and because the target
  // is deleted when this function ends.
  HGDIOBJ previous = SelectObject(dc, target);
  DrawBitmap(dc, image, rect, stretch);
  SelectObject(dc, previous);
  return ColoursOf(target);
}

TEST_F(BitmapDrawTest, StretchedDrawingFillsTheRectangleWithTheWholeImage) {
  constexpr std::uint32_t kQuadrants[4] = {0x00110000, 0x00002200, 0x00000033, 0x00444444};
  CBitmap image;
  image.Attach(MakeBitmap(2, 2, {kQuadrants[0], kQuadrants[1], kQuadrants[2], kQuadrants[3]}));
  const RECT rect{2, 1, 10, 7};  // 8 × 6: each source pixel becomes 4 × 3
  const std::vector<std::uint32_t> pixels = DrawIntoTarget(dc_, image, rect, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inRect = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      // The division by 3 comes first and picks the source row, then * 2 turns it into an index.
      // For target pixel (7, 5): (5 - 1) / 3 * 2 is 2 and (7 - 2) / 4 is 1, giving quadrant 3.
      const std::uint32_t expected = inRect ? kQuadrants[(y - rect.top) / 3 * 2 + (x - rect.left) / 4] : 0x00FF00FF;
      EXPECT_EQ(expected, pixels[y * 12 + x]) << x << "," << y;
    }
  }
}

TEST_F(BitmapDrawTest, PlainDrawingCopiesTheTopLeftPartUnscaled) {
  CBitmap image;
  image.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  const std::vector<std::uint32_t> source = Distinct(0x100000);
  // The rectangle is 2 × 2 while the image is 4 wide, so the second drawn row starts at source
  // index 4. The last two checks look one pixel right of the rectangle and one below it.
  const std::vector<std::uint32_t> pixels = DrawIntoTarget(dc_, image, RECT{5, 4, 7, 6}, false);
  EXPECT_EQ(source[0], pixels[4 * 12 + 5]);
  EXPECT_EQ(source[1], pixels[4 * 12 + 6]);
  EXPECT_EQ(source[4], pixels[5 * 12 + 5]);
  EXPECT_EQ(source[5], pixels[5 * 12 + 6]);
  EXPECT_EQ(0x00FF00FFu, pixels[4 * 12 + 7]);
  EXPECT_EQ(0x00FF00FFu, pixels[6 * 12 + 5]);
}

TEST_F(BitmapDrawTest, PlainDrawingShowsBlackPastTheBitmapsEdges) {
  CBitmap image;
  image.Attach(MakeBitmap(4, 3, Distinct(0x100000)));
  const std::vector<std::uint32_t> source = Distinct(0x100000);
  const RECT rect{3, 2, 10, 7};
  const std::vector<std::uint32_t> pixels = DrawIntoTarget(dc_, image, rect, false);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      const int u = x - rect.left;
      const int v = y - rect.top;
      std::uint32_t expected = 0x00FF00FF;
      if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
        // The rectangle is 7 × 5 but the image only 4 × 3. Target (7, 2) has u = 4, past the
        // image, and must be black, not the sentinel: the whole rectangle is painted.
        expected = u < 4 && v < 3 ? source[v * 4 + u] : 0;
      }
      EXPECT_EQ(expected, pixels[y * 12 + x]) << x << "," << y;
    }
  }
}

TEST_F(BitmapDrawTest, ANullBitmapDrawsNothing) {
  EXPECT_EQ(std::vector<std::uint32_t>(96, 0x00FF00FF), DrawIntoTarget(dc_, nullptr, RECT{0, 0, 12, 8}, true));
}

TEST(ResourceBitmap, ReportsThePixelSizeOfAnEightBitResource) {
  CBitmap bitmap;
  SIZE size{-1, -1};
  LoadResourceBitmap(IDB_RAMP_8BIT, bitmap, size);
  ASSERT_NE(nullptr, bitmap.GetSafeHandle());
  EXPECT_EQ(5, size.cx);
  EXPECT_EQ(3, size.cy);
  EXPECT_EQ(5, BitmapWidth(bitmap));
  EXPECT_EQ(3, BitmapHeight(bitmap));
  // Grey 40 * x + y, expanded through the palette.
  const std::vector<std::uint32_t> pixels = ColoursOf(bitmap);
  // Column 4 of row 2 is 40 * 4 + 2 = 162, or 0xA2 in each colour byte.
  EXPECT_EQ(0x00A2A2A2u, pixels[2 * 5 + 4]);
  EXPECT_EQ(0x00010101u, pixels[1 * 5 + 0]);
}

TEST(ResourceBitmap, AMissingIdLeavesTheBitmapEmptyAndTheSizeUnwritten) {
  CBitmap bitmap;
  // Two different impossible values, so that a write to either member shows.
  SIZE size{-1, -2};
  LoadResourceBitmap(999, bitmap, size);
  EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
  EXPECT_EQ(-1, size.cx);
  EXPECT_EQ(-2, size.cy);
}

}  // namespace
