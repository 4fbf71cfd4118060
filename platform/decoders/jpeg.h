// JPEG pictures (baseline and progressive; greyscale, colour and CMYK) through libjpeg-turbo.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/decoders/image.h"

namespace platform {

// Decodes from memory only; false for anything the library rejects, whose size is not accepted, or
// whose data is far too small for its size (for every coding, see jpeg.cpp).
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace platform
