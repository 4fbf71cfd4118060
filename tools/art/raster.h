// Images as the packer handles them: 8-bit RGB, read from and written to binary PPM and PGM files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skinpack {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // top-down
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads P6 (colour) or P5 (grey, spread to RGB) with a maximum value of 255; throws on anything else.
Raster ReadNetpbm(const std::string& path);
void WritePpm(const std::string& path, const Raster& image);

}  // namespace skinpack
