#include "controls/bitmap_trackbar.h"

#include "controls/dialog_background.h"
#include "gfx/bitmaps.h"

BEGIN_MESSAGE_MAP(BitmapTrackbar, CSliderCtrl)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CAPTURECHANGED()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BitmapTrackbar::~BitmapTrackbar() {
  if (m_hWnd) DestroyWindow();
}

void BitmapTrackbar::OnPaint() {
  CPaintDC dc(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(nullptr)) return;
  CRect client;
  GetClientRect(&client);
  if (m_background.GetSafeHandle()) {
    DrawBitmap(dc, m_background, client, false);
  } else {
    // Without it the thumb would leave a trail where it has been.
    FillWithDialogBackground(dc, m_hWnd, client);
  }
  CRect thumb;
  GetThumbRect(&thumb);
  CBitmap* image = m_thumbPressed && m_pressedThumbBitmap.GetSafeHandle() ? &m_pressedThumbBitmap : &m_thumbBitmap;
  // Without a thumb image the background stays visible at the thumb instead of a misplaced copy.
  if (!image->GetSafeHandle()) return;
  memory.SelectObject(image);
  dc.BitBlt(thumb.left, thumb.top, thumb.Width(), thumb.Height(), &memory, 0, 0, SRCCOPY);
}

void BitmapTrackbar::OnLButtonDown(UINT flags, CPoint point) {
  m_thumbPressed = FALSE;
  CRect thumb;
  GetThumbRect(&thumb);
  if (!thumb.PtInRect(point)) return;
  m_thumbPressed = TRUE;
  // The control starts dragging its thumb and takes the capture.
  CSliderCtrl::OnLButtonDown(flags, point);
  Invalidate();
}

void BitmapTrackbar::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_thumbPressed) return;
  CSliderCtrl::OnLButtonUp(flags, point);
  m_thumbPressed = FALSE;
  Invalidate();
}

void BitmapTrackbar::OnMouseMove(UINT flags, CPoint point) { CSliderCtrl::OnMouseMove(flags, point); }

void BitmapTrackbar::OnCaptureChanged(CWnd* window) { CSliderCtrl::OnCaptureChanged(window); }

BOOL BitmapTrackbar::OnEraseBkgnd(CDC*) { return FALSE; }
