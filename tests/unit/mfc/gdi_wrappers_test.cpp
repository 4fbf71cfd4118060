/*
 * Checks the wrappers around bitmaps, fonts, regions and device contexts, above all who owns a
 * handle and when it is deleted. Counts of live bitmaps are compared with a baseline taken at the
 * start of a test. The painting tests create a visible window, pump messages and read the pixels
 * that reached the backend's native window.
 */
#include "platform/win/testing.h"
#include "window_fixture.h"

namespace mfc_test {
namespace {

using GdiWrappersTest = WindowTest;

TEST_F(GdiWrappersTest, ABitmapObjectOwnsExactlyOneHandle) {
  int before = platform::LiveGdiObjects(OBJ_BITMAP);
  {
    CBitmap bitmap;
    EXPECT_EQ(CSize(0, 0), bitmap.GetBitmapSize());
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 7, 5));
    EXPECT_EQ(CSize(7, 5), bitmap.GetBitmapSize());
    BITMAP info{};
    EXPECT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(7, info.bmWidth);
    // Attaching another handle deletes the one held before.
    ASSERT_TRUE(bitmap.Attach(reinterpret_cast<HGDIOBJ>(::CreateCompatibleBitmap(nullptr, 2, 3))));
    EXPECT_EQ(before + 1, platform::LiveGdiObjects(OBJ_BITMAP));
    EXPECT_EQ(CSize(2, 3), bitmap.GetBitmapSize());
    // Detach passes ownership to the caller: the wrapper is left empty, its DeleteObject has
    // nothing to delete, and the raw handle must be deleted separately.
    HGDIOBJ handle = bitmap.Detach();
    EXPECT_EQ(nullptr, bitmap.m_hObject);
    EXPECT_FALSE(bitmap.DeleteObject());
    ::DeleteObject(handle);
    // Left to the destructor on purpose of the count below, which must be back at the baseline.
    EXPECT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
  }
  EXPECT_EQ(before, platform::LiveGdiObjects(OBJ_BITMAP));
}

TEST_F(GdiWrappersTest, SelectObjectHandsBackThePreviousObjectAsATemporary) {
  int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, 4, 4));
  CBitmap* previous = memory.SelectObject(&bitmap);
  ASSERT_NE(nullptr, previous);
  EXPECT_NE(bitmap.m_hObject, previous->m_hObject);
  // Right and bottom edges are excluded, so the rectangle covers pixels 1 and 2 in both
  // directions: (1, 2) is filled and (0, 0) stays black.
  memory.FillSolidRect(CRect(1, 1, 3, 3), RGB(10, 20, 30));
  EXPECT_EQ(RGB(10, 20, 30), memory.GetPixel(1, 2));
  EXPECT_EQ(RGB(0, 0, 0), memory.GetPixel(0, 0));
  // Puts the old bitmap back before ours is destroyed. Both returned pointers are temporaries and
  // must not be used after DeleteTemporaries.
  CBitmap* ours = memory.SelectObject(previous);
  ASSERT_NE(nullptr, ours);
  EXPECT_EQ(bitmap.m_hObject, ours->m_hObject);
  // Temporaries never delete what they wrap.
  mfc::DeleteTemporaries(-1);
  EXPECT_EQ(CSize(4, 4), bitmap.GetBitmapSize());
  EXPECT_EQ(bitmapsBefore + 1, platform::LiveGdiObjects(OBJ_BITMAP));
}

TEST_F(GdiWrappersTest, FontsFromPointsAndLogFonts) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  LOGFONT logFont{};
  ASSERT_NE(0, font.GetLogFont(&logFont));
  // The size is in tenths of a point: 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
  // The minus sign marks a character height rather than a cell height.
  EXPECT_EQ(-12, logFont.lfHeight);
  EXPECT_STREQ("Arial", logFont.lfFaceName);
  logFont.lfWeight = FW_BOLD;
  CFont copy;
  ASSERT_TRUE(copy.CreateFontIndirect(&logFont));
  LOGFONT back{};
  copy.GetLogFont(&back);
  EXPECT_EQ(FW_BOLD, back.lfWeight);
}

TEST_F(GdiWrappersTest, RegionsCombine) {
  CRgn a, b;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(20, 0, 30, 10));
  // The region is both target and source. The squares leave a gap from x = 10 to 20, so the union
  // is no single rectangle, and (15, 5) is outside it though inside its bounding box.
  EXPECT_EQ(COMPLEXREGION, a.CombineRgn(&a, &b, RGN_OR));
  EXPECT_TRUE(a.PtInRegion(25, 5));
  EXPECT_FALSE(a.PtInRegion(15, 5));
  CRect box;
  a.GetRgnBox(&box);
  EXPECT_EQ(CRect(0, 0, 30, 10), box);
}

class PaintedWindow : public CWnd {
 public:
  int paints = 0;

 protected:
  // CPaintDC validates the window. Without it the area would stay invalid, and the second pump in
  // the test would paint again.
  void OnPaint() {
    ++paints;
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(200, 0, 0));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWindow, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(GdiWrappersTest, APaintDCValidatesAndItsDrawingReachesTheScreen) {
  PaintedWindow window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "painted", WS_POPUP | WS_VISIBLE, 0, 0, 8, 6, nullptr, nullptr));
  platform::PumpPending();
  EXPECT_EQ(1, window.paints);
  platform::PumpPending();
  EXPECT_EQ(1, window.paints);
  const auto* native = backend_->NativeWindow(backend_->NativeWindows().front());
  ASSERT_NE(nullptr, native);
  ASSERT_EQ(8, native->presentedWidth);
  // RGB keeps red in its low byte, but the presented pixel has it in bits 16 to 23, so 200 becomes
  // 0x00C80000. Index 5 * 8 + 7 is the bottom right pixel, and the mask drops the top byte.
  EXPECT_EQ(0x00C80000u, native->presented[5 * 8 + 7] & 0x00FFFFFFu);
}

TEST_F(GdiWrappersTest, AClientDCDrawsOutsidePainting) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "client", WS_POPUP | WS_VISIBLE, 0, 0, 4, 4, nullptr, nullptr));
  platform::PumpPending();
  {
    // The inner scope releases the DC before the next pump, after which the pixel is looked for in
    // the native window.
    CClientDC dc(&window);
    ASSERT_NE(nullptr, dc.GetSafeHdc());
    dc.SetPixel(2, 1, RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(2, 1));
  }
  platform::PumpPending();
  const auto* native = backend_->NativeWindow(backend_->NativeWindows().front());
  ASSERT_NE(nullptr, native);
  // Row 1, column 2 at a width of 4 is index 6, and blue sits in the low byte.
  EXPECT_EQ(0x000000FFu, native->presented[1 * 4 + 2] & 0x00FFFFFFu);
}

}  // namespace
}  // namespace mfc_test
