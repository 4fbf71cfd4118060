#include "platform/decoders/image.h"

#include <new>

namespace platform {

bool AllocateImage(DecodedImage& image, std::int64_t width, std::int64_t height, std::uint32_t fill) {
  if (!ImageSizeAllowed(width, height)) return false;
  try {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), fill);
    image.pixels = std::move(pixels);
  } catch (const std::bad_alloc&) {
    return false;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  return true;
}

}  // namespace platform
