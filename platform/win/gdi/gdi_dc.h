// The device context behind an HDC: a canvas (a memory DC's bitmap or a window's back buffer), its
// drawing state and its clip. Private to the window system.
#pragma once

#include <vector>

#include "platform/win/gdi/gdi_internal.h"
#include "platform/win/paint/surface.h"

namespace platform::win {

// What SaveDC keeps. The selected bitmap is not part of it: it stays with the device context.
struct DcState {
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  FontObject* font = nullptr;
  BrushObject* brush = nullptr;
  PenObject* pen = nullptr;
  POINT viewport{0, 0};
  POINT penPosition{0, 0};
  bool hasClip = false;
  Rects clip;  // device coordinates
};

}  // namespace platform::win

struct HDC__ {
  bool memory = true;
  // A memory DC's device scale while the stock bitmap is selected: that of the DC it was made
  // compatible with (the screen's for none).
  int compatibleScale = 1;
  platform::win::BitmapObject* bitmap = nullptr;
  platform::win::Surface surface;
  POINT origin{0, 0};             // device (0, 0) on the canvas
  platform::win::Rects baseClip;  // canvas coordinates, for surface DCs
  platform::win::DcState state;
  std::vector<platform::win::DcState> saved;
  RECT dirty{0, 0, 0, 0};

  platform::win::PixelView Canvas() const;
  // The scale of what CreateCompatibleBitmap makes for this DC: its canvas's, or for a memory DC
  // with nothing selected, the scale it was made compatible with.
  int CompatibleScale() const;
  // Logical (0, 0) on the canvas.
  POINT LogicalOrigin() const { return {origin.x + state.viewport.x, origin.y + state.viewport.y}; }
  // Where drawing may land, in canvas coordinates.
  const platform::win::Rects& Clip();
  void ClipChanged() { clipValid_ = false; }
  // Records a changed canvas rectangle (already clipped) for surface DCs.
  void Touch(const RECT& canvasRect);

 private:
  platform::win::Rects effectiveClip_;
  bool clipValid_ = false;
};

namespace platform::win {

HDC__* LookupDC(HDC dc);
bool Intersect(const RECT& a, const RECT& b, RECT* out);
RECT Shifted(RECT r, POINT by);

// Coordinates and extents from callers are limited to ±2^28, far beyond any canvas, so that the
// sums made while drawing cannot overflow.
int Sane(long long v);
RECT Sane(const RECT& r);

// Calls `paint` with each clip rectangle of `dc` that meets `canvasRect`, cut to it, and records
// what it touched.
template <typename Paint>
void ForEachClipped(HDC__* dc, const RECT& canvasRect, Paint&& paint) {
  for (const RECT& clip : dc->Clip()) {
    if (clip.top >= canvasRect.bottom) break;
    RECT part;
    if (!Intersect(clip, canvasRect, &part)) continue;
    paint(part);
    dc->Touch(part);
  }
}

// Like ForEachClipped, for a rectangle of device pixels (the canvas's clip is in system pixels,
// never negative): `paint` gets device rectangles.
template <typename Paint>
void ForEachClippedDevice(HDC__* dc, const RECT& deviceRect, Paint&& paint) {
  const PixelView canvas = dc->Canvas();
  const int s = canvas.scale;
  for (const RECT& clip : dc->Clip()) {
    const RECT device = canvas.Device(clip);
    if (device.top >= deviceRect.bottom) break;
    RECT part;
    if (!Intersect(device, deviceRect, &part)) continue;
    paint(part);
    dc->Touch({part.left / s, part.top / s, (part.right + s - 1) / s, (part.bottom + s - 1) / s});
  }
}

}  // namespace platform::win
