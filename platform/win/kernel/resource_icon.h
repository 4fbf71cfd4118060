// The object behind HICON: one image of an icon group, for drawing and for native window icons.
// Private to the window system.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/types.h"

struct HICON__ {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // BGRX, rows top-down
  std::vector<std::uint8_t> opaque;   // 1 where the icon covers, 0 where the background shows
  std::vector<std::uint8_t> alpha;    // 0 to 255 for each pixel (from the 32-bit image or the mask)
  // Every image of the group it was loaded from, itself included, for the desktop's window icons.
  std::vector<HICON__> family;
};

namespace platform::win {

// The image of an icon resource (a DIB of twice the image's height: colours, then the 1-bit mask);
// false for data that is not one.
bool DecodeIconImage(const BYTE* data, std::size_t size, HICON__& out);

}  // namespace platform::win
