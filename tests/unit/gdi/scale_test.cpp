// Drawing at a device scale: bitmaps compatible with a scaled DC hold S x S device pixels per
// pixel, transfers between scales are nearest neighbour, and text is inked at S times its size
// where the layout in system pixels puts it.
#include <cstring>
#include <vector>

#include "platform/win/backend/backend.h"
#include "platform/win/gdi/gdi_internal.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

using gdi_test::Canvas;

// Device scale 2 for the test's lifetime; new DCs made compatible with none follow it.
class AtScale2 : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDeviceScaleValue(2); }
  void TearDown() override { platform::SetDeviceScaleValue(1); }

  // A 1x DIB section with a DC of its own.
  struct Dib {
    Dib(int width, int height) : dc(CreateCompatibleDC(nullptr)) {
      BITMAPINFO info{};
      info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      previous = SelectObject(dc, bitmap);
    }
    ~Dib() {
      SelectObject(dc, previous);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
  };

  static const platform::win::PixelView& Device(HBITMAP bitmap) { return platform::win::LookupBitmap(bitmap)->view; }
  static COLORREF DeviceAt(HBITMAP bitmap, int x, int y) {
    return platform::win::ColorFromPixel(Device(bitmap).Row(y)[x]);
  }
};

TEST_F(AtScale2, CompatibleBitmapsHoldDevicePixelsAndDibSectionsDoNot) {
  Canvas scaled(5, 3);
  Dib dib(5, 3);
  EXPECT_EQ(Device(scaled.bitmap()).scale, 2);
  EXPECT_EQ(Device(dib.bitmap).scale, 1);
  BITMAP info{};
  GetObject(scaled.bitmap(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 3);
  // A DC made compatible with a 1x DIB's DC makes 1x bitmaps; one made like the scaled canvas, 2x.
  HDC likeDib = CreateCompatibleDC(dib.dc);
  HDC likeScaled = CreateCompatibleDC(scaled.dc());
  HBITMAP fromDib = CreateCompatibleBitmap(likeDib, 2, 2);
  HBITMAP fromScaled = CreateCompatibleBitmap(likeScaled, 2, 2);
  EXPECT_EQ(Device(fromDib).scale, 1);
  EXPECT_EQ(Device(fromScaled).scale, 2);
  DeleteObject(fromDib);
  DeleteObject(fromScaled);
  DeleteDC(likeDib);
  DeleteDC(likeScaled);
}

TEST_F(AtScale2, BlitsBetweenScalesRepeatOrSamplePixelsExactly) {
  Dib art(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) SetPixel(art.dc, x, y, Canvas::PatternColor(x, y));
  }
  Canvas scaled(6, 4);
  ASSERT_TRUE(BitBlt(scaled.dc(), 1, 0, 5, 4, art.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 8; ++y) {
    for (int x = 2; x < 12; ++x) EXPECT_EQ(DeviceAt(scaled.bitmap(), x, y), Canvas::PatternColor(x / 2 - 1, y / 2));
  }
  Dib back(6, 4);
  ASSERT_TRUE(BitBlt(back.dc, 0, 0, 6, 4, scaled.dc(), 0, 0, SRCCOPY));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(GetPixel(back.dc, x, 2), Canvas::PatternColor(x - 1, 2));

  std::vector<std::uint32_t> rows(6 * 4);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ASSERT_EQ(GetDIBits(scaled.dc(), scaled.bitmap(), 0, 4, rows.data(), &info, DIB_RGB_COLORS), 4);
  EXPECT_EQ(platform::win::ColorFromPixel(rows[3 * 6 + 4]), Canvas::PatternColor(3, 3));
}

TEST_F(AtScale2, StretchesAreTheOneTimesResultInBlocks) {
  Dib art(7, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) SetPixel(art.dc, x, y, Canvas::PatternColor(x, y));
  }
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{4, 2}, Case{11, 5}, Case{-5, 3}}) {
    Dib once(12, 6);
    Canvas scaled(12, 6);
    ASSERT_TRUE(StretchBlt(once.dc, c.width < 0 ? 6 : 0, 0, c.width, c.height, art.dc, 0, 0, 7, 3, SRCCOPY));
    ASSERT_TRUE(StretchBlt(scaled.dc(), c.width < 0 ? 6 : 0, 0, c.width, c.height, art.dc, 0, 0, 7, 3, SRCCOPY));
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 24; ++x) {
        EXPECT_EQ(DeviceAt(scaled.bitmap(), x, y), GetPixel(once.dc, x / 2, y / 2)) << c.width << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(AtScale2, TextIsInkedAtTwiceItsSizeWhereTheLayoutPutsIt) {
  LOGFONT font{};
  font.lfHeight = -11;
  std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
  HFONT handle = CreateFontIndirect(&font);
  Dib once(40, 16);
  Canvas scaled(40, 16);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  const RECT all{0, 0, 40, 16};
  RECT clip{3, 0, 30, 16};
  for (HDC dc : {once.dc, scaled.dc()}) {
    FillRect(dc, &all, white);
    SelectObject(dc, handle);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(ExtTextOut(dc, 2, 1, ETO_CLIPPED, &clip, "Wag", 3, nullptr));
  }
  SIZE extent{};
  GetTextExtentPoint32(scaled.dc(), "Wag", 3, &extent);
  int inked = 0, finer = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 40; ++x) {
      const COLORREF topLeft = DeviceAt(scaled.bitmap(), 2 * x, 2 * y);
      bool uniform = true;
      for (int d = 1; d < 4; ++d) uniform &= DeviceAt(scaled.bitmap(), 2 * x + d % 2, 2 * y + d / 2) == topLeft;
      const bool ink = !uniform || topLeft != RGB(255, 255, 255);
      finer += uniform ? 0 : 1;
      inked += ink ? 1 : 0;
      const bool inCell =
          x >= clip.left && x < std::min<LONG>(clip.right, 2 + extent.cx) && y >= 0 && y < 1 + extent.cy;
      if (!inCell) {
        EXPECT_FALSE(ink) << x << "," << y;
        EXPECT_EQ(GetPixel(once.dc, x, y), RGB(255, 255, 255)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inked, 10);
  // Drawn at twice the size, not as doubled pixels: many blocks hold more than one shade.
  EXPECT_GT(finer, inked / 3);
  // And as large as the 1x text doubled, give or take the hinting of a pixel.
  RECT onceInk{40, 16, 0, 0}, scaledInk{80, 32, 0, 0};
  const auto grow = [](RECT& box, int x, int y) {
    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
           std::max<LONG>(box.bottom, y + 1)};
  };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (DeviceAt(scaled.bitmap(), x, y) != RGB(255, 255, 255)) grow(scaledInk, x, y);
      if (GetPixel(once.dc, x / 2, y / 2) != RGB(255, 255, 255)) grow(onceInk, x, y);
    }
  }
  EXPECT_NEAR(scaledInk.right - scaledInk.left, onceInk.right - onceInk.left, 4);
  EXPECT_NEAR(scaledInk.bottom - scaledInk.top, onceInk.bottom - onceInk.top, 4);
  EXPECT_NEAR(scaledInk.left, onceInk.left, 2);
  SelectObject(scaled.dc(), GetStockObject(SYSTEM_FONT));
  SelectObject(once.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(handle);
  DeleteObject(white);
}

}  // namespace
