#include "gfx/region_from_bitmap.h"

#include <cstddef>

namespace {

constexpr DWORD kGrowth = 100;      // rectangles added to the buffer at a time
constexpr DWORD kBatchSize = 2000;  // rectangles combined into the result at a time
// No window takes an outline of more rectangles than this (the window system refuses far fewer),
// and a 64 M pixel mask could otherwise cost seconds and 800 MB for a region that is never used.
constexpr std::size_t kMaxRuns = std::size_t{1} << 20;

std::size_t BufferBytes(DWORD capacity) { return sizeof(RGNDATAHEADER) + sizeof(RECT) * capacity; }

void ResetBounds(RGNDATAHEADER& header) { header.rcBound = RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0}; }

// The rectangle buffer: one movable block holding an RGNDATA, kept locked while in use.
class RectangleBuffer {
 public:
  bool Open() {
    memory_ = GlobalAlloc(GMEM_MOVEABLE, BufferBytes(capacity_));
    if (!memory_) return false;
    data_ = static_cast<RGNDATA*>(GlobalLock(memory_));
    if (!data_) return false;
    data_->rdh.dwSize = sizeof(RGNDATAHEADER);
    data_->rdh.iType = RDH_RECTANGLES;
    data_->rdh.nCount = 0;
    data_->rdh.nRgnSize = 0;
    ResetBounds(data_->rdh);
    return true;
  }

  ~RectangleBuffer() {
    if (!memory_) return;
    if (data_) GlobalUnlock(memory_);
    GlobalFree(memory_);
  }

  // False when the buffer cannot grow.
  bool Append(LONG left, LONG top, LONG right, LONG bottom) {
    RGNDATAHEADER& header = data_->rdh;
    if (header.nCount >= capacity_ && !Grow()) return false;
    RGNDATAHEADER& grown = data_->rdh;
    reinterpret_cast<RECT*>(data_->Buffer)[grown.nCount] = RECT{left, top, right, bottom};
    if (left < grown.rcBound.left) grown.rcBound.left = left;
    if (top < grown.rcBound.top) grown.rcBound.top = top;
    if (right > grown.rcBound.right) grown.rcBound.right = right;
    if (bottom > grown.rcBound.bottom) grown.rcBound.bottom = bottom;
    ++grown.nCount;
    return true;
  }

  DWORD Count() const { return data_->rdh.nCount; }

  // Combines the stored rectangles into `result` and empties the buffer.
  void Flush(HRGN& result) {
    HRGN batch = ExtCreateRegion(nullptr, static_cast<DWORD>(BufferBytes(capacity_)), data_);
    if (batch) {
      if (!result) {
        result = batch;
      } else {
        CombineRgn(result, result, batch, RGN_OR);
        DeleteObject(batch);
      }
    }
    data_->rdh.nCount = 0;
    ResetBounds(data_->rdh);
  }

 private:
  bool Grow() {
    GlobalUnlock(memory_);
    data_ = nullptr;
    HGLOBAL grown = GlobalReAlloc(memory_, BufferBytes(capacity_ + kGrowth), GMEM_MOVEABLE);
    if (grown) {
      memory_ = grown;
      capacity_ += kGrowth;
    }
    data_ = static_cast<RGNDATA*>(GlobalLock(memory_));
    return grown != nullptr && data_ != nullptr;
  }

  HGLOBAL memory_ = nullptr;
  RGNDATA* data_ = nullptr;
  DWORD capacity_ = kGrowth;
};

struct ByteRange {
  BYTE low;
  BYTE high;
  bool Contains(BYTE value) const { return value >= low && value <= high; }
};

ByteRange RangeOf(DWORD key, DWORD tolerance, int byte) {
  const unsigned low = (key >> (8 * byte)) & 0xFF;
  const unsigned high = low + ((tolerance >> (8 * byte)) & 0xFF);
  return ByteRange{static_cast<BYTE>(low), static_cast<BYTE>(high > 255 ? 255 : high)};
}

}  // namespace

HRGN CreateRegionFromBitmap(HBITMAP bitmap, DWORD key, DWORD tolerance) {
  if (!bitmap) return nullptr;
  HDC copyDc = CreateCompatibleDC(nullptr);
  if (!copyDc) return nullptr;

  BITMAP description{};
  GetObject(bitmap, sizeof(description), &description);
  const LONG width = description.bmWidth;
  const LONG height = description.bmHeight;

  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(copyDc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) {
    DeleteDC(copyDc);
    return nullptr;
  }
  HGDIOBJ copyDcPrevious = SelectObject(copyDc, copy);
  HDC sourceDc = CreateCompatibleDC(copyDc);
  if (!sourceDc) {
    SelectObject(copyDc, copyDcPrevious);
    DeleteObject(copy);
    DeleteDC(copyDc);
    return nullptr;
  }

  BITMAP copyDescription{};
  GetObject(copy, sizeof(copyDescription), &copyDescription);
  LONG pitch = copyDescription.bmWidthBytes;
  if (pitch % 4 != 0) pitch += 4 - pitch % 4;

  HGDIOBJ sourceDcPrevious = SelectObject(sourceDc, bitmap);
  BitBlt(copyDc, 0, 0, width, height, sourceDc, 0, 0, SRCCOPY);

  HRGN result = nullptr;
  {
    RectangleBuffer buffer;
    if (buffer.Open()) {
      const ByteRange blue = RangeOf(key, tolerance, 0);
      const ByteRange green = RangeOf(key, tolerance, 1);
      const ByteRange red = RangeOf(key, tolerance, 2);
      auto opaque = [&](const BYTE* pixel) {
        return !(blue.Contains(pixel[0]) && green.Contains(pixel[1]) && red.Contains(pixel[2]));
      };
      // Bottom-up rows: image row 0 is the last row in memory.
      const BYTE* pixelData = static_cast<const BYTE*>(bits);
      bool complete = true;
      std::size_t runs = 0;
      for (LONG y = 0; y < height && complete; ++y) {
        const BYTE* row = pixelData + static_cast<std::ptrdiff_t>(height - 1 - y) * pitch;
        LONG x = 0;
        while (x < width) {
          const LONG runStart = x;
          while (x < width && opaque(row + 4 * x)) ++x;
          if (x > runStart) {
            if (++runs > kMaxRuns || !buffer.Append(runStart, y, x, y + 1)) {
              complete = false;
              break;
            }
            if (buffer.Count() == kBatchSize) buffer.Flush(result);
          }
          ++x;
        }
      }
      // An outline with runs missing would be wrong: without room for the rectangles, or with too
      // many of them, there is none.
      if (complete) {
        buffer.Flush(result);
      } else if (result) {
        DeleteObject(result);
        result = nullptr;
      }
    }
  }

  SelectObject(sourceDc, sourceDcPrevious);
  DeleteDC(sourceDc);
  SelectObject(copyDc, copyDcPrevious);
  DeleteObject(copy);
  DeleteDC(copyDc);
  return result;
}
