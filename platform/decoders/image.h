// A decoded picture, the size limits every decoder enforces before it allocates, and how a decoder
// is told what it may spend and says why it refused a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// Up to this many pixels (4 MB decoded) a picture need not show that its data can fill it: small
// pictures legitimately leave much to a background or fill colour.
inline constexpr std::int64_t kFreePixels = 1024 * 1024;

// True when a width x height image may be allocated: both positive and within the limits.
constexpr bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// One decode: what the caller lets it allocate, and, when the decoder returns false, why.
struct Decoding {
  std::int64_t allowance = kMaxImagePixels;  // the most pixels the picture may have
  std::string failure;

  // Notes `why` and returns false, for `return decoding.Refuse(...)`.
  bool Refuse(std::string why);
  // Refuse a size beyond the limits, or beyond the allowance; true when it is not.
  bool AcceptSize(std::int64_t width, std::int64_t height);
  bool AcceptAllowance(std::int64_t width, std::int64_t height);
  // "claims W x H pixels but holds N bytes": data that cannot fill the picture it claims.
  bool RefuseImplausible(std::int64_t width, std::int64_t height, std::size_t bytes);
};

// Sizes `image` to width x height filled with `fill`; false (and `image` untouched) when the size
// is beyond the limits or the allowance, or the memory cannot be had.
bool AllocateImage(DecodedImage& image, std::int64_t width, std::int64_t height, std::uint32_t fill,
                   Decoding& decoding);

}  // namespace platform
