// Icons: the best image of an icon group, and drawing it through its mask.
#include "platform/win/kernel/resource_icon.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/decoders/bmp.h"
#include "platform/win/commctrl.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_table.h"
#include "platform/win/user.h"

namespace {

// The header holds the image count at offset 4. Within each entry the code reads the width at
// offset 0, the colour depth at 6 and the icon id at 12.
constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

// Copied with memcpy because resource data need not be aligned for a 32-bit read.
std::uint32_t ReadU32(const BYTE* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::uint16_t ReadU16(const BYTE* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Icons are shared per group, as the platform's LoadIcon shares them: loading twice gives one handle.
struct IconCache {
  // LoadIcon holds this from the search to the insertion, so two threads cannot both decode and
  // add the same group.
  std::mutex mutex;
  // The cache owns the icons. Each is allocated on its own, so a handle stays valid while the map
  // grows.
  std::map<const platform::win::ResourceEntry*, std::unique_ptr<HICON__>> icons;
};

IconCache& Cache() {
  static IconCache cache;
  return cache;
}

// The icon ids of a group's entries; empty for a group too short for the count it gives.
std::vector<WORD> ImageIds(const platform::win::ResourceEntry& group) {
  std::vector<WORD> ids;
  if (group.size < kGroupHeaderSize) return ids;
  std::size_t count = ReadU16(group.data + 4);
  // Dividing the space left avoids trusting the count in a product: 34 bytes have room for (34 -
  // 6) / 14 = 2 entries, so a count of 3 is refused.
  if ((group.size - kGroupHeaderSize) / kGroupEntrySize < count) return ids;
  for (std::size_t i = 0; i < count; ++i)
    ids.push_back(ReadU16(group.data + kGroupHeaderSize + i * kGroupEntrySize + 12));
  return ids;
}

// The icon id of the group entry nearest the system icon size, the deepest of equal sizes.
bool BestImageId(const platform::win::ResourceEntry& group, WORD& id) {
  if (group.size < kGroupHeaderSize) return false;
  std::size_t count = ReadU16(group.data + 4);
  if ((group.size - kGroupHeaderSize) / kGroupEntrySize < count) return false;
  int systemIconSize = GetSystemMetrics(SM_CXICON) > 0 ? GetSystemMetrics(SM_CXICON) : 32;
  int bestDistance = 0;
  // A depth of -1 means that nothing is chosen yet, so the first entry is taken whatever its
  // distance. A group with no entries leaves it so, and the function returns false without
  // touching id.
  int bestDepth = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* entry = group.data + kGroupHeaderSize + i * kGroupEntrySize;
    // The width is a single byte, in which 0 stands for 256.
    int size = entry[0] == 0 ? 256 : entry[0];
    int depth = ReadU16(entry + 6);
    int distance = std::abs(size - systemIconSize);
    // For a system size of 32, the entries 16 at 32 bits, 32 at 8 bits and 32 at 32 bits have
    // distances 16, 0 and 0, and the third wins on depth. A full tie keeps the earlier entry.
    if (bestDepth < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
      bestDistance = distance;
      bestDepth = depth;
      id = ReadU16(entry + 12);
    }
  }
  return bestDepth >= 0;
}

// Draws the icon's opaque pixels, scaled to width x height, as horizontal runs copied from a bitmap.
BOOL DrawMasked(HDC dc, int x, int y, const HICON__& icon, int width, int height, UINT flags) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, so the row index below addresses both the pixels
  // and the BitBlt source.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (image == nullptr) return FALSE;
  // DI_NORMAL is DI_MASK and DI_IMAGE together, so masking with it leaves just the choice of what
  // to draw.
  bool maskOnly = (flags & DI_NORMAL) == DI_MASK;
  bool ignoreMask = (flags & DI_NORMAL) == DI_IMAGE;
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int row = 0; row < height; ++row) {
    // Takes the nearest source row by integer division: at 48 rows from a 32-row icon, row 47
    // reads 47 * 32 / 48 = 31, so the index stays inside the icon.
    int sourceRow = row * icon.height / height;
    for (int column = 0; column < width; ++column) {
      std::size_t source = static_cast<std::size_t>(sourceRow) * icon.width + column * icon.width / width;
      std::size_t target = static_cast<std::size_t>(row) * width + column;
      // Drawing the mask alone gives black for opaque and white for transparent pixels, and covers
      // the whole rectangle.
      pixels[target] = maskOnly ? (icon.opaque[source] ? 0x000000 : 0xFFFFFF) : icon.pixels[source];
      covered[target] = maskOnly || ignoreMask || icon.opaque[source];
    }
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, image);
  for (int row = 0; row < height; ++row) {
    // The column advances only in the body: by one over an uncovered pixel, or to the end of a
    // covered run. Uncovered pixels are never written, so what the target already shows there
    // remains.
    for (int column = 0; column < width;) {
      if (!covered[static_cast<std::size_t>(row) * width + column]) {
        ++column;
        continue;
      }
      int start = column;
      while (column < width && covered[static_cast<std::size_t>(row) * width + column]) ++column;
      BitBlt(dc, x + start, y + row, column - start, 1, memory, start, row, SRCCOPY);
    }
  }
  // The bitmap must be out of the device context before it is deleted, since GDI does not delete a
  // selected bitmap.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(image);
  return TRUE;
}

}  // namespace

namespace platform::win {

// Splits an icon image into colours, alpha and a yes/no opacity per pixel, with rows top-down.
// Nothing is written to out until the checks and the colour decoding have succeeded, so on false
// it is unchanged.
bool DecodeIconImage(const BYTE* data, std::size_t size, HICON__& out) {
  if (data == nullptr || size < 40) return false;
  std::uint32_t headerSize = ReadU32(data);
  if (headerSize < 40 || headerSize > size) return false;
  std::int32_t width;
  std::int32_t doubledHeight;
  std::memcpy(&width, data + 4, 4);
  std::memcpy(&doubledHeight, data + 8, 4);
  int bitCount = ReadU16(data + 14);
  std::uint32_t colorsUsed = ReadU32(data + 32);
  // The height in the header counts the colour rows and the mask rows together: a 32 x 32 icon
  // gives 64. An odd or non-positive value cannot be halved into an image.
  if (doubledHeight <= 0 || doubledHeight % 2 != 0 || !ImageSizeAllowed(width, doubledHeight / 2)) return false;
  int height = doubledHeight / 2;
  // The colour part is an ordinary DIB once its height is the image's own.
  std::vector<BYTE> colourPart(data, data + size);
  std::memcpy(colourPart.data() + 8, &height, 4);
  DecodedImage image;
  if (!DecodeDib(colourPart.data(), colourPart.size(), image)) return false;

  // Up to 8 bits a palette of 4-byte entries precedes the pixels; a colour count of 0 means the
  // full palette, so 8 bits give 256 entries or 1024 bytes.
  std::uint64_t paletteEntries = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : 1u << bitCount) : 0;
  std::uint64_t colourStride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  std::uint64_t colourStart = headerSize + paletteEntries * 4;
  std::uint64_t maskStart = colourStart + colourStride * height;
  // Rows are padded to 4 bytes: a mask 48 pixels wide takes (48 + 31) / 32 * 4 = 8 bytes a row.
  // The sums are 64-bit so that large header values do not wrap before being compared with size.
  std::uint64_t maskStride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  out.opaque.assign(static_cast<std::size_t>(width) * height, 1);
  out.alpha.assign(out.opaque.size(), 0);
  bool hasAlpha = false;
  if (bitCount == 32 && maskStart <= size) {
    for (int row = 0; row < height; ++row) {
      // The stored rows run bottom-up, so the first output row is read from the last stored one.
      const BYTE* source = data + colourStart + colourStride * (height - 1 - row);
      for (int column = 0; column < width; ++column) {
        BYTE alpha = source[column * 4 + 3];
        hasAlpha |= alpha != 0;
        // Opacity is cut at half, with 127 transparent and 128 opaque; the exact alpha is kept
        // beside it.
        out.opaque[static_cast<std::size_t>(row) * width + column] = alpha >= 128;
        out.alpha[static_cast<std::size_t>(row) * width + column] = alpha;
      }
    }
  }
  // An alpha channel that is zero throughout is taken as unused, since it would make the whole
  // icon invisible, and the mask decides instead. If the data ends before a full mask, every pixel
  // stays opaque.
  if (!hasAlpha) {
    out.opaque.assign(out.opaque.size(), 1);
    if (maskStart + maskStride * height <= size) {
      for (int row = 0; row < height; ++row) {
        const BYTE* mask = data + maskStart + maskStride * (height - 1 - row);
        for (int column = 0; column < width; ++column) {
          // The highest bit is the leftmost pixel: column 10 is bit 0x80 >> 2 = 0x20 of byte 1. A
          // set bit means transparent.
          bool transparent = mask[column / 8] & (0x80 >> (column % 8));
          out.opaque[static_cast<std::size_t>(row) * width + column] = !transparent;
        }
      }
    }
    for (std::size_t i = 0; i < out.opaque.size(); ++i) out.alpha[i] = out.opaque[i] ? 255 : 0;
  }
  out.width = width;
  out.height = height;
  out.pixels = std::move(image.pixels);
  return true;
}

}  // namespace platform::win

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  const platform::win::ResourceEntry* group = platform::win::FindResourceEntry(RT_ID_GROUP_ICON, name);
  WORD imageId = 0;
  if (group == nullptr || !BestImageId(*group, imageId)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  IconCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  auto found = cache.icons.find(group);
  // Only successful loads are stored, so a group whose image failed to decode is tried again at
  // the next call.
  if (found != cache.icons.end()) return found->second.get();
  const platform::win::ResourceEntry* image = platform::win::FindResourceEntry(RT_ID_ICON, MAKEINTRESOURCE(imageId));
  auto icon = std::make_unique<HICON__>();
  if (image == nullptr || !platform::win::DecodeIconImage(image->data, image->size, *icon)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // The family collects each image of the group that decodes, the chosen one included; one that is
  // missing or cannot be decoded is skipped without failing the load.
  for (WORD id : ImageIds(*group)) {
    const platform::win::ResourceEntry* member = platform::win::FindResourceEntry(RT_ID_ICON, MAKEINTRESOURCE(id));
    HICON__ decoded;
    if (member != nullptr && platform::win::DecodeIconImage(member->data, member->size, decoded)) {
      icon->family.push_back(std::move(decoded));
    }
  }
  // Taken before the move below, which leaves icon empty.
  HICON handle = icon.get();
  cache.icons.emplace(group, std::move(icon));
  return handle;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  if (dc == nullptr || icon == nullptr || icon->width <= 0 || icon->height <= 0) return FALSE;
  // A size of zero or less means the icon's own size, which is how DrawIcon asks for an unscaled
  // drawing.
  int width = cx > 0 ? cx : icon->width;
  int height = cy > 0 ? cy : icon->height;
  // Checked before DrawMasked, which allocates a bitmap and a coverage map of this size and
  // divides by both numbers.
  if (!platform::ImageSizeAllowed(width, height)) return FALSE;
  return DrawMasked(dc, x, y, *icon, width, height, flags == 0 ? DI_NORMAL : flags);
}

// Loaded icons are shared and live as long as the program; destroying one is harmless.
BOOL DestroyIcon(HICON icon) { return icon != nullptr ? TRUE : FALSE; }
