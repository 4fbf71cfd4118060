// GIF pictures through giflib: the first frame only.
//
// The result has the logical screen's size with the frame at its offset, clipped to the screen; a
// screen of 0, smaller than the frame or beyond the size limits gives the frame's own size instead
// (per axis for the first two). The uncovered part and transparent pixels take the background
// colour of the global colour map, or black without one; indices beyond the colour map are black.
// A frame with neither a local nor a global colour map is refused, and so is a picture its data
// cannot fill: a frame larger than its LZW data can code, or, beyond kFreePixels, a screen more
// than 16 times the first frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/decoders/image.h"

namespace platform {

bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding);
bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace platform
