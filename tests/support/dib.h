// 32-bit DIB sections with known pixels. Pixels are 0x00RRGGBB words (memory order blue, green,
// red, fourth), row by row from the top.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/gdi.h"

namespace test_support {

// The header of an uncompressed 32-bit DIB; `height` is signed as in BITMAPINFOHEADER: negative
// for rows from the top, positive for rows from the bottom.
BITMAPINFO Dib32Header(int width, int height);

// A section and its pixels; `pixels` is null when the section could not be made. The caller owns
// the bitmap.
struct Dib {
  HBITMAP bitmap = nullptr;
  std::uint32_t* pixels = nullptr;
};

Dib MakeDib(int width, int height, std::uint32_t colour = 0);
Dib MakeDib(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixelAt);
// For tests that only hand the bitmap on.
HBITMAP MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace test_support
