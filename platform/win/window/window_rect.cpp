// Rectangle helpers. Rectangles include their left and top edges and exclude right and bottom.
#include <algorithm>

#include "platform/win/user.h"

// The edges are stored as given, so an inverted rectangle is accepted here and merely counts as
// empty in IsRectEmpty.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT target, const RECT* source) {
  if (target == nullptr || source == nullptr) return FALSE;
  *target = *source;
  return TRUE;
}

// Null counts as empty, and so does an inverted rectangle, not just one of zero size.
BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Both sides move, so the width changes by twice dx. Negative values shrink and can invert: {0, 0,
// 10, 10} with dx -6 ends with left 6 and right 4, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b) {
  if (target == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Built in a local so that target may be the same rectangle as a or b.
  RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch do not intersect: right edge 10 against left edge 10 gives a
  // width of 0.
  if (IsRectEmpty(&result)) {
    SetRectEmpty(target);
    return FALSE;
  }
  *target = result;
  return TRUE;
}

BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b) {
  if (target == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty input is left out; otherwise {0, 0, 0, 0} would stretch the union to the origin.
  if (IsRectEmpty(a)) {
    *target = IsRectEmpty(b) ? RECT{} : *b;
  } else if (IsRectEmpty(b)) {
    *target = *a;
  } else {
    *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(target);
}

// Compares edges, not areas, so two empty rectangles with different coordinates are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
