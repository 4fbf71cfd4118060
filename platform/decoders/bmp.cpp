/*
 * Turns an uncompressed or run-length encoded bitmap held in memory into a DecodedImage, in two
 * steps that share one Layout. ParseLayout checks the header, masks, colour table and data size
 * and fills the Layout; DecodeLayout then allocates the pixels and hands them to the row or RLE
 * decoder. The order matters, because the second step relies on the limits the first has checked.
 * The file and resource entry points differ only in where the header starts and how the bits are
 * found. A refusal is recorded in the caller's Decoding and returned as false.
 */
#include "platform/decoders/bmp.h"

#include <bit>
#include <optional>
#include <string>

#include "platform/decoders/bmp_layout.h"

namespace platform {
namespace {

using bmp::Layout;
using bmp::ReadU16;
using bmp::ReadU32;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;

// The 12-byte core header is absent here because ParseLayout handles it separately: its width and
// height are 16-bit and its colour entries take three bytes.
bool KnownInfoHeaderSize(std::uint32_t size) {
  return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool DepthFitsCompression(int bitCount, std::uint32_t compression) {
  switch (compression) {
    case bmp::kRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case bmp::kRle8:
      return bitCount == 8;
    case bmp::kRle4:
      return bitCount == 4;
    case bmp::kBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;
  }
}

// A usable mask is non-empty, one run of set bits, within the pixel, and shares no bit with the
// others: anything else would give meaningless colours.
bool MasksValid(const std::array<std::uint32_t, 3>& masks, int bitCount) {
  // Computed in 64 bits because a 32-bit pixel needs a shift by 32, which would be undefined on a
  // 32-bit value.
  const std::uint64_t pixelBits = (std::uint64_t{1} << bitCount) - 1;
  std::uint32_t seen = 0;
  for (std::uint32_t mask : masks) {
    if (mask == 0 || mask > pixelBits || (seen & mask) != 0) return false;
    // With the trailing zeros gone, a single run is one less than a power of two, so adding 1
    // shares no bit with it. 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0; a split mask such as 0x5
    // gives 5 & 6 = 4 and is refused.
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    if ((shifted & (shifted + 1)) != 0) return false;
    seen |= mask;
  }
  return true;
}

// Reads the header at `dibOffset` and its colour table. `fileBitsOffset` is the file header's
// offset of the bits; without it (a resource) the bits follow the colour table.
bool ParseLayout(const std::uint8_t* data, std::size_t size, std::size_t dibOffset,
                 std::optional<std::uint32_t> fileBitsOffset, Layout& layout, Decoding& decoding) {
  // The first test keeps the subtraction from wrapping; the second guarantees the four bytes of
  // the header size read below.
  if (dibOffset > size || size - dibOffset < 4) return decoding.Refuse("BMP header cut short");
  const std::uint8_t* dib = data + dibOffset;
  const std::size_t available = size - dibOffset;
  const std::uint32_t headerSize = ReadU32(dib);

  std::uint32_t colorsUsed = 0;
  std::uint32_t imageSize = 0;
  std::size_t entrySize = 4;
  std::size_t tableStart = headerSize;
  if (headerSize == kCoreHeaderSize) {
    if (available < kCoreHeaderSize || ReadU16(dib + 8) != 1) return decoding.Refuse("damaged BMP header");
    layout.width = ReadU16(dib + 4);
    layout.height = ReadU16(dib + 6);
    layout.bitCount = ReadU16(dib + 10);
    layout.compression = bmp::kRgb;
    entrySize = 3;
    // DepthFitsCompression would let these depths through as plain RGB, so the core header has to
    // exclude them itself.
    if (layout.bitCount == 16 || layout.bitCount == 32) return decoding.Refuse("damaged BMP header");
  } else if (KnownInfoHeaderSize(headerSize)) {
    if (available < headerSize || ReadU16(dib + 12) != 1) return decoding.Refuse("damaged BMP header");
    layout.width = static_cast<std::int32_t>(ReadU32(dib + 4));
    // Widened to 64 bits before the sign is dropped, so that even -2147483648 can be negated
    // without overflow.
    const std::int64_t height = static_cast<std::int32_t>(ReadU32(dib + 8));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bitCount = ReadU16(dib + 14);
    layout.compression = ReadU32(dib + 16);
    imageSize = ReadU32(dib + 20);
    colorsUsed = ReadU32(dib + 32);
    if (layout.compression == bmp::kBitFields) {
      // The plain info header keeps its masks just after it; the later headers hold them inside.
      if (headerSize == kInfoHeaderSize) {
        if (available < kInfoHeaderSize + 12) return decoding.Refuse("BMP colour masks cut short");
        tableStart = kInfoHeaderSize + 12;
      }
      layout.masks = {ReadU32(dib + 40), ReadU32(dib + 44), ReadU32(dib + 48)};
    }
  } else {
    return decoding.Refuse("a BMP header of " + std::to_string(headerSize) + " bytes, which we do not read");
  }

  // The shift by bitCount and the palette's 256 entries depend on this check: from here on a depth
  // of 8 or less is 1, 4 or 8.
  if (!DepthFitsCompression(layout.bitCount, layout.compression)) {
    return decoding.Refuse("a BMP of " + std::to_string(layout.bitCount) + " bits with compression " +
                           std::to_string(layout.compression) + ", which we do not read");
  }
  const bool compressed = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
  if (layout.topDown && compressed) return decoding.Refuse("a top-down RLE BMP");
  if (!decoding.AcceptSize(layout.width, layout.height)) return false;
  // Plain 16- and 32-bit pixels get fixed masks here, so DecodeRows can treat them just like
  // bit-field ones.
  if (layout.compression == bmp::kRgb && layout.bitCount == 16) layout.masks = {0x7C00, 0x03E0, 0x001F};
  if (layout.compression == bmp::kRgb && layout.bitCount == 32) layout.masks = {0xFF0000, 0xFF00, 0xFF};
  if (layout.compression == bmp::kBitFields && !MasksValid(layout.masks, layout.bitCount)) {
    return decoding.Refuse("unusable BMP colour masks");
  }

  // Above 8 bits a colour table may still be present; its entries are counted only to find where
  // the bits start, and are never loaded.
  std::uint64_t entries = colorsUsed;
  if (layout.bitCount <= 8) {
    const std::uint32_t fullPalette = 1u << layout.bitCount;
    if (colorsUsed > fullPalette) return decoding.Refuse("more BMP colours than its depth holds");
    if (colorsUsed == 0) entries = fullPalette;
  }
  const std::uint64_t tableEnd = tableStart + entries * entrySize;

  std::uint64_t bitsStart = 0;
  std::uint64_t readableEntries = entries;
  if (fileBitsOffset) {
    // Some writers store a shorter colour table than the header promises; the file header's
    // offset is the authority, and the missing entries stay black.
    bitsStart = *fileBitsOffset;
    // The lower bound also keeps the subtraction on the next line from wrapping.
    if (bitsStart < dibOffset + tableStart || bitsStart > size) return decoding.Refuse("BMP bits outside the file");
    // For a file with a 40-byte header, no separate masks and bits at offset 118, the room is (118
    // - 14 - 40) / 4 = 16 entries, even if the header promises 256.
    const std::uint64_t tableRoom = (bitsStart - dibOffset - tableStart) / entrySize;
    if (tableRoom < readableEntries) readableEntries = tableRoom;
  } else {
    if (tableEnd > available) return decoding.Refuse("BMP colour table cut short");
    bitsStart = dibOffset + tableEnd;
  }
  if (layout.bitCount <= 8) {
    const std::uint8_t* entry = dib + tableStart;
    for (std::uint64_t i = 0; i < readableEntries; ++i, entry += entrySize) {
      // Entries are stored blue, green, red, so the bytes 10 20 30 (hex) become 0x302010. The
      // fourth byte of a 4-byte entry is skipped by the step of entrySize.
      layout.palette[i] = entry[0] | (entry[1] << 8) | (static_cast<std::uint32_t>(entry[2]) << 16);
    }
  }

  layout.bits = data + bitsStart;
  layout.bitsSize = size - bitsStart;
  // Checked here already so that a short file never makes us allocate its claimed size.
  if (compressed) {
    if (imageSize > layout.bitsSize) return decoding.Refuse("BMP image size beyond the file");
    // A stated size narrows the stream so that bytes after it are not read as codes; 0 leaves
    // everything up to the end of the data.
    if (imageSize != 0) layout.bitsSize = imageSize;
    return bmp::RleCanFill(layout, decoding);
  }
  // Rows count with their padding: 3 pixels of 24 bits are 9 bytes but take 12, so two such rows
  // need 24 bytes.
  if (bmp::RowPitch(layout) * static_cast<std::uint64_t>(layout.height) > layout.bitsSize) {
    return decoding.RefuseImplausible(layout.width, layout.height, layout.bitsSize);
  }
  return true;
}

bool DecodeLayout(const Layout& layout, DecodedImage& out, Decoding& decoding) {
  DecodedImage image;
  const bool compressed = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
  // RLE may skip pixels, so the image starts out filled with palette entry 0; DecodeRows
  // overwrites every pixel, so there the fill does not matter.
  if (!AllocateImage(image, layout.width, layout.height, compressed ? layout.palette[0] : 0, decoding)) return false;
  const bool decoded =
      compressed ? bmp::DecodeRle(layout, image.pixels.data()) : bmp::DecodeRows(layout, image.pixels.data());
  if (!decoded) return decoding.Refuse("BMP data ends before its last row");
  // Moved only after full success, so a refused bitmap leaves the caller's image as it was.
  out = std::move(image);
  return true;
}

}  // namespace

bool DecodeBmpFile(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding) {
  if (data == nullptr || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') {
    return decoding.Refuse("not a BMP file");
  }
  Layout layout;
  // The offset of the bits sits in bytes 10 to 13, which the size check above has covered.
  if (!ParseLayout(data, size, kFileHeaderSize, ReadU32(data + 10), layout, decoding)) return false;
  return DecodeLayout(layout, out, decoding);
}

bool DecodeDib(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding) {
  if (data == nullptr) return decoding.Refuse("no bitmap");
  Layout layout;
  if (!ParseLayout(data, size, 0, std::nullopt, layout, decoding)) return false;
  return DecodeLayout(layout, out, decoding);
}

// For callers that need only success or failure: the reason for a refusal is dropped with the
// local Decoding.
bool DecodeBmpFile(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  Decoding decoding;
  return DecodeBmpFile(data, size, out, decoding);
}

bool DecodeDib(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  Decoding decoding;
  return DecodeDib(data, size, out, decoding);
}

}  // namespace platform
