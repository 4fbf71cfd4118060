/*
 * Serialises DibFields into little-endian bytes exactly as given, so inconsistent headers can be
 * built too. MakeDib writes header, masks, palette and bits in that order, and MakeBmpFile sets
 * the file header before that result. The Append helpers grow a vector, while PutU16 and PutU32
 * patch one already built.
 */
#include "tests/unit/picture/bmp_builder.h"

namespace picture_test {
namespace {

void Append16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Append16(out, v & 0xFFFF);
  Append16(out, v >> 16);
}

}  // namespace

// Both `at` and `at + 1` must already lie inside `out`, since indexing does not grow it.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  PutU16(out, at, value & 0xFFFF);
  PutU16(out, at + 2, value >> 16);
}

std::vector<std::uint8_t> MakeDib(const DibFields& fields) {
  std::vector<std::uint8_t> out;
  Append32(out, fields.headerSize);
  if (fields.headerSize == 12) {
    Append16(out, static_cast<std::uint32_t>(fields.width));
    Append16(out, static_cast<std::uint32_t>(fields.height));
    Append16(out, fields.planes);
    Append16(out, fields.bitCount);
  } else {
    Append32(out, static_cast<std::uint32_t>(fields.width));
    // The cast wraps modulo 2^32, so a top-down height of -2 is stored as 0xFFFFFFFE.
    Append32(out, static_cast<std::uint32_t>(fields.height));
    Append16(out, fields.planes);
    Append16(out, fields.bitCount);
    Append32(out, fields.compression);
    Append32(out, fields.imageSize);
    Append32(out, 2835);
    Append32(out, 2835);
    Append32(out, fields.colorsUsed);
    Append32(out, 0);
    for (std::uint32_t mask : fields.masks) Append32(out, mask);
    // The later headers hold the masks inside and go on with colour space fields we leave zero.
    if (fields.headerSize > 40) out.resize(fields.headerSize, 0);
  }
  for (std::uint32_t color : fields.palette) {
    out.push_back(static_cast<std::uint8_t>(color));
    out.push_back(static_cast<std::uint8_t>(color >> 8));
    out.push_back(static_cast<std::uint8_t>(color >> 16));
    // Entries are blue, green, red; only the 12-byte header goes without the fourth byte.
    if (fields.headerSize != 12) out.push_back(0);
  }
  out.insert(out.end(), fields.bits.begin(), fields.bits.end());
  return out;
}

std::vector<std::uint8_t> MakeBmpFile(const DibFields& fields) {
  const std::vector<std::uint8_t> dib = MakeDib(fields);
  std::vector<std::uint8_t> out{'B', 'M'};
  Append32(out, static_cast<std::uint32_t>(14 + dib.size()));
  Append32(out, 0);
  // Everything except the bits precedes them: one 24-bit pixel gives 14 + 44 - 4 = 54.
  Append32(out, static_cast<std::uint32_t>(14 + dib.size() - fields.bits.size()));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

}  // namespace picture_test
