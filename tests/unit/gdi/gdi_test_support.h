// Small helpers for GDI tests: a memory device context over a fresh bitmap, filled and read back
// pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/gdi.h"

namespace gdi_test {

// A memory DC with its own zero-filled bitmap of the given size, released at the end of scope.
class Canvas {
 public:
  Canvas(int width, int height)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void Fill(COLORREF color) {
    BITMAP info{};
    GetObject(bitmap_, sizeof info, &info);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, info.bmWidth, info.bmHeight};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  // Each pixel gets a colour of its own, so that any misplaced copy shows.
  void FillPattern() {
    BITMAP info{};
    GetObject(bitmap_, sizeof info, &info);
    for (int y = 0; y < info.bmHeight; ++y) {
      for (int x = 0; x < info.bmWidth; ++x) SetPixel(dc_, x, y, PatternColor(x, y));
    }
  }
  static COLORREF PatternColor(int x, int y) {
    return RGB(static_cast<BYTE>(x * 7 + 1), static_cast<BYTE>(y * 5 + 2), 99);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace gdi_test
