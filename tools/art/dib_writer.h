// Device-independent bitmaps as the resources hold them: uncompressed, bottom-up, BITMAPINFOHEADER,
// and icon files: one 256-colour image, or several sizes in 32-bit colour with alpha.
#pragma once

#include <string>
#include <vector>

#include "tools/art/raster.h"

namespace skinpack {

// The distinct colours of the images, in order of first appearance; throws beyond 256.
std::vector<Rgb> SharedPalette(const std::vector<Raster>& images);

void Write8BitBmp(const std::string& path, const Raster& image, const std::vector<Rgb>& palette);
// Black pixels are the shape (entry 1), everything else is cut away (entry 0, white).
void WriteMaskBmp(const std::string& path, const Raster& mask);
// `alpha` marks the opaque pixels (grey 128 and above); the rest are transparent in the icon's mask.
void Write8BitIcon(const std::string& path, const Raster& image, const Raster& alpha);
// One image per (colour, alpha) pair, each in 32-bit colour with its alpha and, for readers without
// alpha, a mask cut at grey 128; sizes up to 256.
void WriteAlphaIcon(const std::string& path, const std::vector<Raster>& images, const std::vector<Raster>& alphas);

}  // namespace skinpack
