/*
 * Encodes rasters as 8-bit and 1-bit bitmap files and as icon files. Headers come before pixels,
 * so each writer first works out sizes and offsets from the row length, then appends headers,
 * palette and rows to a byte buffer in file order. The buffer goes to disk in one go at the end,
 * so a size or colour error throws before the output file is opened. The sums of 14, 40, 6 and 16
 * must match what the header code really appends, or the offsets point to the wrong place.
 */
#include "tools/art/dib_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace skinpack {
namespace {

// Collects bytes with the low one first, whatever the host's byte order, and without the padding a
// written struct might bring.
class Bytes {
 public:
  void U8(int v) { data_.push_back(static_cast<uint8_t>(v)); }
  void U16(int v) { U8(v & 0xFF), U8(v >> 8); }
  // 1078, or 0x436, goes out as 36 04 00 00.
  void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// Rows are padded to whole groups of four bytes: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 =
// 2 groups, so 8 bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// For an icon the caller passes twice the height, since the colour rows and the mask share one
// header. A colour count of 0 goes with 32-bit pixels, which have no palette.
void InfoHeader(Bytes& out, int width, int height, int bits, int colours, uint32_t image_bytes) {
  out.U32(40);
  out.U32(width);
  out.U32(height);  // positive: bottom-up
  out.U16(1);
  out.U16(bits);
  out.U32(0);  // BI_RGB
  out.U32(image_bytes);
  out.U32(2835);  // 72 dpi
  out.U32(2835);
  out.U32(colours);
  out.U32(0);
}

// Writes exactly the given number of entries, filling up with default colours, because the pixel
// offset counts on a table of full size. Each entry is blue, green, red and a zero.
void Palette(Bytes& out, const std::vector<Rgb>& palette, size_t entries) {
  for (size_t i = 0; i < entries; ++i) {
    Rgb c = i < palette.size() ? palette[i] : Rgb{};
    out.U8(c.b), out.U8(c.g), out.U8(c.r), out.U8(0);
  }
}

void Save(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data().data()), static_cast<std::streamsize>(bytes.data().size()));
  // A failed open ends up here too, since writing to a failed stream leaves it failed.
  if (!file) throw std::runtime_error(path + ": cannot write");
}

void FileHeader(Bytes& out, uint32_t file_size, uint32_t pixel_offset) {
  out.U8('B'), out.U8('M');
  out.U32(file_size);
  out.U32(0);
  out.U32(pixel_offset);
}

// Needs an exact match: a colour outside the palette is an error and is not replaced by the
// nearest one.
int IndexOf(const std::vector<Rgb>& palette, Rgb colour) {
  auto it = std::find(palette.begin(), palette.end(), colour);
  if (it == palette.end()) throw std::runtime_error("colour missing from the palette");
  return static_cast<int>(it - palette.begin());
}

void IndexedRows(Bytes& out, const Raster& image, const std::vector<Rgb>& palette) {
  int padding = RowBytes(image.width, 8) - image.width;
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) out.U8(IndexOf(palette, image.at(x, y)));
    for (int i = 0; i < padding; ++i) out.U8(0);
  }
}

// One bit per pixel, bottom-up, set where `set` says so.
template <typename Predicate>
void BitRows(Bytes& out, int width, int height, Predicate set) {
  // The leftmost pixel is the highest bit: x = 10 is bit 2 of byte 1, mask 0x20. The width is
  // tested first, so the predicate is never asked about the padding.
  for (int y = height - 1; y >= 0; --y) {
    for (int byte = 0; byte < RowBytes(width, 1); ++byte) {
      int bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        int x = byte * 8 + bit;
        if (x < width && set(x, y)) bits |= 0x80 >> bit;
      }
      out.U8(bits);
    }
  }
}

}  // namespace

// Colours are listed in order of first appearance, so the order of the images decides the indices.
// Exactly 256 colours still fit; the next new one throws.
std::vector<Rgb> SharedPalette(const std::vector<Raster>& images) {
  std::vector<Rgb> palette;
  for (const Raster& image : images)
    for (const Rgb& p : image.pixels)
      if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
        if (palette.size() == 256) throw std::runtime_error("more than 256 colours: quantise first");
        palette.push_back(p);
      }
  return palette;
}

void Write8BitBmp(const std::string& path, const Raster& image, const std::vector<Rgb>& palette) {
  uint32_t image_bytes = static_cast<uint32_t>(RowBytes(image.width, 8) * image.height);
  // 14 + 40 + 1024 = 1078: both headers and the full palette, however few colours are used.
  uint32_t offset = 14 + 40 + 256 * 4;
  Bytes out;
  FileHeader(out, offset + image_bytes, offset);
  InfoHeader(out, image.width, image.height, 8, 256, image_bytes);
  Palette(out, palette, 256);
  IndexedRows(out, image, palette);
  Save(path, out);
}

void WriteMaskBmp(const std::string& path, const Raster& mask) {
  uint32_t image_bytes = static_cast<uint32_t>(RowBytes(mask.width, 1) * mask.height);
  uint32_t offset = 14 + 40 + 2 * 4;
  Bytes out;
  FileHeader(out, offset + image_bytes, offset);
  InfoHeader(out, mask.width, mask.height, 1, 2, image_bytes);
  // Entry 0 is white and entry 1 black, so the bits set below for dark pixels show as black. Only
  // green is looked at: 127 is dark, 128 is not.
  Palette(out, {Rgb{255, 255, 255}, Rgb{0, 0, 0}}, 2);
  BitRows(out, mask.width, mask.height, [&](int x, int y) { return mask.at(x, y).g < 128; });
  Save(path, out);
}

void Write8BitIcon(const std::string& path, const Raster& image, const Raster& alpha) {
  // The directory entry has one byte for each side, hence the limit of 255 here.
  if (image.width != alpha.width || image.height != alpha.height || image.width > 255 || image.height > 255)
    throw std::runtime_error(path + ": icon and alpha sizes differ or are too large");
  std::vector<Rgb> palette = SharedPalette({image});
  uint32_t pixel_bytes = static_cast<uint32_t>(RowBytes(image.width, 8) * image.height);
  uint32_t mask_bytes = static_cast<uint32_t>(RowBytes(image.width, 1) * image.height);
  // For a 16 by 16 icon: 40 + 1024 + 256 + 64 = 1384 bytes, the mask rows being padded from 2
  // bytes to 4.
  uint32_t resource_bytes = 40 + 256 * 4 + pixel_bytes + mask_bytes;
  Bytes out;
  out.U16(0), out.U16(1), out.U16(1);  // an icon file with one image
  out.U8(image.width), out.U8(image.height), out.U8(0), out.U8(0);
  out.U16(1), out.U16(8);
  out.U32(resource_bytes);
  out.U32(6 + 16);
  InfoHeader(out, image.width, image.height * 2, 8, 256, pixel_bytes + mask_bytes);
  Palette(out, palette, 256);
  IndexedRows(out, image, palette);
  // A set bit in the mask means transparent, so it marks the pixels of low alpha.
  BitRows(out, image.width, image.height, [&](int x, int y) { return alpha.at(x, y).g < 128; });
  Save(path, out);
}

void WriteAlphaIcon(const std::string& path, const std::vector<Raster>& images, const std::vector<Raster>& alphas) {
  if (images.empty() || images.size() != alphas.size()) throw std::runtime_error(path + ": no images, or unpaired");
  // The directory precedes all the images but needs their sizes, so both parts grow side by side
  // in one loop and are joined at the end.
  Bytes directory;
  Bytes bodies;
  directory.U16(0), directory.U16(1), directory.U16(static_cast<int>(images.size()));
  // The first image starts behind the whole directory: with three images at 6 + 48 = 54. Each
  // later one starts where the one before it ends.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const Raster& image = images[i];
    const Raster& alpha = alphas[i];
    if (image.width != alpha.width || image.height != alpha.height || image.width > 256 || image.height > 256)
      throw std::runtime_error(path + ": icon and alpha sizes differ or are too large");
    uint32_t pixel_bytes = static_cast<uint32_t>(RowBytes(image.width, 32) * image.height);
    uint32_t mask_bytes = static_cast<uint32_t>(RowBytes(image.width, 1) * image.height);
    uint32_t resource_bytes = 40 + pixel_bytes + mask_bytes;
    // A side of 256 becomes 0 in its byte, which the icon format reads as 256.
    directory.U8(image.width & 0xFF), directory.U8(image.height & 0xFF), directory.U8(0), directory.U8(0);
    directory.U16(1), directory.U16(32);
    directory.U32(resource_bytes);
    directory.U32(offset);
    offset += resource_bytes;
    InfoHeader(bodies, image.width, image.height * 2, 32, 0, pixel_bytes + mask_bytes);
    for (int y = image.height - 1; y >= 0; --y)
      for (int x = 0; x < image.width; ++x) {
        // The colour goes out as it is, not multiplied by the alpha, which is taken from the green
        // of the second raster.
        const Rgb& c = image.at(x, y);
        bodies.U8(c.b), bodies.U8(c.g), bodies.U8(c.r), bodies.U8(alpha.at(x, y).g);
      }
    // The one-bit mask is written even though the pixels carry alpha, as the resource size and the
    // doubled height both count it.
    BitRows(bodies, image.width, image.height, [&](int x, int y) { return alpha.at(x, y).g < 128; });
  }
  Bytes out = directory;
  for (uint8_t b : bodies.data()) out.U8(b);
  Save(path, out);
}

}  // namespace skinpack
