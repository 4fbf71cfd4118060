// Clipping of device contexts. The clip that callers set is kept in device coordinates; what
// drawing sees is that clip cut to the canvas and, for surface DCs, to the window's clip list.
#include <limits>

#include "platform/win/gdi/gdi_dc.h"

using namespace platform::win;

namespace {

constexpr LONG kFar = std::numeric_limits<LONG>::max() / 2;

int EffectiveComplexity(HDC__* dc) { return RegionComplexity(dc->Clip()); }

// The clip as it stands, in device coordinates; unbounded when none is set.
Rects CurrentClip(const HDC__& dc) {
  if (dc.state.hasClip) return dc.state.clip;
  return {RECT{-kFar, -kFar, kFar, kFar}};
}

int CombineClip(HDC handle, int left, int top, int right, int bottom, RegionOp op) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return ERROR;
  const POINT v = dc->state.viewport;
  left = Sane(left);
  top = Sane(top);
  right = Sane(right);
  bottom = Sane(bottom);
  const Rects rect =
      left < right && top < bottom ? Rects{RECT{left + v.x, top + v.y, right + v.x, bottom + v.y}} : Rects{};
  dc->state.clip = CombineRects(CurrentClip(*dc), rect, op);
  dc->state.hasClip = true;
  dc->ClipChanged();
  return EffectiveComplexity(dc);
}

}  // namespace

int SelectClipRgn(HDC handle, HRGN region) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return ERROR;
  if (region == nullptr) {
    dc->state.hasClip = false;
    dc->state.clip.clear();
  } else {
    RegionObject* r = LookupRegion(region);
    if (r == nullptr) return ERROR;
    dc->state.hasClip = true;
    dc->state.clip = r->rects;
  }
  dc->ClipChanged();
  return EffectiveComplexity(dc);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, left, top, right, bottom, RegionOp::kAnd);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, left, top, right, bottom, RegionOp::kDiff);
}

int GetClipBox(HDC handle, LPRECT box) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || box == nullptr) return ERROR;
  const POINT origin = dc->LogicalOrigin();
  const Rects& clip = dc->Clip();
  *box = clip.empty() ? RECT{0, 0, 0, 0} : Shifted(BoundsOf(clip), {-origin.x, -origin.y});
  return RegionComplexity(clip);
}
