// Run-length encoded bitmaps (RLE8 and RLE4): runs, literal runs, and the end-of-line, delta and
// end-of-bitmap escapes. Rows are stored bottom-up. Encoders commonly run on into the row's padding,
// so pixels beyond the right edge are dropped, and a delta beyond the top row ends the bitmap.
#include "platform/decoders/bmp_layout.h"

namespace platform::bmp {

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
