/*
 * Reads P5 and P6 files into RGB rasters and writes rasters back as P6. ReadNetpbm takes the three
 * header numbers through ReadNumber, checks them before sizing any buffer, and then reads the
 * pixels as one block.
 */
#include "tools/art/raster.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace skinpack {
namespace {

// Skips white space and # comments, reads digits, and also consumes the one character after them.
// After the last header number that character is the separator, so the next read starts at the
// first pixel byte.
int ReadNumber(std::istream& in) {
  int c = in.get();
  while (c == '#' || std::isspace(c)) {
    if (c == '#')
      while (c != '\n' && c != EOF) c = in.get();
    c = in.get();
  }
  int value = 0;
  bool any = false;
  for (; c >= '0' && c <= '9'; c = in.get()) {
    value = value * 10 + (c - '0');
    any = true;
    // Tested after each digit, so value never passes 655369 and cannot overflow an int.
    if (value > 1 << 16) throw std::runtime_error("netpbm number out of range");
  }
  if (!any) throw std::runtime_error("netpbm header is malformed");
  return value;
}

}  // namespace

Raster ReadNetpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  if (!in.read(magic, 2) || magic[0] != 'P' || (magic[1] != '5' && magic[1] != '6'))
    throw std::runtime_error(path + ": not a binary PPM or PGM");
  Raster image;
  image.width = ReadNumber(in);
  image.height = ReadNumber(in);
  if (ReadNumber(in) != 255 || image.width < 1 || image.height < 1 || image.width > 4096 || image.height > 4096)
    throw std::runtime_error(path + ": unsupported size or depth");
  int channels = magic[1] == '6' ? 3 : 1;
  std::vector<uint8_t> bytes(static_cast<size_t>(image.width) * image.height * channels);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error(path + ": truncated");
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // Grey files have one byte a pixel, so i * channels steps by 1 or 3.
    const uint8_t* p = &bytes[i * channels];
    image.pixels[i] = channels == 3 ? Rgb{p[0], p[1], p[2]} : Rgb{p[0], p[0], p[0]};
  }
  return image;
}

void WritePpm(const std::string& path, const Raster& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (const Rgb& p : image.pixels)
    out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace skinpack
