/*
 * Drives libjpeg and giflib to turn pixels or colour indices into complete picture streams held in
 * vectors. EncodeJpeg lets the library allocate its output and copies that out at the end, while
 * EncodeGif receives each piece through WriteToVector as it is produced. Both depend on call
 * order, because settings must precede the data they describe. A giflib result passed to Check
 * turns into an exception, whereas libjpeg's standard error handler ends the process.
 */
#include "tests/unit/picture/encoders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// clang-format off
// jpeglib.h needs <cstdio> before it.
#include <gif_lib.h>
#include <jpeglib.h>
// clang-format on

namespace picture_test {

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, JpegKind kind) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one and replaces it as the picture grows. `buffer` and
  // `size` are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  const bool grey = kind == JpegKind::kGrey;
  const bool cmyk = kind == JpegKind::kAdobeCmyk;
  info.input_components = grey ? 1 : cmyk ? 4 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
  // Derives the file's colour space from in_color_space, so that must be set first. It also resets
  // the coding options, so quality, progression and arithmetic coding have to come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (kind == JpegKind::kProgressive) jpeg_simple_progression(&info);
  if (kind == JpegKind::kArithmetic) info.arith_code = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
  // jpeg_write_scanlines advances next_scanline, which is why the loop has no step of its own.
  while (info.next_scanline < info.image_height) {
    const std::uint32_t* src = pixels.data() + static_cast<std::size_t>(info.next_scanline) * width;
    for (int x = 0; x < width; ++x) {
      const JSAMPLE r = static_cast<JSAMPLE>(src[x] >> 16);
      const JSAMPLE g = static_cast<JSAMPLE>(src[x] >> 8);
      const JSAMPLE b = static_cast<JSAMPLE>(src[x]);
      JSAMPLE* dst = row.data() + static_cast<std::size_t>(x) * info.input_components;
      if (grey) {
        dst[0] = g;
      } else if (cmyk) {
        // Inverted CMY is the colour itself; inverted K of 0 is 255.
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
        dst[3] = 255;
      } else {
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  // The memory belongs to the caller, and destroying the compressor does not release it.
  std::free(buffer);
  return out;
}

namespace {

// giflib takes a return value other than `length` as a failed write.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// An empty list gives null, which giflib takes as no map. GifMakeMapObject copies the entries, so
// the local vector may go, and it returns null when their number is not a power of two.
ColorMapObject* MakeMap(const std::vector<std::uint32_t>& colors) {
  if (colors.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (std::uint32_t c : colors) {
    entries.push_back(
        {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
  }
  return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

void Check(int result) {
  if (result != GIF_OK) throw std::runtime_error("giflib encoder failed");
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(const GifFields& fields) {
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  ColorMapObject* global = MakeMap(fields.globalMap);
  ColorMapObject* local = MakeMap(fields.localMap);
  // Selects GIF89a, the version that has graphic control extensions. The signature goes out with
  // the screen descriptor, so this must come first.
  EGifSetGifVersion(gif, true);
  const int screenWidth = fields.screenWidth < 0 ? fields.width : fields.screenWidth;
  const int screenHeight = fields.screenHeight < 0 ? fields.height : fields.screenHeight;
  Check(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, fields.backgroundIndex, global));
  // A graphic control block applies to the image after it, so it is written before the descriptor.
  if (fields.transparentIndex >= 0) {
    GraphicsControlBlock control{};
    control.TransparentColor = fields.transparentIndex;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block));
  }
  Check(EGifPutImageDesc(gif, fields.left, fields.top, fields.width, fields.height, fields.interlaced, local));
  std::vector<GifPixelType> line(static_cast<std::size_t>(fields.width));
  auto putRow = [&](int y) {
    std::memcpy(line.data(), fields.indices.data() + static_cast<std::size_t>(y) * fields.width, line.size());
    Check(EGifPutLine(gif, line.data(), fields.width));
  };
  if (fields.interlaced) {
    // The descriptor's flag only declares the order, so the rows must be supplied already
    // interlaced. For 13 rows the passes are 0 8, then 4 12, then 2 6 10, then the odd rows.
    const int start[] = {0, 4, 2, 1};
    const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = start[pass]; y < fields.height; y += step[pass]) putRow(y);
    }
  } else {
    for (int y = 0; y < fields.height; ++y) putRow(y);
  }
  // Without a local map this frame uses the global one, and every pixel is index 1.
  if (fields.secondFrame) {
    Check(EGifPutImageDesc(gif, 0, 0, fields.width, fields.height, false, nullptr));
    std::vector<GifPixelType> other(static_cast<std::size_t>(fields.width), 1);
    for (int y = 0; y < fields.height; ++y) Check(EGifPutLine(gif, other.data(), fields.width));
  }
  // Closing writes the trailer, so `out` is complete only from here on.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return out;
}

}  // namespace picture_test
