// Builds a window region from a colour-keyed bitmap.
#pragma once

#include "platform/win/win.h"

// The region of the pixels of `bitmap` whose colour lies outside key ± tolerance (per colour byte,
// 0x00RRGGBB), in the bitmap's pixel coordinates; null when the bitmap is null or cannot be read, or
// when its outline would take more than 1,048,576 rectangles (one per horizontal run).
// The caller owns the region. `bitmap` must not be selected into a device context.
HRGN CreateRegionFromBitmap(HBITMAP bitmap, DWORD key, DWORD tolerance);
