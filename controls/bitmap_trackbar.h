// BitmapTrackbar: the trackbar control painted from a background slice and a thumb image (another
// while the thumb is held). Presses beside the thumb never reach the control, so the thumb moves
// only by being dragged.
#pragma once

#include "platform/mfc/mfc.h"

class BitmapTrackbar : public CSliderCtrl {
 public:
  BitmapTrackbar() = default;
  // Also destroys the trackbar window.
  ~BitmapTrackbar() override;

  CBitmap m_background;
  CBitmap m_thumbBitmap;
  CBitmap m_pressedThumbBitmap;
  // The left button went down inside the thumb and has not come up on the trackbar yet.
  BOOL m_thumbPressed = FALSE;

 protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCaptureChanged(CWnd* window);
  BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()
};
