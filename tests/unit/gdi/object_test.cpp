// GDI objects: DIB section addressing, selection rules, stock objects and live-object counts.
#include <cstdint>
#include <vector>

#include "platform/win/paint/surface.h"
#include "platform/win/testing.h"
#include "tests/support/dib.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

using gdi_test::Canvas;
using test_support::Dib32Header;

// Creates bitmaps, brushes, pens, fonts, regions and device contexts, then checks what the calls
// return, what the pixels hold and how many objects stay alive. The thread through the tests is
// the bond between an object and the DC it is selected into: selecting hands back the previous
// object, and a bitmap has to be swapped out again before it can be deleted. Tests therefore keep
// the previous handle and put it back before they clean up. The byte-level tests read bitmap
// memory directly, so they depend on row order and on blue coming first in a pixel.
TEST(DibSection, PixelPointerAddressesRowsBottomUpForPositiveHeightAndTopDownForNegative) {
  for (int sign : {1, -1}) {
    const BITMAPINFO info = Dib32Header(2, 3 * sign);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));  // top row, right
    const auto* p = static_cast<const std::uint8_t*>(bits);
    // Two pixels of 4 bytes make a row of 8 bytes. With a positive height the top row is the last
    // of three in memory, at 2 * 8 = 16; with a negative height it is at 0. The right-hand pixel
    // adds another 4.
    const int topRowOffset = sign > 0 ? 2 * 8 : 0;
    EXPECT_EQ(p[topRowOffset + 4], 0x33) << sign;  // blue first
    EXPECT_EQ(p[topRowOffset + 5], 0x22) << sign;
    EXPECT_EQ(p[topRowOffset + 6], 0x11) << sign;
    BITMAP bm{};
    ASSERT_EQ(GetObject(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    // The height is reported as 3 for both signs, so the row order cannot be told from this field.
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 8);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBits, bits);
    // The section has to leave the DC first, because a bitmap that is still selected cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(dib));
  }
}

TEST(DibSection, OtherFormatsAreRefused) {
  BITMAPINFO info = Dib32Header(4, 4);
  info.bmiHeader.biBitCount = 24;
  // Starts out non-null so that the check below proves the failed call cleared the pointer, not
  // merely left it alone.
  void* bits = &info;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  // A width of zero is refused just like a wrong format.
  const BITMAPINFO empty = Dib32Header(0, 4);
  EXPECT_EQ(CreateDIBSection(nullptr, &empty, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(DibBits, SetAndGetFollowTheHeaderRowOrder) {
  Canvas c(2, 2);
  // DIB pixels keep blue in the low byte while COLORREF keeps it in the high one, so the value
  // 0x000004 reads back as RGB(0, 0, 4).
  const std::vector<std::uint32_t> bottomUp = {0x000001, 0x000002, 0x000003, 0x000004};
  BITMAPINFO info = Dib32Header(2, 2);
  ASSERT_EQ(SetDIBits(c.dc(), c.bitmap(), 0, 2, bottomUp.data(), &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(c.At(0, 1), RGB(0, 0, 1));  // first scan line is the bottom row
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 4));
  // The negative height asks for the top row first, so the rows written as 1 2, 3 4 come back as 3
  // 4, 1 2.
  info = Dib32Header(2, -2);
  std::vector<std::uint32_t> topDown(4);
  ASSERT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, topDown.data(), &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(topDown, (std::vector<std::uint32_t>{0x000003, 0x000004, 0x000001, 0x000002}));
}

TEST(MemoryDC, StartsWithAOnePixelBitmapBlackTextOnWhiteOpaque) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAP bm{};
  ASSERT_NE(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // The bitmap a new DC starts with is refused for deletion, so the DC keeps something to draw on.
  EXPECT_FALSE(DeleteObject(GetCurrentObject(dc, OBJ_BITMAP)));
  DeleteDC(dc);
}

TEST(SelectObject, ABitmapLivesInOneMemoryDCAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 3, 3);
  // The handle returned is the DC's initial bitmap. It is kept because selecting it again is the
  // way to release the 3 x 3 one.
  HGDIOBJ stock = SelectObject(first, bitmap);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(GetObjectType(stock), OBJ_BITMAP);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(SelectObject(first, bitmap), bitmap);  // again into its own DC is fine
  EXPECT_FALSE(DeleteObject(bitmap));              // still selected
  EXPECT_EQ(SelectObject(first, stock), bitmap);
  // Works now only because the line above took the bitmap out of the first DC; the same call
  // failed earlier.
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  SelectObject(second, stock);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));  // stale now
  DeleteDC(first);
  DeleteDC(second);
}

TEST(SelectObject, FontsBrushesAndPensSwapAndReturnThePreviousOne) {
  Canvas c(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
  HGDIOBJ oldPen = SelectObject(c.dc(), pen);
  EXPECT_EQ(GetObjectType(oldBrush), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(oldPen), OBJ_PEN);
  // The pen draws the outline and the brush fills the inside. Right and bottom are exclusive, so
  // the outline runs along column 3 and row 3, and (1, 2) is interior.
  Rectangle(c.dc(), 0, 0, 4, 4);
  EXPECT_EQ(c.At(0, 0), RGB(4, 5, 6));
  EXPECT_EQ(c.At(3, 3), RGB(4, 5, 6));
  EXPECT_EQ(c.At(1, 2), RGB(1, 2, 3));
  // Putting the old objects back returns the test's own, which shows that they were the current
  // ones and frees them for deletion.
  EXPECT_EQ(SelectObject(c.dc(), oldBrush), brush);
  EXPECT_EQ(SelectObject(c.dc(), oldPen), pen);
  // A surface DC takes no bitmap.
  std::vector<std::uint32_t> pixels(4);
  HDC surface = platform::win::CreateSurfaceDC({pixels.data(), 2, 2, 2}, {0, 0}, {RECT{0, 0, 2, 2}});
  EXPECT_EQ(SelectObject(surface, c.bitmap()), nullptr);
  DeleteDC(surface);
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST(Objects, StockObjectsAreSharedAndCannotBeDeleted) {
  for (int which : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, GRAY_BRUSH, BLACK_PEN, WHITE_PEN, NULL_PEN, DEFAULT_GUI_FONT,
                    SYSTEM_FONT, ANSI_VAR_FONT}) {
    HGDIOBJ object = GetStockObject(which);
    ASSERT_NE(object, nullptr) << which;
    EXPECT_EQ(GetStockObject(which), object);
    EXPECT_FALSE(DeleteObject(object)) << which;
  }
  // Both names stand for the same stock index, so the handles must match.
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetStockObject(999), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  LOGFONT font{};
  ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), static_cast<int>(sizeof font));
  // A negative height counts the character height without internal leading, here 11 pixels.
  EXPECT_EQ(font.lfHeight, -11);
}

TEST(Objects, LiveCountsReturnToTheirStartAfterDeletes) {
  const DWORD kinds[] = {OBJ_BITMAP, OBJ_REGION, OBJ_BRUSH, OBJ_PEN, OBJ_FONT, OBJ_MEMDC, OBJ_DC};
  // Counts are compared with their starting values, not with zero, so objects that are already
  // alive do not disturb the test.
  std::vector<int> before;
  for (DWORD kind : kinds) before.push_back(platform::LiveGdiObjects(kind));
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  HBRUSH brush = CreateSolidBrush(0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HDC memory = CreateCompatibleDC(nullptr);
  std::vector<std::uint32_t> pixels(1);
  HDC surface = platform::win::CreateSurfaceDC({pixels.data(), 1, 1, 1}, {0, 0}, {});
  // One object was made for each of the seven kinds, so each count is up by exactly one. The
  // memory DC's initial bitmap must not show up in the bitmap count.
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(platform::LiveGdiObjects(kinds[i]), before[i] + 1) << kinds[i];
  }
  SelectObject(memory, font);
  EXPECT_TRUE(DeleteObject(font));  // a selected font goes; the DC falls back to a stock one
  EXPECT_EQ(GetObjectType(GetCurrentObject(memory, OBJ_FONT)), OBJ_FONT);
  for (HGDIOBJ object : std::initializer_list<HGDIOBJ>{bitmap, region, brush, pen}) EXPECT_TRUE(DeleteObject(object));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteDC(surface));
  // Deleting twice is refused, and the closing loop confirms that the count was not lowered a
  // second time.
  EXPECT_FALSE(DeleteDC(surface));
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    EXPECT_EQ(platform::LiveGdiObjects(kinds[i]), before[i]) << kinds[i];
}

TEST(Drawing, EdgesLinesAndFocusRectangles) {
  Canvas c(6, 6);
  c.Fill(RGB(200, 200, 200));
  RECT r{0, 0, 6, 6};
  // BF_ADJUST shrinks the rectangle by the edge's two pixels on each side, from 0..6 to 2..4.
  ASSERT_TRUE(DrawEdge(c.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 4);
  EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255));  // inner highlight
  EXPECT_EQ(c.At(5, 5), RGB(105, 105, 105));  // outer dark shadow
  EXPECT_EQ(c.At(2, 2), RGB(200, 200, 200));  // face untouched
  // Column 4 belongs to the edge just drawn, so its colour is read beforehand instead of assumed.
  const COLORREF endPoint = c.At(4, 3);
  MoveToEx(c.dc(), 0, 3, nullptr);
  LineTo(c.dc(), 4, 3);
  EXPECT_EQ(c.At(0, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.At(4, 3), endPoint);  // a line leaves out its last point
  const COLORREF before = c.At(2, 0);
  RECT focus{2, 0, 5, 3};
  DrawFocusRect(c.dc(), &focus);
  EXPECT_NE(c.At(2, 0), before);
  // The focus rectangle is drawn by XOR, so a second drawing at the same place restores the
  // pixels.
  DrawFocusRect(c.dc(), &focus);
  EXPECT_EQ(c.At(2, 0), before);
}

}  // namespace
