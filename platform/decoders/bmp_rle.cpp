// Run-length encoded bitmaps (RLE8 and RLE4): runs, literal runs, and the end-of-line, delta and
// end-of-bitmap escapes. Rows are stored bottom-up. Encoders commonly run on into the row's padding,
// so pixels beyond the right edge are dropped, and a delta beyond the top row ends the bitmap.
#include <algorithm>
#include <string>

#include "platform/decoders/bmp_layout.h"

namespace platform::bmp {
namespace {

// Beyond kFreePixels, the runs and literals must set at least one pixel in this many.
constexpr std::int64_t kMostPixelsPerSetOne = 16;

}  // namespace

bool RleCanFill(const Layout& layout, Decoding& decoding) {
  const std::int64_t pixels = layout.width * layout.height;
  if (pixels <= kFreePixels) return true;
  const bool fourBit = layout.compression == kRle4;
  const std::uint8_t* p = layout.bits;
  const std::uint8_t* const end = layout.bits + layout.bitsSize;
  std::int64_t set = 0;
  while (end - p >= 2 && set * kMostPixelsPerSetOne < pixels) {
    const std::uint8_t count = p[0];
    const std::uint8_t value = p[1];
    p += 2;
    if (count > 0) {
      set += count;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      p += std::min<std::ptrdiff_t>(2, end - p);
    } else if (value > 2) {
      const std::int64_t bytes = fourBit ? (value + 1) / 2 : value;
      set += value;
      p += std::min<std::ptrdiff_t>(bytes + (bytes & 1), end - p);
    }
  }
  if (set * kMostPixelsPerSetOne >= pixels) return true;
  return decoding.Refuse("claims " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                         " pixels but its RLE data sets only " + std::to_string(set));
}

bool DecodeRle(const Layout& layout, std::uint32_t* out) {
  const bool fourBit = layout.compression == kRle4;
  const std::uint8_t* p = layout.bits;
  const std::uint8_t* const end = layout.bits + layout.bitsSize;
  const std::int64_t width = layout.width;
  const std::int64_t height = layout.height;
  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row

  auto put = [&](std::uint32_t index) {
    if (x < width) out[(height - 1 - y) * width + x] = layout.palette[index];
    ++x;
  };

  while (y < height) {
    if (end - p < 2) return false;
    const std::uint8_t count = p[0];
    const std::uint8_t value = p[1];
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(fourBit ? ((i & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++y;
        break;
      case 1:
        return true;
      case 2:
        if (end - p < 2) return false;
        x += p[0];
        y += p[1];
        p += 2;
        break;
      default: {
        const std::int64_t bytes = fourBit ? (value + 1) / 2 : value;
        const std::int64_t padded = bytes + (bytes & 1);
        if (end - p < padded) return false;
        for (int i = 0; i < value; ++i) put(fourBit ? ((i & 1) ? p[i / 2] & 0xF : p[i / 2] >> 4) : p[i]);
        p += padded;
        break;
      }
    }
  }
  return true;
}

}  // namespace platform::bmp
