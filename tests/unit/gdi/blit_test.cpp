// Blits and stretches, checked pixel by pixel.
#include <vector>

#include "platform/win/paint/surface.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

using gdi_test::Canvas;

// The tests draw between small canvases, or into a surface over a plain pixel array, and compare
// the result with colours worked out from the coordinates. A patterned source shows which source
// pixel landed where, and a target first filled with this colour shows which pixels a call left
// alone. The later tests cover clipping, origins and monochrome sources, which decide where and in
// what colour the same calls draw.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

TEST(BitBlt, EqualExtentsCopyExactlyThroughBothCalls) {
  Canvas src(8, 6);
  src.FillPattern();
  Canvas viaBitBlt(8, 6);
  Canvas viaStretch(8, 6);
  viaBitBlt.Fill(kUntouched);
  viaStretch.Fill(kUntouched);
  ASSERT_TRUE(BitBlt(viaBitBlt.dc(), 2, 1, 4, 3, src.dc(), 3, 2, SRCCOPY));
  ASSERT_TRUE(StretchBlt(viaStretch.dc(), 2, 1, 4, 3, src.dc(), 3, 2, 4, 3, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
      // The copy goes from (3, 2) to (2, 1), so a target pixel comes from one column right and one
      // row down in the source.
      const COLORREF want = inside ? Canvas::PatternColor(x + 1, y + 1) : kUntouched;
      EXPECT_EQ(viaBitBlt.At(x, y), want) << x << "," << y;
      EXPECT_EQ(viaStretch.At(x, y), want) << x << "," << y;
    }
  }
}

TEST(BitBlt, SourcePartlyOutsideItsBitmapLeavesTheTargetAsItWas) {
  Canvas src(4, 4);
  src.FillPattern();
  Canvas dst(6, 6);
  dst.Fill(kUntouched);
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 6, 6, src.dc(), -2, -1, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Starting at (-2, -1), the 4x4 source lands on columns 2 to 5 and rows 1 to 4; the rest of
      // the 6x6 target has no source pixel.
      const bool fromSource = x >= 2 && y >= 1 && y < 5;
      EXPECT_EQ(dst.At(x, y), fromSource ? Canvas::PatternColor(x - 2, y - 1) : kUntouched) << x << "," << y;
    }
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsThePixelsAsTheyWere) {
  Canvas c(5, 1);
  c.FillPattern();
  // Source columns 0 to 3 go to 1 to 4. Copying in place from left to right would read column 1
  // after it was overwritten and spread the first pixel along the row.
  ASSERT_TRUE(BitBlt(c.dc(), 1, 0, 4, 1, c.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(c.At(0, 0), Canvas::PatternColor(0, 0));
  for (int x = 1; x < 5; ++x) EXPECT_EQ(c.At(x, 0), Canvas::PatternColor(x - 1, 0)) << x;
}

TEST(BitBlt, RasterOperationsCombineSourceAndTarget) {
  struct Case {
    DWORD rop;
    COLORREF want;
  };
  const COLORREF source = RGB(0xF0, 0x0F, 0x55);
  const COLORREF target = RGB(0x3C, 0x3C, 0xFF);
  // Worked per channel: for red, 0xF0 and 0x3C give 0x30 with AND, 0xFC with OR and 0xCC with XOR.
  // BLACKNESS and WHITENESS ignore both inputs.
  for (const Case& c :
       {Case{SRCCOPY, source}, Case{SRCAND, RGB(0x30, 0x0C, 0x55)}, Case{SRCPAINT, RGB(0xFC, 0x3F, 0xFF)},
        Case{SRCINVERT, RGB(0xCC, 0x33, 0xAA)}, Case{BLACKNESS, RGB(0, 0, 0)}, Case{WHITENESS, RGB(255, 255, 255)}}) {
    Canvas src(1, 1);
    Canvas dst(1, 1);
    src.Fill(source);
    dst.Fill(target);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(dst.At(0, 0), c.want) << std::hex << c.rop;
  }
}

TEST(StretchBlt, DoublingRepeatsEverySourcePixelTwiceInBothDirections) {
  Canvas src(4, 3);
  src.FillPattern();
  Canvas dst(8, 6);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 6, src.dc(), 0, 0, 4, 3, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, y), Canvas::PatternColor(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(StretchBlt, TargetPixelsTakeTheSourcePixelUnderTheirCentre) {
  struct Case {
    int srcWidth;
    int dstWidth;
    std::vector<int> sourceColumns;
  };
  // A target column x reads the source at (x + 0.5) * srcWidth / dstWidth, rounded down. For 8 to
  // 3 that is 1.33, 4 and 6.67, so columns 1, 4 and 6; for 5 to 2 it is 1.25 and 3.75, so 1 and 3.
  for (const Case& c : {Case{8, 3, {1, 4, 6}}, Case{3, 7, {0, 0, 1, 1, 1, 2, 2}}, Case{5, 2, {1, 3}}}) {
    Canvas src(c.srcWidth, 1);
    src.FillPattern();
    Canvas dst(c.dstWidth, 1);
    // All three modes are held to the same columns, so none of them may blend or combine
    // neighbouring pixels here.
    for (int mode : {BLACKONWHITE, COLORONCOLOR, HALFTONE}) {
      SetStretchBltMode(dst.dc(), mode);
      ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, c.dstWidth, 1, src.dc(), 0, 0, c.srcWidth, 1, SRCCOPY));
      for (int x = 0; x < c.dstWidth; ++x) {
        EXPECT_EQ(dst.At(x, 0), Canvas::PatternColor(c.sourceColumns[x], 0))
            << c.srcWidth << "->" << c.dstWidth << " at " << x << " mode " << mode;
      }
    }
  }
}

TEST(StretchBlt, NegativeTargetWidthMirrors) {
  Canvas src(3, 1);
  src.FillPattern();
  Canvas dst(3, 1);
  // A width of -3 from x = 3 runs leftwards over columns 2 to 0, so source column 0 ends up in
  // target column 2.
  ASSERT_TRUE(StretchBlt(dst.dc(), 3, 0, -3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.At(x, 0), Canvas::PatternColor(2 - x, 0));
}

TEST(StretchBlt, SourceOutsideItsBitmapLeavesTheTargetAsItWas) {
  Canvas src(2, 2);
  src.FillPattern();
  Canvas dst(8, 4);
  dst.Fill(kUntouched);
  // Source columns 1..4 of which only column 1 exists, each doubled.
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 4, src.dc(), 1, 0, 4, 2, SRCCOPY));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, y), x < 2 ? Canvas::PatternColor(1, y / 2) : kUntouched);
  }
}

TEST(SurfaceDC, DrawsOnlyInsideItsClipListAndReportsWhatChanged) {
  std::vector<std::uint32_t> pixels(10 * 8, 0x010203);
  const platform::win::Surface surface{pixels.data(), 10, 8, 10};
  // The client area starts at (2, 1) of the surface; only its first two columns are visible.
  HDC dc = platform::win::CreateSurfaceDC(surface, {2, 1}, {RECT{0, 0, 4, 8}});
  // Nothing has been drawn yet, so the bounds are empty.
  EXPECT_EQ(platform::win::SurfaceDCDirtyBounds(dc).right, 0);
  // The width reported is that of the whole surface, not of the clipped part.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 10);
  Canvas src(3, 3);
  src.Fill(RGB(255, 0, 0));
  ASSERT_TRUE(BitBlt(dc, 0, 0, 3, 3, src.dc(), 0, 0, SRCCOPY));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The 3x3 blit at client (0, 0) covers surface columns 2 to 4 and rows 1 to 3. The clip
      // rectangle is in surface coordinates and ends before column 4, so only columns 2 and 3 are
      // drawn.
      const bool drawn = x >= 2 && x < 4 && y >= 1 && y < 4;
      EXPECT_EQ(pixels[y * 10 + x], drawn ? 0xFF0000u : 0x010203u) << x << "," << y;
    }
  }
  // The dirty bounds are in surface coordinates and cover the clipped result, not the rectangle
  // asked for.
  const RECT dirty = platform::win::SurfaceDCDirtyBounds(dc);
  EXPECT_EQ(dirty.left, 2);
  EXPECT_EQ(dirty.top, 1);
  EXPECT_EQ(dirty.right, 4);
  EXPECT_EQ(dirty.bottom, 4);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  // Client column 2 is surface column 4, outside the clip, so it cannot be read either.
  EXPECT_EQ(GetPixel(dc, 2, 0), CLR_INVALID);
  DeleteDC(dc);
}

TEST(Clipping, ClipRectanglesAndSavedStatesLimitDrawing) {
  Canvas c(6, 1);
  c.Fill(kUntouched);
  const int saved = SaveDC(c.dc());
  EXPECT_EQ(IntersectClipRect(c.dc(), 1, 0, 5, 1), SIMPLEREGION);
  // Taking column 2 out of columns 1 to 4 leaves two pieces, 1 and 3 to 4, hence COMPLEXREGION.
  // The clip box still spans both, from 1 to 5.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 0, 3, 1), COMPLEXREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 5);
  PatBlt(c.dc(), 0, 0, 6, 1, BLACKNESS);
  ASSERT_TRUE(RestoreDC(c.dc(), saved));
  const COLORREF want[] = {kUntouched, 0, kUntouched, 0, 0, kUntouched};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, 0), want[x]) << x;
  // The restored state has no clip, so this fill must reach all six pixels, including those left
  // out before.
  PatBlt(c.dc(), 0, 0, 6, 1, WHITENESS);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, 0), RGB(255, 255, 255)) << x;
}

TEST(Clipping, ViewportOriginShiftsDrawingAndClipRegionsAreInDeviceUnits) {
  Canvas c(4, 4);
  SetViewportOrgEx(c.dc(), 1, 2, nullptr);
  SetPixel(c.dc(), 0, 0, RGB(9, 9, 9));
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(9, 9, 9));
  // The origin goes back to zero so that the canvas is read in device coordinates: logical (0, 0)
  // must have been drawn at (1, 2).
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  EXPECT_EQ(c.At(1, 2), RGB(9, 9, 9));
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
  // SelectClipRgn works with a copy of the region, so the handle can be deleted while the clip
  // stays in force.
  DeleteObject(region);
  PatBlt(c.dc(), 0, 0, 4, 4, WHITENESS);
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc(), 1, 0), CLR_INVALID);
}

}  // namespace

namespace {

TEST(BitBlt, MonochromeSourceTakesTheTargetsTextAndBackgroundColours) {
  // The highest bit is the leftmost pixel, so the row reads 1, 0, 1. A set bit takes the target's
  // background colour and a clear bit its text colour.
  const BYTE bits[2] = {0b10100000, 0};  // one row of 3 pixels, padded to 16 bits
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, bits);
  ASSERT_NE(mono, nullptr);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, mono);
  // Keeps the default colours, black text on a white background, so the bits come out white,
  // black, white.
  Canvas plain(3, 1);
  Canvas coloured(3, 1);
  SetTextColor(coloured.dc(), RGB(255, 0, 0));
  SetBkColor(coloured.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(plain.dc(), 0, 0, 3, 1, src, 0, 0, SRCCOPY));
  ASSERT_TRUE(StretchBlt(coloured.dc(), 0, 0, 3, 1, src, 0, 0, 3, 1, SRCCOPY));
  const COLORREF plainWant[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
  const COLORREF colouredWant[] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255)};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(plain.At(x, 0), plainWant[x]) << x;
    EXPECT_EQ(coloured.At(x, 0), colouredWant[x]) << x;
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(mono);
}

}  // namespace
