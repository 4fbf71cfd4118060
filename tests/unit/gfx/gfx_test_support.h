// Bitmaps read back as 0xXXRRGGBB words (memory order blue, green, red, fourth).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/win.h"
#include "tests/support/dib.h"

namespace gfx_test {

inline std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
  BITMAP description{};
  if (!GetObject(bitmap, sizeof(description), &description)) return {};
  BITMAPINFO info = test_support::Dib32Header(description.bmWidth, -description.bmHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(description.bmWidth) * description.bmHeight);
  GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(description.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// Colour bytes only: the fourth byte of a 32-bit pixel carries nothing.
inline std::vector<std::uint32_t> ColoursOf(HBITMAP bitmap) {
  std::vector<std::uint32_t> pixels = PixelsOf(bitmap);
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  return pixels;
}

}  // namespace gfx_test
