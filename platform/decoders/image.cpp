/*
 * Keeps decoded pictures within their size limits and turns a refusal into text for the caller.
 * AllocateImage tests the fixed limits, then the caller's allowance, and only then asks for
 * memory. Each failed step goes through Refuse, which stores the reason in the shared Decoding and
 * returns the false that travels back up.
 */
#include "platform/decoders/image.h"

#include <new>

namespace platform {
namespace {

std::string Size(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

bool Decoding::Refuse(std::string why) {
  failure = std::move(why);
  return false;
}

bool Decoding::AcceptSize(std::int64_t width, std::int64_t height) {
  if (!ImageSizeAllowed(width, height)) {
    return Refuse("claims " + Size(width, height) + ", beyond the limits (" + std::to_string(kMaxImageSide) +
                  " a side, " + std::to_string(kMaxImagePixels) + " in all)");
  }
  return true;
}

bool Decoding::AcceptAllowance(std::int64_t width, std::int64_t height) {
  // The product cannot overflow once AcceptSize has passed: two sides of at most 16384 stay far
  // inside 64 bits.
  if (width * height <= allowance) return true;
  return Refuse("claims " + Size(width, height) + ", more than the " + std::to_string(allowance) + " still allowed");
}

bool Decoding::RefuseImplausible(std::int64_t width, std::int64_t height, std::size_t bytes) {
  return Refuse("claims " + Size(width, height) + " but holds " + std::to_string(bytes) + " bytes");
}

bool AllocateImage(DecodedImage& image, std::int64_t width, std::int64_t height, std::uint32_t fill,
                   Decoding& decoding) {
  if (!decoding.AcceptSize(width, height) || !decoding.AcceptAllowance(width, height)) return false;
  try {
    // Built aside first, so that a bad_alloc leaves the caller's image as it was.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), fill);
    image.pixels = std::move(pixels);
  } catch (const std::bad_alloc&) {
    return decoding.Refuse("no memory for " + Size(width, height));
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  return true;
}

}  // namespace platform
