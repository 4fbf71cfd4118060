// Any picture we read, told apart by its first bytes: BMP ("BM"), JPEG (FF D8 FF), GIF ("GIF8").
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/decoders/image.h"

namespace platform {

bool DecodeAnyPicture(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding);
bool DecodeAnyPicture(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace platform
