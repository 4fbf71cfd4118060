/*
 * Picks a decoder from a picture's leading bytes and passes it the whole buffer with the caller's
 * Decoding, so its result and reason come back unchanged.
 */
#include "platform/decoders/picture.h"

#include "platform/decoders/bmp.h"
#include "platform/decoders/gif.h"
#include "platform/decoders/jpeg.h"

namespace platform {

bool DecodeAnyPicture(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding) {
  // GIF8, the longest signature, needs four bytes; shorter or null data falls through to the
  // refusal.
  if (data != nullptr && size >= 4) {
    if (data[0] == 'B' && data[1] == 'M') return DecodeBmpFile(data, size, out, decoding);
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size, out, decoding);
    if (data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8')
      return DecodeGif(data, size, out, decoding);
  }
  return decoding.Refuse("not a BMP, JPEG or GIF picture");
}

bool DecodeAnyPicture(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  // Lives only for this call, so the reason for a failure is dropped.
  Decoding decoding;
  return DecodeAnyPicture(data, size, out, decoding);
}

}  // namespace platform
