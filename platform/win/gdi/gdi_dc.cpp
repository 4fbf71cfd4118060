// Device contexts: memory DCs over a selected bitmap, surface DCs over a window's back buffer, and
// the drawing state that both share.
#include "platform/win/gdi/gdi_dc.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/win/backend/backend.h"

namespace platform::win {
namespace {

// Fills in the object pointers that DcState leaves null. LineTo and Rectangle follow the pen and
// brush without a check, so a new DC needs this before it is registered.
void InitState(DcState& state) {
  state.font = StockFont(SYSTEM_FONT);
  state.brush = LookupBrush(GetStockObject(WHITE_BRUSH));
  state.pen = LookupPen(GetStockObject(BLACK_PEN));
}

// Carries a region complexity code through SelectObject's handle return type; the result is a
// number and must not be followed as a pointer.
HGDIOBJ AsResult(int value) { return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(value)); }

}  // namespace

HDC__* LookupDC(HDC dc) { return dc != nullptr && IsLiveDC(dc) ? dc : nullptr; }

// `out` is written even when the answer is false, and then holds an empty or inverted rectangle.
// Edges that only touch do not meet: 0 to 5 and 5 to 9 give left 5, right 5.
bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out->left < out->right && out->top < out->bottom;
}

RECT Shifted(RECT r, POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

int Sane(long long v) {
  constexpr long long kLimit = 1 << 28;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

RECT Sane(const RECT& r) { return {Sane(r.left), Sane(r.top), Sane(r.right), Sane(r.bottom)}; }

}  // namespace platform::win

using namespace platform::win;

PixelView HDC__::Canvas() const {
  if (memory) return bitmap->view;
  return {surface.pixels, surface.stridePixels, surface.width, surface.height, surface.scale};
}

int HDC__::CompatibleScale() const {
  if (!memory) return surface.scale;
  return bitmap->stock ? compatibleScale : bitmap->scale;
}

// The result is cached until ClipChanged, and the reference points into the DC, so a later
// recomputation changes what it shows. On a 100 x 50 bitmap, a set clip of {0, 0, 200, 20} comes
// out as {0, 0, 100, 20}.
const Rects& HDC__::Clip() {
  if (clipValid_) return effectiveClip_;
  const PixelView canvas = Canvas();
  const Rects whole{RECT{0, 0, canvas.width, canvas.height}};
  const Rects& base = memory ? whole : baseClip;
  if (state.hasClip) {
    // Works on a copy: the stored clip stays in device coordinates, and shifting it in place would
    // add the origin again at each recomputation.
    Rects clip = state.clip;
    OffsetRects(clip, origin.x, origin.y);
    effectiveClip_ = CombineRects(base, clip, RegionOp::kAnd);
  } else {
    effectiveClip_ = base;
  }
  clipValid_ = true;
  return effectiveClip_;
}

void HDC__::Touch(const RECT& r) {
  if (memory) return;
  // An empty box is replaced, not merged, since its zero corner would stretch the union to the
  // canvas origin. After that the box only grows: {0, 0, 10, 10} and {50, 50, 60, 60} give {0, 0,
  // 60, 60}.
  if (dirty.left >= dirty.right) {
    dirty = r;
    return;
  }
  dirty = {std::min(dirty.left, r.left), std::min(dirty.top, r.top), std::max(dirty.right, r.right),
           std::max(dirty.bottom, r.bottom)};
}

HDC platform::win::CreateSurfaceDC(const Surface& surface, POINT origin, const std::vector<RECT>& clip) {
  auto* dc = new HDC__;
  dc->memory = false;
  dc->surface = surface;
  dc->origin = origin;
  const Rects bounds{RECT{0, 0, surface.width, surface.height}};
  // Cutting the list to the surface here keeps drawing inside the back buffer, because Clip does
  // not check baseClip against the canvas again.
  dc->baseClip = CombineRects(RectsFromList(clip.data(), clip.size()), bounds, RegionOp::kAnd);
  InitState(dc->state);
  RegisterDC(dc);
  return dc;
}

RECT platform::win::SurfaceDCDirtyBounds(HDC handle) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? RECT{0, 0, 0, 0} : dc->dirty;
}

HDC CreateCompatibleDC(HDC like) {
  HDC__* model = LookupDC(like);
  auto* dc = new HDC__;
  dc->compatibleScale = model != nullptr ? model->CompatibleScale() : platform::DeviceScale();
  dc->bitmap = StockBitmap();
  InitState(dc->state);
  RegisterDC(dc);
  return dc;
}

BOOL DeleteDC(HDC handle) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  UnregisterDC(dc);
  // Frees the bitmap for selection into another DC and leaves it no pointer to the deleted one.
  // Surface DCs have no bitmap, hence the null test.
  if (dc->bitmap != nullptr && dc->bitmap->selectedInto == dc) dc->bitmap->selectedInto = nullptr;
  delete dc;
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return nullptr;
  if (BitmapObject* bitmap = LookupBitmap(object)) {
    if (!dc->memory) return nullptr;
    // A bitmap belongs to one memory DC at a time. Selecting it again into the same DC passes: the
    // link is cleared and then set anew.
    if (bitmap->selectedInto != nullptr && bitmap->selectedInto != dc) return nullptr;
    BitmapObject* previous = dc->bitmap;
    if (previous->selectedInto == dc) previous->selectedInto = nullptr;
    // The stock bitmap may sit in many DCs at once, so it records no owner.
    if (!bitmap->stock) bitmap->selectedInto = dc;
    dc->bitmap = bitmap;
    // The cached clip was cut to the old bitmap's size.
    dc->ClipChanged();
    return previous;
  }
  if (RegionObject* region = LookupRegion(object)) return AsResult(SelectClipRgn(handle, static_cast<HRGN>(region)));
  if (BrushObject* brush = LookupBrush(object)) return std::exchange(dc->state.brush, brush);
  if (PenObject* pen = LookupPen(object)) return std::exchange(dc->state.pen, pen);
  if (FontObject* font = LookupFont(object)) return std::exchange(dc->state.font, font);
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT objectType) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return nullptr;
  switch (objectType) {
    case OBJ_BITMAP:
      return dc->memory ? dc->bitmap : nullptr;
    case OBJ_BRUSH:
      return dc->state.brush;
    case OBJ_PEN:
      return dc->state.pen;
    case OBJ_FONT:
      return dc->state.font;
    default:
      return nullptr;
  }
}

int SaveDC(HDC handle) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedLevel) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  const int count = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest: with 3 saved, -1 becomes 3 and -3 becomes 1, while
  // 0 and -4 fall outside and fail.
  const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
  if (level < 1 || level > count) return FALSE;
  dc->state = dc->saved[level - 1];
  // The restored level goes too, along with those above it: restoring 2 of 3 leaves one.
  dc->saved.resize(level - 1);
  dc->ClipChanged();
  return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
  HDC__* dc = LookupDC(handle);
  switch (index) {
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case HORZRES:
      return dc == nullptr ? 0 : dc->Canvas().width;
    case VERTRES:
      return dc == nullptr ? 0 : dc->Canvas().height;
    default:
      return 0;
  }
}

// Masking off the top byte keeps a stored colour from equalling CLR_INVALID, which is left to mean
// a dead handle.
COLORREF SetTextColor(HDC handle, COLORREF color) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? CLR_INVALID : std::exchange(dc->state.textColor, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC handle) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? CLR_INVALID : dc->state.textColor;
}
COLORREF SetBkColor(HDC handle, COLORREF color) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? CLR_INVALID : std::exchange(dc->state.bkColor, color & 0xFFFFFF);
}
COLORREF GetBkColor(HDC handle) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? CLR_INVALID : dc->state.bkColor;
}
int SetBkMode(HDC handle, int mode) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->state.bkMode, mode);
}
int GetBkMode(HDC handle) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? 0 : dc->state.bkMode;
}
int SetStretchBltMode(HDC handle, int mode) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->state.stretchMode, mode);
}
int GetStretchBltMode(HDC handle) {
  HDC__* dc = LookupDC(handle);
  return dc == nullptr ? 0 : dc->state.stretchMode;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT previous) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->state.viewport;
  // The clip needs no refresh, because it is stored in device coordinates and stays put when the
  // logical origin moves.
  dc->state.viewport = {Sane(x), Sane(y)};
  return TRUE;
}
BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, LPPOINT previous) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  // Adds in 64 bits, as an origin of 2^28 plus a large offset could overflow an int before the
  // clamp.
  return SetViewportOrgEx(handle, Sane(static_cast<long long>(dc->state.viewport.x) + dx),
                          Sane(static_cast<long long>(dc->state.viewport.y) + dy), previous);
}
BOOL GetViewportOrgEx(HDC handle, LPPOINT origin) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || origin == nullptr) return FALSE;
  *origin = dc->state.viewport;
  return TRUE;
}
