// Brushes, pens and the simple shapes drawn with them: filled and framed rectangles, 1-pixel
// lines, three-dimensional edges, focus rectangles and single pixels.
#include <algorithm>
#include <cstdlib>

#include "platform/win/gdi/gdi_dc.h"

using namespace platform::win;

namespace {

// The colours of the button look's edges.
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(227, 227, 227);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDarkShadow = RGB(105, 105, 105);
constexpr long long kLongestLine = 1 << 20;

void FillCanvas(HDC__* dc, const RECT& canvasRect, std::uint32_t pixel) {
  const PixelView canvas = dc->Canvas();
  ForEachClipped(dc, canvasRect, [&](const RECT& part) { FillPart(canvas, part, pixel); });
}

// An empty or inverted rectangle draws nothing. Edges are clamped before the logical origin is
// added, which keeps the sums within an int.
void FillLogical(HDC__* dc, long long left, long long top, long long right, long long bottom, COLORREF color) {
  if (left >= right || top >= bottom) return;
  FillCanvas(dc, Shifted(Sane(RECT{Sane(left), Sane(top), Sane(right), Sane(bottom)}), dc->LogicalOrigin()),
             PixelFromColor(color));
}

// The rows take the corners and the columns start one pixel in: {0, 0, 5, 4} paints rows 0 and 3,
// then columns 0 and 4 over rows 1 and 2. Callers must rule out empty rectangles, as {0, 5, 10, 5}
// would still paint rows 4 and 5.
void Frame(HDC__* dc, const RECT& frame, COLORREF color) {
  const RECT r = Sane(frame);
  FillLogical(dc, r.left, r.top, r.right, r.top + 1, color);
  FillLogical(dc, r.left, r.bottom - 1, r.right, r.bottom, color);
  FillLogical(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, color);
  FillLogical(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, color);
}

// One ring of an edge: the top and left sides in one colour, then bottom and right over them.
void EdgeRing(HDC__* dc, const RECT& r, UINT sides, COLORREF topLeft, COLORREF bottomRight) {
  if ((sides & BF_TOP) != 0) FillLogical(dc, r.left, r.top, r.right, r.top + 1, topLeft);
  if ((sides & BF_LEFT) != 0) FillLogical(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
  // Coming last, these sides own the shared corners: in a full ring on {0, 0, 10, 10}, pixels (9,
  // 0) and (0, 9) get the bottom-right colour.
  if ((sides & BF_BOTTOM) != 0) FillLogical(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  if ((sides & BF_RIGHT) != 0) FillLogical(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

bool InClip(HDC__* dc, int canvasX, int canvasY) { return RectsContain(dc->Clip(), canvasX, canvasY); }

void Plot(HDC__* dc, int x, int y, std::uint32_t pixel) {
  const POINT o = dc->LogicalOrigin();
  const int cx = Sane(x) + o.x;
  const int cy = Sane(y) + o.y;
  // FillPart does no bounds check, so this test is what keeps the write on the canvas.
  if (!InClip(dc, cx, cy)) return;
  FillPart(dc->Canvas(), {cx, cy, cx + 1, cy + 1}, pixel);
  dc->Touch({cx, cy, cx + 1, cy + 1});
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new BrushObject(color & 0xFFFFFF, false);
  RegisterObject(brush);
  return brush;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_NULL) return nullptr;
  auto* pen = new PenObject(style, width, color & 0xFFFFFF);
  RegisterObject(pen);
  return pen;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  HDC__* dc = LookupDC(handle);
  BrushObject* brush = LookupBrush(brushHandle);
  if (dc == nullptr || brush == nullptr || rect == nullptr) return 0;
  // A hollow brush paints nothing and still counts as success.
  if (!brush->isNull) FillLogical(dc, rect->left, rect->top, rect->right, rect->bottom, brush->color);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  HDC__* dc = LookupDC(handle);
  BrushObject* brush = LookupBrush(brushHandle);
  if (dc == nullptr || brush == nullptr || rect == nullptr) return 0;
  if (!brush->isNull && rect->left < rect->right && rect->top < rect->bottom) Frame(dc, *rect, brush->color);
  return 1;
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
  HDC__* dc = LookupDC(handle);
  RegionObject* region = LookupRegion(regionHandle);
  BrushObject* brush = LookupBrush(brushHandle);
  if (dc == nullptr || region == nullptr || brush == nullptr) return FALSE;
  if (brush->isNull) return TRUE;
  // Region rectangles are taken as logical here and move with the viewport, unlike in
  // SelectClipRgn, which stores them as device coordinates.
  for (const RECT& r : region->rects) FillLogical(dc, r.left, r.top, r.right, r.bottom, brush->color);
  return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->state.penPosition;
  // Kept in logical coordinates within the saved state, so RestoreDC also brings back the pen
  // position.
  dc->state.penPosition = {x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  const POINT from = dc->state.penPosition;
  // Moves before the early returns below, so a null pen or an overlong line still leaves the next
  // LineTo starting from here.
  dc->state.penPosition = {x, y};
  if (dc->state.pen->style == PS_NULL) return TRUE;
  const std::uint32_t pixel = PixelFromColor(dc->state.pen->color);
  // Bresenham; the end point itself is not drawn.
  const long long dx = std::llabs(static_cast<long long>(x) - from.x);
  // Held negative, so dx - dy below is the sum of both lengths and dx + dy their difference.
  const long long dy = -std::llabs(static_cast<long long>(y) - from.y);
  const int stepX = from.x < x ? 1 : -1;
  const int stepY = from.y < y ? 1 : -1;
  // Walking a line is linear in its length: absurd coordinates must not stall the caller.
  if (dx - dy > kLongestLine) return TRUE;
  long long error = dx + dy;
  int px = from.x;
  int py = from.y;
  while (px != x || py != y) {
    Plot(dc, px, py, pixel);
    // Both tests use the error from before either step, which allows a diagonal move. From (0, 0)
    // to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += stepX;
    }
    if (twice <= dx) {
      error += dx;
      py += stepY;
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return FALSE;
  // The fill leaves the outermost pixels to the pen: {0, 0, 10, 10} fills {1, 1, 9, 9}.
  if (!dc->state.brush->isNull) FillLogical(dc, left + 1, top + 1, right - 1, bottom - 1, dc->state.brush->color);
  if (dc->state.pen->style != PS_NULL && left < right && top < bottom) {
    Frame(dc, {left, top, right, bottom}, dc->state.pen->color);
  }
  return TRUE;
}

// Draws an outer ring, then an inner one on the rectangle shrunk by the sides just drawn. With all
// sides, both rings and BF_ADJUST, {0, 0, 20, 20} comes back as {2, 2, 18, 18}. If both the raised
// and sunken bits of a ring are set, raised wins.
BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || rect == nullptr) return FALSE;
  RECT r = Sane(*rect);
  if ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) != 0) {
    const bool raised = (edge & BDR_RAISEDOUTER) != 0;
    EdgeRing(dc, r, flags, raised ? kLight : kShadow, raised ? kDarkShadow : kHighlight);
  }
  const auto inset = [&r, flags] {
    if ((flags & BF_LEFT) != 0) ++r.left;
    if ((flags & BF_TOP) != 0) ++r.top;
    if ((flags & BF_RIGHT) != 0) --r.right;
    if ((flags & BF_BOTTOM) != 0) --r.bottom;
  };
  if ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) != 0) inset();
  if ((edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) != 0) {
    const bool raised = (edge & BDR_RAISEDINNER) != 0;
    EdgeRing(dc, r, flags, raised ? kHighlight : kDarkShadow, raised ? kShadow : kLight);
    inset();
  }
  if ((flags & BF_ADJUST) != 0) *rect = r;
  return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || rect == nullptr) return FALSE;
  const POINT o = dc->LogicalOrigin();
  const PixelView canvas = dc->Canvas();
  const RECT r = Sane(*rect);
  // Only the part of the frame inside the clip is walked, however large the rectangle.
  RECT visible;
  if (!Intersect(r, Shifted(BoundsOf(dc->Clip()), {-o.x, -o.y}), &visible)) return TRUE;
  // Every other pixel of the frame inverted, so drawing it twice removes it.
  const auto invert = [&](int x, int y) {
    // The pattern follows logical coordinates and not the visible part, so a repeat call under a
    // different clip still hits the same pixels.
    if (((x + y) & 1) != 0 || !InClip(dc, x + o.x, y + o.y)) return;
    const RECT block = canvas.Device({x + o.x, y + o.y, x + o.x + 1, y + o.y + 1});
    for (int row = block.top; row < block.bottom; ++row) {
      for (int col = block.left; col < block.right; ++col) canvas.Row(row)[col] = ~canvas.Row(row)[col] & 0xFFFFFF;
    }
    dc->Touch({x + o.x, y + o.y, x + o.x + 1, y + o.y + 1});
  };
  for (int x = visible.left; x < visible.right; ++x) {
    invert(x, r.top);
    // In a frame one pixel high both rows are the same, and a second inversion would undo the
    // first.
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  // Skips the top and bottom rows, whose corners are already inverted; doing them again would
  // cancel them.
  for (int y = std::max(visible.top, r.top + 1); y < std::min(visible.bottom, r.bottom - 1); ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  Plot(dc, x, y, PixelFromColor(color));
  // The colour is returned even when the clip keeps the pixel from being drawn.
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  const POINT o = dc->LogicalOrigin();
  x = Sane(x) + o.x;
  y = Sane(y) + o.y;
  // Also bounds the read below: a pixel outside the clip cannot be read, even if it is on the
  // canvas.
  if (!InClip(dc, x, y)) return CLR_INVALID;
  const PixelView canvas = dc->Canvas();
  // The top left device pixel stands for the whole block: at scale 2, canvas pixel (3, 4) is read
  // from row 8, column 6.
  return ColorFromPixel(canvas.Row(y * canvas.scale)[x * canvas.scale]);
}
