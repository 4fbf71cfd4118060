/*
 * Decodes a GIF held in memory by letting giflib pull bytes through a callback that moves a cursor
 * over the caller's buffer. DecodeGif opens the giflib handle, ReadFirstFrame steps through the
 * records up to the first image descriptor, and ReadFrame turns that frame's rows into 32-bit
 * pixels. The transparent index found in extensions on the way is passed along to ReadFrame. The
 * result is moved to the caller only after success, so a failed decode leaves the caller's image
 * as it was.
 */
#include "platform/picture/decode/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

// A short count tells giflib that the input has run out: with 3 bytes left, a request for 10
// copies 3 and returns 3. The position never passes the size, so the subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), reader->size - reader->position);
  std::memcpy(buffer, reader->data + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

// Packs blue into the low byte and red into bits 16 to 23: red 1, green 2, blue 3 gives 0x010203.
std::uint32_t ColorAt(const ColorMapObject* map, int index) {
  if (index < 0 || index >= map->ColorCount) return 0;
  const GifColorType& c = map->Colors[index];
  return c.Blue | (c.Green << 8) | (static_cast<std::uint32_t>(c.Red) << 16);
}

// Reads the first frame's rows (in their interlaced order if need be) into `image` as colours.
bool ReadFrame(GifFileType* gif, int transparentIndex, DecodedImage& image) {
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (map == nullptr || map->Colors == nullptr) return false;
  if (!AllocateImage(image, desc.Width, desc.Height)) return false;
  const std::uint32_t background = gif->SColorMap != nullptr ? ColorAt(gif->SColorMap, gif->SBackGroundColor) : 0;

  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
    std::uint32_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * desc.Width;
    for (int x = 0; x < desc.Width; ++x) dst[x] = line[x] == transparentIndex ? background : ColorAt(map, line[x]);
    return true;
  };
  // Interlaced rows arrive in four passes, and each is stored at its final y. For a height of 10
  // the order is 0 8, 4, 2 6, 1 3 5 7 9.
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

bool ReadFirstFrame(GifFileType* gif, DecodedImage& image) {
  int transparentIndex = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      return DGifGetImageDesc(gif) != GIF_ERROR && ReadFrame(gif, transparentIndex, image);
    }
    if (type != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparentIndex = control.TransparentColor;
    }
    // The remaining sub-blocks must be drained, even for extensions not used here, before the next
    // record type can be read; giflib gives a null block at the end.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

}  // namespace

bool DecodeGif(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  if (data == nullptr || size < 6 || std::memcmp(data, "GIF8", 4) != 0) return false;
  MemoryReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr) return false;
  DecodedImage image;
  const bool decoded = ReadFirstFrame(gif, image);
  DGifCloseFile(gif, &error);
  if (!decoded) return false;
  out = std::move(image);
  return true;
}

}  // namespace platform
