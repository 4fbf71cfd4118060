// Points, sizes and rectangles with the class library's operators and helpers. They derive from the
// plain structures so that they pass wherever a POINT*, SIZE* or RECT* is expected.
#pragma once

#include <algorithm>

#include "platform/win/types.h"

// Does integer arithmetic on points, sizes and rectangles held by value. The classes add no data
// to the plain structures, which is what lets TopLeft and BottomRight view two neighbouring
// rectangle fields as a CPoint. Rectangles are stored as given, even with their edges reversed,
// until NormalizeRect is called. The rectangle operators rest on OffsetRect, IntersectRect and
// UnionRect, so a change to one of these changes the operators too.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT p) : POINT(p) {}
  // Reads a size as the offset from the origin: 30 × 40 becomes the point (30, 40).
  CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  // Unpacks a point from a mouse message's lParam (signed 16-bit halves).
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void SetPoint(int newX, int newY) {
    x = newX;
    y = newY;
  }

  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  // Offset returns nothing; the comma runs it and then yields *this so that calls can be chained.
  CPoint& operator+=(POINT p) { return Offset(p), *this; }
  CPoint& operator-=(POINT p) { return Offset(-p.x, -p.y), *this; }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  CPoint operator-(POINT p) const { return CPoint(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }

  // The pointer refers to this object itself, so a function that fills a POINT writes straight
  // into it.
  operator LPPOINT() { return this; }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE s) : SIZE(s) {}
  CSize(POINT p) : SIZE{p.x, p.y} {}

  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  CSize& operator+=(SIZE s) {
    cx += s.cx;
    cy += s.cy;
    return *this;
  }
  CSize& operator-=(SIZE s) {
    cx -= s.cx;
    cy -= s.cy;
    return *this;
  }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // A null pointer gives the all-zero rectangle, whereas CopyRect leaves its target unchanged on
  // null.
  CRect(LPCRECT r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
  // Corner (10, 20) with size 30 × 40 gives right 40 and bottom 60.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative while left lies beyond right; the same goes for Height with top and bottom.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Returns a reference into the rectangle: assigning to it moves this corner only and so changes
  // the size. The const form below returns a copy.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Right and bottom edges lie outside, as everywhere in the window system.
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Reversed edges count as empty too. (5, 5, 5, 5) is empty but not null, since IsRectNull wants
  // four zeros.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT r) {
    if (r) *static_cast<RECT*>(this) = *r;
  }
  // Compares the four edges exactly, so two empty rectangles at different places are unequal. Null
  // equals nothing.
  bool EqualRect(LPCRECT r) const {
    return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  // Each side moves, so the width grows by twice dx: (10, 10, 20, 20) inflated by 2 and 3 becomes
  // (8, 7, 22, 23), which is 14 × 16.
  void InflateRect(int dx, int dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Positive amounts push each edge outward by its own distance.
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // (30, 5, 10, 15) becomes (10, 5, 30, 15). Call it on rectangles dragged backwards before
  // PtInRect or IntersectRect, which find nothing in reversed ones.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // Both return whether the result is non-empty; an empty intersection becomes all zeros.
  bool IntersectRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) return SetRectEmpty(), false;
    // Takes the inner edges: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Rectangles
    // that merely touch give zero width or height and count as not meeting. Building the result in
    // a local lets a or b point to this rectangle.
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) return SetRectEmpty(), false;
    *this = r;
    return true;
  }
  // Empty rectangles take no part in the union.
  bool UnionRect(LPCRECT a, LPCRECT b) {
    // Null is treated like an empty rectangle, so the other operand is copied unchanged.
    bool aEmpty = !a || CRect(*a).IsRectEmpty();
    bool bEmpty = !b || CRect(*b).IsRectEmpty();
    if (aEmpty && bEmpty) return SetRectEmpty(), false;
    if (aEmpty) return *this = *b, true;
    if (bEmpty) return *this = *a, true;
    // This is the smallest rectangle around both and may cover area in neither: (0, 0, 10, 10)
    // with (20, 20, 30, 30) gives (0, 0, 30, 30). The arguments are worked out before SetRect
    // writes, so a or b may be this rectangle.
    SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
    return true;
  }

  bool operator==(const RECT& r) const { return EqualRect(&r); }
  bool operator!=(const RECT& r) const { return !EqualRect(&r); }
  CRect& operator=(const RECT& r) {
    *static_cast<RECT*>(this) = r;
    return *this;
  }
  CRect& operator+=(POINT p) { return OffsetRect(p), *this; }
  CRect& operator-=(POINT p) { return OffsetRect(-p.x, -p.y), *this; }
  CRect operator+(POINT p) const {
    CRect r(*this);
    r.OffsetRect(p);
    return r;
  }
  CRect operator-(POINT p) const {
    CRect r(*this);
    r.OffsetRect(-p.x, -p.y);
    return r;
  }
  // Operands that do not meet give the all-zero rectangle, so test the result with IsRectEmpty.
  CRect operator&(const RECT& r) const {
    CRect out;
    out.IntersectRect(this, &r);
    return out;
  }
  CRect operator|(const RECT& r) const {
    CRect out;
    out.UnionRect(this, &r);
    return out;
  }
  // The operand is a temporary copy of this rectangle, which lives until the whole expression is
  // done, so its pointer stays valid throughout the call.
  CRect& operator&=(const RECT& r) { return IntersectRect(CRect(*this), &r), *this; }
  CRect& operator|=(const RECT& r) { return UnionRect(CRect(*this), &r), *this; }

  // Lets a CRect be passed without & to functions taking a RECT pointer; through this form they
  // can modify it.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};
