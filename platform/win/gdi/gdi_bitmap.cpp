// Bitmaps: always 32 bits per pixel (BGRX); DIB sections keep their rows bottom-up or top-down as
// their header asks, so the pixel pointer addresses them the way the caller expects.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/win/backend/backend.h"
#include "platform/win/gdi/gdi_dc.h"

namespace platform::win {
namespace {

// Larger bitmaps are refused rather than allocated: 16384 × 16384 pixels at most (1 GiB).
constexpr std::int64_t kMaxSide = 16384;

// The sides come in as 64-bit values so that multiplying by the scale cannot overflow before the
// comparison. The limit counts device pixels: at scale 2 a side may be at most 8192.
bool SizeAllowed(std::int64_t width, std::int64_t height, int scale) {
  return width > 0 && height > 0 && width * scale <= kMaxSide && height * scale <= kMaxSide;
}

BitmapObject* NewBitmap(int width, int height, bool bottomUp, bool dibSection, int scale = 1) {
  if (!SizeAllowed(width, height, scale)) return nullptr;
  auto* bitmap = new BitmapObject(width, height, bottomUp, dibSection, scale);
  // The pixel array is allocated without throwing, so running out of memory shows up here as null
  // storage. The object is deleted before it is ever registered, and no handle to it gets out.
  if (bitmap->storage == nullptr) {
    delete bitmap;
    return nullptr;
  }
  RegisterObject(bitmap);
  return bitmap;
}

// The image row that scan line `scan` of a transfer means: scan lines count from the bottom when
// the header's height is positive.
int ImageRow(const BitmapObject& bitmap, const BITMAPINFOHEADER& header, int scan) {
  // With a height of 10, scan 0 is row 9 under a positive header height and row 0 under a negative
  // one.
  return header.biHeight > 0 ? bitmap.height - 1 - scan : scan;
}

// The width must match exactly because the callers step through the buffer by the bitmap's width.
// The header's height is not compared; only its sign matters, in ImageRow.
bool TransferHeaderOk(const BitmapObject& bitmap, const BITMAPINFO* info) {
  return info != nullptr && info->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER) && info->bmiHeader.biBitCount == 32 &&
         info->bmiHeader.biCompression == BI_RGB && info->bmiHeader.biWidth == bitmap.width;
}

}  // namespace
}  // namespace platform::win

using namespace platform::win;

// Width and height stay in logical pixels while the storage holds scale * scale device pixels for
// each. The trailing parentheses zero the array, so a new bitmap starts out black.
BitmapObject::BitmapObject(int w, int h, bool bottomUpRows, bool isDibSection, int deviceScale)
    : width(w),
      height(h),
      scale(deviceScale),
      bottomUp(bottomUpRows),
      dibSection(isDibSection),
      storage(
          new (std::nothrow)
              std::uint32_t[static_cast<std::size_t>(w) * deviceScale * static_cast<std::size_t>(h) * deviceScale]()) {
  const std::ptrdiff_t rowPixels = static_cast<std::ptrdiff_t>(w) * deviceScale;
  view.width = w;
  view.height = h;
  view.scale = deviceScale;
  view.stride = bottomUp ? -rowPixels : rowPixels;
  // The view starts at the image's top row, which is the last one in memory when rows are
  // bottom-up. For 4 x 3 pixels at scale 1, top is storage + 8 and the stride is -4, so row 2
  // lands at storage + 0.
  view.top = storage == nullptr ? nullptr : storage.get() + (bottomUp ? (h * deviceScale - 1) * rowPixels : 0);
}

// Compatible with a window's DC, a bitmap holds device pixels, so that text drawn into it off
// screen is as sharp as text drawn on the window.
HBITMAP CreateCompatibleBitmap(HDC like, int width, int height) {
  HDC__* dc = LookupDC(like);
  const int scale = dc != nullptr ? dc->CompatibleScale() : platform::DeviceScale();
  return static_cast<HBITMAP>(NewBitmap(width, height, false, false, scale));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  BitmapObject* bitmap = NewBitmap(width, height, false, false);
  if (bitmap == nullptr) return nullptr;
  // Only a mark: the pixels still take 32 bits each. Blits from such a bitmap read it to swap
  // black and white for the target's text and background colours.
  bitmap->monochrome = bitsPerPixel == 1;
  if (bits == nullptr) return static_cast<HBITMAP>(bitmap);
  const auto* source = static_cast<const BYTE*>(bits);
  if (bitsPerPixel == 32) {
    // One copy is enough because this bitmap is top-down at scale 1, so its rows lie in memory
    // just as the caller's do.
    std::memcpy(bitmap->storage.get(), source, static_cast<std::size_t>(width) * height * 4);
    return static_cast<HBITMAP>(bitmap);
  }
  // Monochrome rows are padded to whole 16-bit words: a width of 17 gives (32 / 16) * 2 = 4 bytes.
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) + 15) / 16) * 2;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = source + y * rowBytes;
    std::uint32_t* out = bitmap->view.Row(y);
    // The leftmost pixel is the highest bit of its byte: x = 10 tests byte 1 with mask 0x20.
    for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFFu : 0u;
  }
  return static_cast<HBITMAP>(bitmap);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so the caller finds null here after every failure.
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // The smallest LONG is refused because negating it below would overflow.
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biBitCount != 32 ||
      header.biCompression != BI_RGB || header.biHeight == std::numeric_limits<LONG>::min()) {
    return nullptr;
  }
  const bool bottomUp = header.biHeight > 0;
  const int height = bottomUp ? header.biHeight : -header.biHeight;
  BitmapObject* bitmap = NewBitmap(header.biWidth, height, bottomUp, true);
  // This is the lowest address of the storage, which holds the bottom row of a bottom-up section.
  // The section is made at scale 1, so the caller can address it by the width and height in the
  // header.
  if (bitmap != nullptr && bits != nullptr) *bits = bitmap->storage.get();
  return static_cast<HBITMAP>(bitmap);
}

int GetDIBits(HDC, HBITMAP handle, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  BitmapObject* bitmap = LookupBitmap(handle);
  if (bitmap == nullptr || info == nullptr || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  // Without a buffer this is a query: the header is filled in and no pixels are read. The height
  // is reported as positive, so passing the same header back transfers the rows bottom-up.
  if (bits == nullptr) {
    if (header.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    header.biWidth = bitmap->width;
    header.biHeight = bitmap->height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bitmap->width) * bitmap->height * 4;
    return bitmap->height;
  }
  if (!TransferHeaderOk(*bitmap, info) || startScan >= static_cast<UINT>(bitmap->height)) return 0;
  // The check above keeps startScan below the height, so this unsigned subtraction cannot wrap.
  // With height 10, startScan 8 and 5 lines asked for, 2 are transferred.
  const UINT lines = std::min<UINT>(scanLines, bitmap->height - startScan);
  auto* out = static_cast<std::uint32_t*>(bits);
  const int s = bitmap->scale;
  for (UINT i = 0; i < lines; ++i) {
    const int row = ImageRow(*bitmap, header, static_cast<int>(startScan + i));
    // Each pixel reads the top-left device pixel of its block.
    const std::uint32_t* in = bitmap->view.Row(row * s);
    // Output is packed from the start of the buffer: the line at startScan goes first, whatever
    // its number.
    std::uint32_t* to = out + static_cast<std::size_t>(i) * bitmap->width;
    for (int x = 0; x < bitmap->width; ++x) to[x] = in[x * s];
  }
  return static_cast<int>(lines);
}

int SetDIBits(HDC, HBITMAP handle, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  BitmapObject* bitmap = LookupBitmap(handle);
  if (bitmap == nullptr || bits == nullptr || usage != DIB_RGB_COLORS || !TransferHeaderOk(*bitmap, info) ||
      startScan >= static_cast<UINT>(bitmap->height)) {
    return 0;
  }
  const UINT lines = std::min<UINT>(scanLines, bitmap->height - startScan);
  const auto* in = static_cast<const std::uint32_t*>(bits);
  for (UINT i = 0; i < lines; ++i) {
    const int row = ImageRow(*bitmap, info->bmiHeader, static_cast<int>(startScan + i));
    const std::uint32_t* from = in + static_cast<std::size_t>(i) * bitmap->width;
    // Row and x are logical here, so the fill goes through the view to cover the pixel's whole
    // block of device pixels on a scaled bitmap.
    for (int x = 0; x < bitmap->width; ++x) FillPart(bitmap->view, {x, row, x + 1, row + 1}, from[x]);
  }
  return static_cast<int>(lines);
}
