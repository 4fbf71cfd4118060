// Region arithmetic on y-x banded rectangle lists: rectangles sorted by top, then left; a band is a
// run of rectangles sharing top and bottom; spans in a band neither overlap nor touch; bands do not
// overlap; touching bands with equal spans are merged. This canonical form makes equality a plain
// comparison. Private to the window system.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace platform::win {

using Rects = std::vector<RECT>;

enum class RegionOp { kAnd, kOr, kXor, kDiff };

// Canonical rectangles covering the union of arbitrary `rects` (empty ones ignored). Input that is
// already banded is taken in one pass.
Rects RectsFromList(const RECT* rects, std::size_t count);

// The combination of two canonical lists.
Rects CombineRects(const Rects& a, const Rects& b, RegionOp op);

// a := a ∪ b. Bands of `a` above `b` are kept in place, so growing a region downwards costs the
// size of `b` plus the bands of `a` it reaches, not the size of `a`.
void UniteInPlace(Rects& a, const Rects& b);

RECT BoundsOf(const Rects& rects);
void OffsetRects(Rects& rects, int dx, int dy);
bool RectsContain(const Rects& rects, int x, int y);
bool RectsIntersect(const Rects& rects, const RECT& r);
// The canonical list of `rects` cut to `r`, in time for the bands that `r` reaches.
Rects RectsWithin(const Rects& rects, const RECT& r);
// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionComplexity(const Rects& rects);

}  // namespace platform::win
