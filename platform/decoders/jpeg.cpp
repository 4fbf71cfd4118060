#include "platform/decoders/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <string>

// clang-format off
// In this order: jpeglib.h needs <cstdio> before it, and jerror.h needs jpeglib.h.
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace platform {
namespace {

// A progressive file may repeat scans without end; real ones have a dozen or so.
constexpr int kMaxScans = 256;
// Beyond this the library fails instead of allocating (it has no backing store).
constexpr long kMaxDecoderMemory = 1L << 30;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];  // why the library gave up
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (errors->message[0] == '\0') info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are silent, except running out of data: a truncated picture is refused, not shown grey.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}

void OnProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    std::snprintf(reinterpret_cast<ErrorManager*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans",
                  kMaxScans);
    Fail(info);
  }
}

// Huffman coding spends at least one bit on every block's DC term, so a file much smaller than its
// block count has a lying header: refused before the library allocates for it. Arithmetic coding
// can spend less on a flat picture, which is held to the same bound only beyond kFreePixels: without
// it a 127-byte file decodes to 8192 x 8192.
bool SizePlausible(const jpeg_decompress_struct& info, std::size_t size) {
  if (info.arith_code && static_cast<std::int64_t>(info.image_width) * info.image_height <= kFreePixels) return true;
  std::uint64_t blocks = 0;
  for (int i = 0; i < info.num_components; ++i) {
    blocks += static_cast<std::uint64_t>(info.comp_info[i].width_in_blocks) * info.comp_info[i].height_in_blocks;
  }
  return blocks / 8 <= size;
}

std::uint32_t Bgrx(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return b | (g << 8) | (r << 16); }

// Everything that must survive a longjmp lives outside the function that calls setjmp.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  std::vector<JSAMPLE> row;
  DecodedImage image;
};

bool Run(Decoder& d, const std::uint8_t* data, std::size_t size, Decoding& decoding) {
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d.info, TRUE);
  const std::int64_t claimedWidth = d.info.image_width;
  const std::int64_t claimedHeight = d.info.image_height;
  if (!decoding.AcceptSize(claimedWidth, claimedHeight)) return false;
  if (!SizePlausible(d.info, size)) return decoding.RefuseImplausible(claimedWidth, claimedHeight, size);
  // Checked before the library allocates its own buffers for the picture.
  if (!decoding.AcceptAllowance(claimedWidth, claimedHeight)) return false;
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&d.info);
  if (!AllocateImage(d.image, d.info.output_width, d.info.output_height, 0, decoding)) return false;
  const std::size_t width = d.info.output_width;
  d.row.resize(width * 4);
  // Adobe's writers store CMYK inverted.
  const bool inverted = d.info.saw_Adobe_marker;
  while (d.info.output_scanline < d.info.output_height) {
    std::uint32_t* dst = d.image.pixels.data() + d.info.output_scanline * width;
    JSAMPROW rows[1] = {d.row.data()};
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return false;
    const JSAMPLE* src = d.row.data();
    for (std::size_t x = 0; x < width; ++x, src += 4) {
      if (!cmyk) {
        dst[x] = Bgrx(src[2], src[1], src[0]);
        continue;
      }
      const std::uint32_t c = inverted ? src[0] : 255 - src[0];
      const std::uint32_t m = inverted ? src[1] : 255 - src[1];
      const std::uint32_t y = inverted ? src[2] : 255 - src[2];
      const std::uint32_t k = inverted ? src[3] : 255 - src[3];
      dst[x] = Bgrx(c * k / 255, m * k / 255, y * k / 255);
    }
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding) {
  if (data == nullptr || size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
    return decoding.Refuse("not a JPEG file");
  }
  Decoder d;
  d.info.err = jpeg_std_error(&d.errors.base);
  d.errors.base.error_exit = Fail;
  d.errors.base.emit_message = OnMessage;
  if (setjmp(d.errors.jump) != 0) {
    jpeg_destroy_decompress(&d.info);
    return decoding.Refuse(std::string("damaged JPEG: ") + d.errors.message);
  }
  jpeg_create_decompress(&d.info);
  d.info.mem->max_memory_to_use = kMaxDecoderMemory;
  d.progress.progress_monitor = OnProgress;
  d.info.progress = &d.progress;
  const bool decoded = Run(d, data, size, decoding);
  jpeg_destroy_decompress(&d.info);
  if (!decoded) return false;
  out = std::move(d.image);
  return true;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  Decoding decoding;
  return DecodeJpeg(data, size, out, decoding);
}

}  // namespace platform
