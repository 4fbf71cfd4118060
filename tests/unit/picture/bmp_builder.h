// Builds device-independent bitmaps byte by byte, in resource form or as BMP files.
#pragma once

#include <cstdint>
#include <vector>

namespace picture_test {

struct DibFields {
  std::uint32_t headerSize = 40;  // 12, 40, 108 or 124
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t imageSize = 0;
  std::vector<std::uint32_t> palette = {};  // 0x00RRGGBB, written as the header's entry size needs
  std::vector<std::uint32_t> masks = {};    // red, green, blue: after a 40-byte header, inside larger ones
  std::vector<std::uint8_t> bits = {};
};

std::vector<std::uint8_t> MakeDib(const DibFields& fields);
// A 14-byte file header before MakeDib's bytes, its offset of the bits pointing at `bits`.
std::vector<std::uint8_t> MakeBmpFile(const DibFields& fields);

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value);
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value);

}  // namespace picture_test
