// Every picture decoder on arbitrary bytes: the file forms through the format detection, and the
// same bytes as a bitmap resource. A decoded image must match its own size.
#include <cstdlib>

#include "platform/decoders/bmp.h"
#include "platform/decoders/picture.h"

namespace {

void CheckConsistent(const platform::DecodedImage& image) {
  if (!platform::ImageSizeAllowed(image.width, image.height) ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    std::abort();
  }
  for (std::uint32_t pixel : image.pixels) {
    if ((pixel >> 24) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::DecodedImage picture;
  if (platform::DecodeAnyPicture(data, size, picture)) CheckConsistent(picture);
  platform::DecodedImage resource;
  if (platform::DecodeDib(data, size, resource)) CheckConsistent(resource);
  return 0;
}
