// Uncompressed bitmap rows: palette indices, packed 16- and 32-bit pixels, and 24-bit triples.
#include <bit>

#include "platform/decoders/bmp_layout.h"

namespace platform::bmp {
namespace {

// One colour channel of a packed pixel, widened to 8 bits so that its maximum becomes 255.
struct Channel {
  // Must stay declared before maximum: members are initialised in declaration order, and maximum
  // is computed from shift.
  int shift = 0;
  std::uint32_t maximum = 0;
  std::uint32_t mask = 0;

  explicit Channel(std::uint32_t m) : shift(std::countr_zero(m)), maximum(m >> shift), mask(m) {}

  // Wide channels keep their top 8 bits: a 10-bit 1023 is shifted by 2 to 255. Narrower ones are
  // scaled with rounding: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
  std::uint32_t Read(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    if (maximum >= 255) return value >> (std::bit_width(maximum) - 8);
    return (value * 255 + maximum / 2) / maximum;
  }
};

}  // namespace

bool DecodeRows(const Layout& layout, std::uint32_t* out) {
  const std::uint64_t pitch = RowPitch(layout);
  if (pitch * static_cast<std::uint64_t>(layout.height) > layout.bitsSize) return false;

  const Channel red(layout.masks[0] ? layout.masks[0] : 1);
  const Channel green(layout.masks[1] ? layout.masks[1] : 1);
  const Channel blue(layout.masks[2] ? layout.masks[2] : 1);
  const std::int64_t width = layout.width;
  for (std::int64_t row = 0; row < layout.height; ++row) {
    const std::uint8_t* src = layout.bits + row * pitch;
    std::uint32_t* dst = out + (layout.topDown ? row : layout.height - 1 - row) * width;
    switch (layout.bitCount) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        for (std::int64_t x = 0; x < width; ++x) dst[x] = layout.palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        // The high half of a byte comes first: x = 5 reads the low half of byte 2.
        for (std::int64_t x = 0; x < width; ++x) dst[x] = layout.palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
      case 8:
        for (std::int64_t x = 0; x < width; ++x) dst[x] = layout.palette[src[x]];
        break;
      case 24:
        for (std::int64_t x = 0; x < width; ++x, src += 3) {
          dst[x] = src[0] | (src[1] << 8) | (static_cast<std::uint32_t>(src[2]) << 16);
        }
        break;
      case 16:
      case 32:
        for (std::int64_t x = 0; x < width; ++x) {
          const std::uint32_t pixel = layout.bitCount == 16 ? ReadU16(src + 2 * x) : ReadU32(src + 4 * x);
          dst[x] = blue.Read(pixel) | (green.Read(pixel) << 8) | (red.Read(pixel) << 16);
        }
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace platform::bmp
