// What the BMP reader has learnt from a bitmap's header, shared by its row and RLE decoders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/decoders/image.h"

namespace platform::bmp {

inline constexpr std::uint32_t kRgb = 0;
inline constexpr std::uint32_t kRle8 = 1;
inline constexpr std::uint32_t kRle4 = 2;
inline constexpr std::uint32_t kBitFields = 3;

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown says how rows are stored
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  std::array<std::uint32_t, 3> masks{};      // red, green, blue; used for 16 and 32 bits
  std::array<std::uint32_t, 256> palette{};  // BGRX; entries beyond the colour table stay black
  const std::uint8_t* bits = nullptr;
  std::size_t bitsSize = 0;
};

inline std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Bytes per stored row of an uncompressed bitmap: rows are padded to 32 bits.
inline std::uint64_t RowPitch(const Layout& layout) {
  return ((static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
}

// Each writes every pixel of `out`, already sized to the layout; false when the bits do not fit.
bool DecodeRows(const Layout& layout, std::uint32_t* out);
bool DecodeRle(const Layout& layout, std::uint32_t* out);

// Whether the RLE stream's runs and literals can set enough of the bitmap to be believed; refuses
// it otherwise. Walks the stream without decoding it, before anything is allocated.
bool RleCanFill(const Layout& layout, Decoding& decoding);

}  // namespace platform::bmp
