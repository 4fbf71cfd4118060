#include "platform/decoders/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {
namespace {

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), reader->size - reader->position);
  std::memcpy(buffer, reader->data + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

std::uint32_t ColorAt(const ColorMapObject* map, int index) {
  if (index < 0 || index >= map->ColorCount) return 0;
  const GifColorType& c = map->Colors[index];
  return c.Blue | (c.Green << 8) | (static_cast<std::uint32_t>(c.Red) << 16);
}

// The picture's extent along one axis and where the first frame starts on it.
struct Span {
  int extent;
  int offset;
};

// The logical screen when it can hold the frame; writers that leave it 0 or smaller get the frame's own extent.
Span Place(int screen, int offset, int frame) { return screen >= frame ? Span{screen, offset} : Span{frame, 0}; }

// LZW codes are at most 12 bits, and a code of c bits stands for at most 2^c pixels (the table's
// size), so no code yields more than 4096 / 12 pixels a bit: n bytes of data code at most 2731 n.
constexpr std::int64_t kMostPixelsPerDataByte = 2731;
// Beyond kFreePixels, the first frame must cover at least one pixel in this many of the screen.
constexpr std::int64_t kMostScreenPerFramePixel = 16;

// The bytes of the frame's data sub-blocks from `position` (just after its code size), up to the
// terminator or the end of the data.
std::int64_t FrameDataBytes(const MemoryReader& reader) {
  std::int64_t bytes = 0;
  for (std::size_t at = reader.position; at < reader.size && reader.data[at] != 0; at += reader.data[at] + 1u) {
    bytes += std::min<std::size_t>(reader.data[at], reader.size - at - 1);
  }
  return bytes;
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return std::string("damaged GIF: ") + (text != nullptr ? text : "unknown error");
}

// Reads the first frame's rows (in their interlaced order if need be) onto the logical screen in `image`.
bool ReadFrame(GifFileType* gif, const MemoryReader& reader, int transparentIndex, DecodedImage& image,
               Decoding& decoding) {
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (map == nullptr || map->Colors == nullptr) return decoding.Refuse("a GIF frame without colours");
  if (!decoding.AcceptSize(desc.Width, desc.Height)) return false;
  const std::int64_t framePixels = static_cast<std::int64_t>(desc.Width) * desc.Height;
  if (framePixels > kMostPixelsPerDataByte * FrameDataBytes(reader)) {
    return decoding.RefuseImplausible(desc.Width, desc.Height, reader.size);
  }
  Span across = Place(gif->SWidth, desc.Left, desc.Width);
  Span down = Place(gif->SHeight, desc.Top, desc.Height);
  // A screen beyond the limits would refuse a frame that fits them, so the frame alone is shown then.
  if (!ImageSizeAllowed(across.extent, down.extent)) {
    across = {desc.Width, 0};
    down = {desc.Height, 0};
  }
  const std::int64_t pixels = static_cast<std::int64_t>(across.extent) * down.extent;
  if (pixels > kFreePixels && pixels > kMostScreenPerFramePixel * framePixels) {
    return decoding.RefuseImplausible(across.extent, down.extent, reader.size);
  }
  const std::uint32_t background = gif->SColorMap != nullptr ? ColorAt(gif->SColorMap, gif->SBackGroundColor) : 0;
  if (!AllocateImage(image, across.extent, down.extent, background, decoding)) return false;

  // Every row is decoded so that damaged data is still refused; only the part on the screen is kept.
  const int visible = std::clamp(across.extent - across.offset, 0, desc.Width);
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return decoding.Refuse(GifError(gif->Error));
    const int row = down.offset + y;
    if (row >= down.extent || visible == 0) return true;
    std::uint32_t* dst = image.pixels.data() + static_cast<std::size_t>(row) * across.extent + across.offset;
    for (int x = 0; x < visible; ++x) dst[x] = line[x] == transparentIndex ? background : ColorAt(map, line[x]);
    return true;
  };
  if (desc.Interlace) {
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) {
        if (!readRow(y)) return false;
      }
    }
    return true;
  }
  for (int y = 0; y < desc.Height; ++y) {
    if (!readRow(y)) return false;
  }
  return true;
}

bool ReadFirstFrame(GifFileType* gif, const MemoryReader& reader, DecodedImage& image, Decoding& decoding) {
  int transparentIndex = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return decoding.Refuse(GifError(gif->Error));
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return decoding.Refuse(GifError(gif->Error));
      return ReadFrame(gif, reader, transparentIndex, image, decoding);
    }
    if (type != EXTENSION_RECORD_TYPE) return decoding.Refuse("a GIF without a frame");
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return decoding.Refuse(GifError(gif->Error));
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparentIndex = control.TransparentColor;
    }
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return decoding.Refuse(GifError(gif->Error));
    }
  }
}

}  // namespace

bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out, Decoding& decoding) {
  if (data == nullptr || size < 6 || std::memcmp(data, "GIF8", 4) != 0) return decoding.Refuse("not a GIF file");
  MemoryReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr) return decoding.Refuse(GifError(error));
  DecodedImage image;
  const bool decoded = ReadFirstFrame(gif, reader, image, decoding);
  DGifCloseFile(gif, &error);
  if (!decoded) return false;
  out = std::move(image);
  return true;
}

bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  Decoding decoding;
  return DecodeGif(data, size, out, decoding);
}

}  // namespace platform
