// JPEG and GIF pictures made in the test with the libraries' own encoders.
#pragma once

#include <cstdint>
#include <vector>

namespace picture_test {

enum class JpegKind { kBaseline, kProgressive, kGrey, kAdobeCmyk, kArithmetic };

// `pixels` are 0x00RRGGBB, top-down; a grey picture takes their green channel, a CMYK one stores
// each colour inverted as Adobe's writers do, with K 0.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, JpegKind kind);

struct GifFields {
  int width = 0;
  int height = 0;
  int screenWidth = -1;  // the logical screen; -1 for the frame's own size
  int screenHeight = -1;
  int left = 0;  // the frame's offset on the screen
  int top = 0;
  std::vector<std::uint8_t> indices = {};     // top-down, width * height
  std::vector<std::uint32_t> globalMap = {};  // 0x00RRGGBB; empty for none (a power of two otherwise)
  std::vector<std::uint32_t> localMap = {};
  bool interlaced = false;
  int transparentIndex = -1;
  int backgroundIndex = 0;
  bool secondFrame = false;  // a second frame of other colours after the first
};

std::vector<std::uint8_t> EncodeGif(const GifFields& fields);

}  // namespace picture_test
