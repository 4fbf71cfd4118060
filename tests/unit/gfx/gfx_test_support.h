// Bitmaps with known pixels, read back as 0xXXRRGGBB words (memory order blue, green, red, fourth).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win/win.h"

namespace gfx_test {

inline BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 32-bit DIB section holding `pixels`, row by row from the top.
inline HBITMAP MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
  return bitmap;
}

inline std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap) {
  BITMAP description{};
  if (!GetObject(bitmap, sizeof(description), &description)) return {};
  BITMAPINFO info = TopDown32(description.bmWidth, description.bmHeight);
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
