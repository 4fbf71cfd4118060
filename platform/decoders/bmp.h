// Our strict reader of device-independent bitmaps, used for bitmap resources and BMP files.
//
// Accepted: the 12-byte core header and the 40-, 108- and 124-byte info headers; 1, 4 and 8 bits
// with palettes (a colour count of 0 means the full palette), 16 bits (5-5-5 or bit-field masks),
// 24 bits, 32 bits (plain or bit-field masks), RLE8 and RLE4; bottom-up and top-down rows (never
// top-down with RLE). Every size, offset and row pitch is checked against the data.
//
// Choices where bitmaps are ambiguous or broken:
// - A palette index beyond the palette's entries gives black, as if the palette were zero-padded.
// - Pixels an RLE stream skips (delta, end of line, early end of bitmap) keep palette entry 0.
// - RLE pixels beyond a row's right edge are dropped (encoders run on into the row padding), and a
//   delta beyond the top row ends the bitmap; a stream that runs out before its last row without an
//   end-of-bitmap escape is refused.
// - Escapes may leave much of a bitmap to entry 0 (sprites skip their transparent parts), but beyond
//   kFreePixels a stream whose runs and literals set fewer than one pixel in 16 is refused: that is
//   a tiny file claiming a huge picture.
// - The fourth byte of every pixel (alpha in 32-bit bitmaps) is dropped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/decoders/image.h"

namespace platform {

// A BMP file: the 14-byte file header ("BM", the offset of the bits) and the bitmap after it.
bool DecodeBmpFile(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding);
bool DecodeBmpFile(const std::uint8_t* data, std::size_t size, DecodedImage& out);

// A bitmap as stored in a resource: the header, then the colour table, then the bits.
bool DecodeDib(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding);
bool DecodeDib(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace platform
