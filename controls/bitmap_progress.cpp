/*
 * Turns mouse positions on the bar into a percentage and paints that share of a fill slice over a
 * full-size background slice. The mouse handlers store the value and invalidate; OnPaint reads it
 * later and clamps it for drawing alone. The slices sit in the base button's normal and down
 * bitmaps, and SetProgressImages can cut them once the window exists.
 */
#include "controls/bitmap_progress.h"

#include <algorithm>

#include "gfx/bitmaps.h"

namespace {

constexpr DWORD kBorderAndTabStop = WS_BORDER | WS_TABSTOP;

}  // namespace

BEGIN_MESSAGE_MAP(BitmapProgress, HoverButton)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL BitmapProgress::SetProgressImages(int left, int top, int right, int bottom, CBitmap* backgroundSource,
                                       CBitmap* fillSource) {
  if (!m_hWnd) return FALSE;
  const RECT rect{left, top, right, bottom};
  if (CDC* dc = GetDC()) {
    if (backgroundSource) CopyBitmapRect(*dc, m_normalBitmap, *backgroundSource, rect);
    if (fillSource) CopyBitmapRect(*dc, m_downBitmap, *fillSource, rect);
    ReleaseDC(dc);
  }
  return ModifyStyle(kBorderAndTabStop, 0);
}

int BitmapProgress::ValueAt(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  const int length = m_vertical ? client.Height() : client.Width();
  if (length <= 0) return 0;
  // Multiplying before dividing keeps the integer result: x = 50 on a bar 200 wide gives 5000 /
  // 200 = 25, where 50 / 200 first would give 0.
  return (m_vertical ? point.y : point.x) * 100 / length;
}

BOOL BitmapProgress::OnEraseBkgnd(CDC*) { return FALSE; }

void BitmapProgress::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  DrawBitmap(dc, m_normalBitmap, client, false);
  // Values from presses outside the bar fill it no further than empty or full.
  const int percent = std::clamp(m_value, 0, 100);
  CRect filled = client;
  if (m_vertical) {
    filled.bottom = client.Height() * percent / 100;
  } else {
    filled.right = client.Width() * percent / 100;
  }
  DrawBitmap(dc, m_downBitmap, filled, false);
}

// Neither the press nor the release reaches the button procedure: the bar takes no focus and no
// capture of its own.
void BitmapProgress::OnLButtonDown(UINT, CPoint point) {
  m_value = ValueAt(point);
  m_tracking = TRUE;
  Invalidate(TRUE);
}

void BitmapProgress::OnLButtonUp(UINT, CPoint) { m_tracking = FALSE; }

void BitmapProgress::OnMouseMove(UINT flags, CPoint point) {
  HoverButton::OnMouseMove(flags, point);
  // The base handler has just updated m_hover: once the cursor is over another window it is FALSE,
  // and the value stays where the drag left it.
  if (m_hover && m_tracking) {
    m_value = ValueAt(point);
    Invalidate(TRUE);
  }
}
