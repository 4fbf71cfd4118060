// GIF pictures through giflib: the first frame only.
//
// The result has the frame's own size (not the logical screen's); transparent pixels take the
// background colour of the global colour map, or black without one; indices beyond the colour map
// are black. A frame with neither a local nor a global colour map is refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/picture/decode/image.h"

namespace platform {

bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace platform
