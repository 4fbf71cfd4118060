/*
 * Makes 32-bit bitmaps whose pixels are one colour, computed from their position, or copied from a
 * list. The latter two start from a section filled with zeros and then write through its pixel
 * pointer, skipping that when it is null.
 */
#include "tests/support/dib.h"

#include <algorithm>

namespace test_support {

BITMAPINFO Dib32Header(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

Dib MakeDib(int width, int height, std::uint32_t colour) {
  // The negated height puts the top row first, so pixel (1, 2) of a 4 wide bitmap is at 2 * 4 + 1
  // = 9.
  const BITMAPINFO info = Dib32Header(width, -height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return {bitmap, nullptr};
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill_n(pixels, static_cast<std::size_t>(width) * height, colour);
  return {bitmap, pixels};
}

Dib MakeDib(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixelAt) {
  const Dib dib = MakeDib(width, height);
  if (!dib.pixels) return dib;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) dib.pixels[static_cast<std::size_t>(y) * width + x] = pixelAt(x, y);
  }
  return dib;
}

HBITMAP MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
  const Dib dib = MakeDib(width, height);
  if (dib.pixels) {
    // A short list leaves the remaining pixels 0, and surplus entries are ignored.
    std::copy_n(pixels.begin(), std::min(pixels.size(), static_cast<std::size_t>(width) * height), dib.pixels);
  }
  return dib.bitmap;
}

}  // namespace test_support
