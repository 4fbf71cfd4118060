// What the window core and GDI know of each other: a window's back buffer, device contexts that
// draw into it, and the rectangles of a region. Private to the window system.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace platform::win {

// A top-level window's back buffer: 32-bit BGRX pixels, rows top-down. `width` and `height` are
// system pixels, each `scale` x `scale` device pixels in `pixels`; `stridePixels` counts device pixels.
struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stridePixels = 0;
  int scale = 1;
};

// A device context drawing into a back buffer. `origin` is the top-left of the target window's
// client area in surface coordinates; nothing is drawn outside `clip` (surface coordinates,
// non-overlapping rectangles). Deleted with DeleteDC.
HDC CreateSurfaceDC(const Surface& surface, POINT origin, const std::vector<RECT>& clip);

// The part of the surface that drawing through this device context has changed so far, in
// surface coordinates (system pixels); empty when nothing was drawn.
RECT SurfaceDCDirtyBounds(HDC dc);

// The rectangles of a region: non-overlapping, sorted by top then left (y-x banded).
const std::vector<RECT>& RegionRects(HRGN region);
HRGN CreateRegionFromRects(const std::vector<RECT>& rects);
// region := region ∪ rects, both canonical; nothing for a handle that is no region.
void UniteRegionWith(HRGN region, const std::vector<RECT>& rects);

}  // namespace platform::win
