// Absurd coordinates, stale handles and missing arguments get a harmless result.
#include <climits>

#include "platform/win/paint/surface.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

using gdi_test::Canvas;

// Passes coordinates at the limits of int, deleted handles and null arguments to GDI calls and
// checks for a failure value or an unharmed canvas. The drawing test sends its extreme calls
// through one DC, then repaints and reads back the pixels to show that the DC still works. The
// region test relies on edges being held at the limit of int when they would pass it.
TEST(Robustness, ExtremeCoordinatesDrawOnlyWhatLiesOnTheCanvas) {
  Canvas c(4, 4);
  Canvas src(4, 4);
  src.Fill(RGB(9, 9, 9));
  c.Fill(RGB(1, 1, 1));
  // The left edge plus the width passes INT_MAX, so the far edge does not fit in an int. The call
  // still succeeds, as there is merely nothing to draw.
  EXPECT_TRUE(BitBlt(c.dc(), INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, src.dc(), INT_MIN, INT_MIN, SRCCOPY));
  EXPECT_TRUE(StretchBlt(c.dc(), INT_MIN, 0, INT_MAX, 1, src.dc(), INT_MAX, 0, INT_MIN, 1, SRCCOPY));
  EXPECT_TRUE(PatBlt(c.dc(), INT_MAX, INT_MAX, INT_MIN, INT_MIN, BLACKNESS));
  const RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  DrawFocusRect(c.dc(), &huge);
  RECT edge = huge;
  DrawEdge(c.dc(), &edge, EDGE_SUNKEN, BF_RECT);
  MoveToEx(c.dc(), INT_MIN, INT_MIN, nullptr);
  LineTo(c.dc(), INT_MAX, INT_MAX);
  SetViewportOrgEx(c.dc(), INT_MAX, INT_MIN, nullptr);
  OffsetViewportOrgEx(c.dc(), INT_MAX, INT_MIN, nullptr);
  SetPixel(c.dc(), INT_MAX, INT_MAX, 0);
  EXPECT_EQ(GetPixel(c.dc(), INT_MIN, 0), CLR_INVALID);
  // Back to the origin, because the fill and the pixel reads below use logical coordinates.
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  RECT text = huge;
  DrawText(c.dc(), "text", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  ExtTextOut(c.dc(), INT_MAX, INT_MIN, ETO_CLIPPED | ETO_OPAQUE, &huge, "t", 1, nullptr);
  IntersectClipRect(c.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // A fill over the whole range must reach all 16 pixels, which also shows that the clip rectangle
  // set above did not shut the canvas out.
  HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
  EXPECT_TRUE(FillRect(c.dc(), &huge, brush));
  DeleteObject(brush);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(c.At(x, y), RGB(7, 7, 7)) << x << "," << y;
  }
}

TEST(Robustness, ExtremeRegionsStayCanonicalAndHitTestable) {
  HRGN all = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  HRGN small = CreateRectRgn(-5, -5, 5, 5);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  // Cutting a hole out of the middle leaves several rectangles around it.
  EXPECT_EQ(CombineRgn(out, all, small, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(out, 0, 0));
  // The right edge is exclusive, so INT_MAX - 1 is the last column inside.
  EXPECT_TRUE(PtInRegion(out, INT_MAX - 1, INT_MIN));
  EXPECT_EQ(CombineRgn(out, out, small, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(out, all));
  // The left edge moves to INT_MAX - 5, while the right one would pass the limit and stops at
  // INT_MAX. Five columns and rows remain.
  EXPECT_EQ(OffsetRgn(small, INT_MAX, INT_MAX), SIMPLEREGION);
  EXPECT_FALSE(PtInRegion(small, 0, 0));
  EXPECT_TRUE(PtInRegion(small, INT_MAX - 1, INT_MAX - 1));
  // Pushed against the limit, the lower band flattens away and the region stays well formed.
  HRGN bands = platform::win::CreateRegionFromRects({RECT{0, 0, 4, 1}, RECT{0, 1, 2, 2}});
  // The upper band moves to INT_MAX - 1..INT_MAX and keeps its one row. The lower would start and
  // end at INT_MAX, so it is dropped and a single rectangle remains.
  EXPECT_EQ(OffsetRgn(bands, 0, INT_MAX - 1), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(bands, 3, INT_MAX - 1));
  for (HRGN r : {all, small, out, bands}) DeleteObject(r);
}

TEST(Robustness, StaleAndMissingHandlesAreRefused) {
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(region);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_EQ(GetObjectType(region), 0u);
  HDC dc = CreateCompatibleDC(nullptr);
  DeleteDC(dc);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(DrawText(dc, "x", 1, &box, 0), 0);
  EXPECT_EQ(DrawText(nullptr, nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(GetObject(nullptr, 0, nullptr), 0);
  // At 4 bytes a pixel this would take 40,000,000,000 bytes, far more than a 32-bit size can hold.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 5), nullptr);
  EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), nullptr);
}

}  // namespace
