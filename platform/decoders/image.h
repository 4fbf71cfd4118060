// A decoded picture and the size limits every decoder enforces before it allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// 32-bit BGRX pixels (blue in the low byte, the fourth byte 0), rows top-down, no padding. Every
// decoder replaces its output image only when it succeeds.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Far beyond any skin image, small enough that a hostile header cannot make us allocate much.
inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 64 * 1024 * 1024;

// True when a width x height image may be allocated: both positive and within the limits.
constexpr bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// Sizes `image` to width x height filled with `fill`; false (and `image` untouched) when the size
// is not allowed or the memory cannot be had.
bool AllocateImage(DecodedImage& image, std::int64_t width, std::int64_t height, std::uint32_t fill = 0);

}  // namespace platform
