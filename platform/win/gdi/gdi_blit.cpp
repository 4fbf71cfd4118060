// Block transfers between device contexts: copies, stretches and pattern fills, clipped to both
// canvases and to the target's clip. Pixels whose source lies outside the source canvas are left
// as they were.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win/gdi/gdi_dc.h"

using namespace platform::win;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr DWORD PATINVERT = 0x005A0049;

bool UsesSource(DWORD rop) { return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT || rop == SRCINVERT; }

std::uint32_t Combine(DWORD rop, std::uint32_t dst, std::uint32_t src) {
  switch (rop) {
    case SRCAND:
      return dst & src;
    case SRCPAINT:
      return dst | src;
    case SRCINVERT:
      return (dst ^ src) & kWhite;
    default:
      return src;
  }
}

// A rectangle of source device pixels, copied out first when source and target share a canvas so
// that overlapping transfers read the pixels as they were.
struct SourcePixels {
  SourcePixels(const PixelView& canvas, const RECT& deviceArea, bool snapshot)
      : left(deviceArea.left), top(deviceArea.top) {
    if (!snapshot) {
      view = canvas;
      left = 0;
      top = 0;
      return;
    }
    const int w = deviceArea.right - deviceArea.left;
    const int h = deviceArea.bottom - deviceArea.top;
    copy.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      std::memcpy(copy.data() + static_cast<std::size_t>(y) * w, canvas.Row(deviceArea.top + y) + deviceArea.left,
                  w * 4u);
    }
    view = {copy.data(), w, w, h};
  }
  // The pixel at device position (x, y) of the canvas.
  std::uint32_t At(int x, int y) const { return view.Row(y - top)[x - left]; }
  const std::uint32_t* RowFrom(int x, int y) const { return view.Row(y - top) + (x - left); }

  std::vector<std::uint32_t> copy;
  PixelView view;
  int left;
  int top;
};

// What a source pixel means on the target: itself, or for a monochrome source the target's text
// colour (black) or background colour (white).
struct SourceColors {
  SourceColors(const HDC__& src, const HDC__& dst)
      : monochrome(src.memory && src.bitmap->monochrome),
        black(PixelFromColor(dst.state.textColor)),
        white(PixelFromColor(dst.state.bkColor)) {}
  std::uint32_t operator()(std::uint32_t p) const {
    if (!monochrome) return p;
    return (p & kWhite) == 0 ? black : white;
  }

  bool monochrome;
  std::uint32_t black;
  std::uint32_t white;
};

struct Extent {
  int start;
  int length;
  bool flipped;
};

Extent Normalize(int start, int length) {
  return length < 0 ? Extent{start + length, -length, true} : Extent{start, length, false};
}

// Source canvas coordinates for target pixels [first, last) of a stretched run, or -1 outside the
// source: target pixel i takes the source pixel under its centre, floor((2i + 1) * src / (2 * dst)).
std::vector<int> MapAxis(int dstLength, int first, int last, int srcStart, int srcLength, bool mirrored, int srcLimit) {
  std::vector<int> map;
  map.reserve(last - first);
  for (int i = first; i < last; ++i) {
    std::int64_t k = (2 * std::int64_t{i} + 1) * srcLength / (2 * std::int64_t{dstLength});
    if (mirrored) k = srcLength - 1 - k;
    const std::int64_t s = std::int64_t{srcStart} + k;
    map.push_back(s >= 0 && s < srcLimit ? static_cast<int>(s) : -1);
  }
  return map;
}

// The source device pixel of each target device pixel of a run, from the map of its system pixels
// (`logical`): target device pixel i lies in system pixel i / dstScale and takes the source device
// pixel at the same place inside the source's block, so a 1x source is repeated in blocks and a
// scaled source keeps its detail.
std::vector<int> DeviceAxis(const std::vector<int>& logical, int dstScale, int srcScale, bool mirrored) {
  std::vector<int> map;
  map.reserve(logical.size() * dstScale);
  for (std::size_t t = 0; t < logical.size(); ++t) {
    for (int r = 0; r < dstScale; ++r) {
      const int inside = mirrored ? dstScale - 1 - r : r;
      map.push_back(logical[t] < 0 ? -1 : logical[t] * srcScale + inside * srcScale / dstScale);
    }
  }
  return map;
}

template <int kStep>
void RepeatBlocksOf(std::uint32_t* out, const std::uint32_t* in, const int* map, int count) {
  for (int i = 0; i < count; i += kStep) {
    if (map[i] < 0) continue;
    const std::uint32_t pixel = in[map[i]];
    for (int r = 0; r < kStep; ++r) out[i + r] = pixel;
  }
}

// One target row from a 1x source, a block of `step` pixels per source pixel: the step is fixed at
// compile time so that each block is a few plain stores.
void RepeatBlocks(int step, std::uint32_t* out, const std::uint32_t* in, const int* map, int count) {
  switch (step) {
    case 2:
      return RepeatBlocksOf<2>(out, in, map, count);
    case 3:
      return RepeatBlocksOf<3>(out, in, map, count);
    case 4:
      return RepeatBlocksOf<4>(out, in, map, count);
    default:
      return RepeatBlocksOf<1>(out, in, map, count);
  }
}

// The stretch of a source rectangle onto a target rectangle (both logical, either may be
// mirrored by a negative extent), pixel by device pixel.
BOOL Stretch(HDC__* dst, HDC__* src, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
             int srcHeight, DWORD rop) {
  const Extent dx = Normalize(Sane(x), Sane(width));
  const Extent dy = Normalize(Sane(y), Sane(height));
  const Extent sx = Normalize(Sane(srcX), Sane(srcWidth));
  const Extent sy = Normalize(Sane(srcY), Sane(srcHeight));
  if (dx.length == 0 || dy.length == 0 || sx.length == 0 || sy.length == 0) return TRUE;
  const PixelView srcCanvas = src->Canvas();
  const PixelView dstCanvas = dst->Canvas();
  const POINT so = src->LogicalOrigin();
  const POINT dOrigin = dst->LogicalOrigin();
  const RECT target{dx.start + dOrigin.x, dy.start + dOrigin.y, dx.start + dOrigin.x + dx.length,
                    dy.start + dOrigin.y + dy.length};
  // Only target pixels inside the clip are mapped, however large the stretch.
  RECT visible;
  if (!Intersect(target, BoundsOf(dst->Clip()), &visible)) return TRUE;
  const bool mirrorX = dx.flipped != sx.flipped;
  const bool mirrorY = dy.flipped != sy.flipped;
  const std::vector<int> columns =
      DeviceAxis(MapAxis(dx.length, visible.left - target.left, visible.right - target.left, sx.start + so.x, sx.length,
                         mirrorX, srcCanvas.width),
                 dstCanvas.scale, srcCanvas.scale, mirrorX);
  const std::vector<int> rows = DeviceAxis(MapAxis(dy.length, visible.top - target.top, visible.bottom - target.top,
                                                   sy.start + so.y, sy.length, mirrorY, srcCanvas.height),
                                           dstCanvas.scale, srcCanvas.scale, mirrorY);
  const bool sameCanvas = srcCanvas.top == dstCanvas.top;
  const RECT whole = srcCanvas.Device({0, 0, srcCanvas.width, sameCanvas ? srcCanvas.height : 0});
  const SourcePixels pixels(srcCanvas, whole, sameCanvas);
  const SourceColors colors(*src, *dst);
  const RECT origin = dstCanvas.Device(visible);
  const bool plainCopy = rop == SRCCOPY && !colors.monochrome;
  ForEachClipped(dst, visible, [&](const RECT& logicalPart) {
    const RECT part = dstCanvas.Device(logicalPart);
    const int count = part.right - part.left;
    const int* map = columns.data() + (part.left - origin.left);
    if (plainCopy && srcCanvas.scale == 1) {
      // A 1x source pixel covers a whole block of the target: its first row is made, the others copied.
      const int step = dstCanvas.scale;
      for (int row = part.top; row < part.bottom; row += step) {
        const int sourceRow = rows[row - origin.top];
        if (sourceRow < 0) continue;
        std::uint32_t* out = dstCanvas.Row(row) + part.left;
        RepeatBlocks(step, out, pixels.RowFrom(0, sourceRow), map, count);
        for (int r = 1; r < step; ++r) std::memcpy(dstCanvas.Row(row + r) + part.left, out, count * 4u);
      }
      return;
    }
    for (int row = part.top; row < part.bottom; ++row) {
      const int sourceRow = rows[row - origin.top];
      if (sourceRow < 0) continue;
      std::uint32_t* out = dstCanvas.Row(row) + part.left;
      const std::uint32_t* in = pixels.RowFrom(0, sourceRow);
      if (plainCopy) {
        for (int i = 0; i < count; ++i) {
          if (map[i] >= 0) out[i] = in[map[i]];
        }
        continue;
      }
      for (int i = 0; i < count; ++i) {
        if (map[i] >= 0) out[i] = Combine(rop, out[i], colors(in[map[i]]));
      }
    }
  });
  return TRUE;
}

}  // namespace

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  x = Sane(x);
  y = Sane(y);
  width = Sane(width);
  height = Sane(height);
  const Extent ex = Normalize(x, width);
  const Extent ey = Normalize(y, height);
  if (rop == PATCOPY && dc->state.brush->isNull) return TRUE;
  const std::uint32_t pattern = PixelFromColor(dc->state.brush->color);
  const PixelView canvas = dc->Canvas();
  const RECT area = Shifted({ex.start, ey.start, ex.start + ex.length, ey.start + ey.length}, dc->LogicalOrigin());
  ForEachClipped(dc, area, [&](const RECT& logicalPart) {
    const RECT part = canvas.Device(logicalPart);
    for (int row = part.top; row < part.bottom; ++row) {
      std::uint32_t* p = canvas.Row(row);
      for (int col = part.left; col < part.right; ++col) {
        switch (rop) {
          case BLACKNESS:
            p[col] = 0;
            break;
          case WHITENESS:
            p[col] = kWhite;
            break;
          case DSTINVERT:
            p[col] = ~p[col] & kWhite;
            break;
          case PATINVERT:
            p[col] = (p[col] ^ pattern) & kWhite;
            break;
          default:
            p[col] = pattern;
        }
      }
    }
  });
  return TRUE;
}

BOOL BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY, DWORD rop) {
  if (!UsesSource(rop)) return PatBlt(dstHandle, x, y, width, height, rop);
  HDC__* dst = LookupDC(dstHandle);
  HDC__* src = LookupDC(srcHandle);
  if (dst == nullptr || src == nullptr) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  x = Sane(x);
  y = Sane(y);
  width = Sane(width);
  height = Sane(height);
  srcX = Sane(srcX);
  srcY = Sane(srcY);
  const PixelView srcCanvas = src->Canvas();
  const PixelView dstCanvas = dst->Canvas();
  // Between scales every device pixel is mapped (nearest neighbour); a 1:1 stretch is the same copy.
  if (srcCanvas.scale != dstCanvas.scale) return Stretch(dst, src, x, y, width, height, srcX, srcY, width, height, rop);
  const int scale = dstCanvas.scale;
  const POINT so = src->LogicalOrigin();
  const POINT dOrigin = dst->LogicalOrigin();
  RECT source;
  const RECT wanted{srcX + so.x, srcY + so.y, srcX + so.x + width, srcY + so.y + height};
  if (!Intersect(wanted, {0, 0, srcCanvas.width, srcCanvas.height}, &source)) return TRUE;
  // Target canvas position = source canvas position + shift.
  const POINT shift{x + dOrigin.x - wanted.left, y + dOrigin.y - wanted.top};
  const SourcePixels pixels(srcCanvas, srcCanvas.Device(source), srcCanvas.top == dstCanvas.top);
  const SourceColors colors(*src, *dst);
  ForEachClipped(dst, Shifted(source, shift), [&](const RECT& logicalPart) {
    const RECT part = dstCanvas.Device(logicalPart);
    for (int row = part.top; row < part.bottom; ++row) {
      std::uint32_t* out = dstCanvas.Row(row) + part.left;
      const std::uint32_t* in = pixels.RowFrom(part.left - shift.x * scale, row - shift.y * scale);
      const int count = part.right - part.left;
      if (rop == SRCCOPY && !colors.monochrome) {
        std::memcpy(out, in, count * 4u);
      } else {
        for (int i = 0; i < count; ++i) out[i] = Combine(rop, out[i], colors(in[i]));
      }
    }
  });
  return TRUE;
}

BOOL StretchBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  if (!UsesSource(rop)) return PatBlt(dstHandle, x, y, width, height, rop);
  if (width == srcWidth && height == srcHeight && width > 0 && height > 0) {
    return BitBlt(dstHandle, x, y, width, height, srcHandle, srcX, srcY, rop);
  }
  HDC__* dst = LookupDC(dstHandle);
  HDC__* src = LookupDC(srcHandle);
  if (dst == nullptr || src == nullptr) return FALSE;
  return Stretch(dst, src, x, y, width, height, srcX, srcY, srcWidth, srcHeight, rop);
}
