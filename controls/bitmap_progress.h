// BitmapProgress: a percentage bar of two skin slices, a background (m_normalBitmap) and a fill
// (m_downBitmap) drawn over it from the left edge, or from the top edge when vertical. The value
// follows a press on the bar and a drag over it.
#pragma once

#include "controls/hover_button.h"

class BitmapProgress : public HoverButton {
 public:
  BitmapProgress() = default;
  ~BitmapProgress() override = default;

  // Cuts the background and fill out of the window-sized sources at the bar's rectangle (dialog
  // client coordinates) and drops the border and tab-stop styles; returns ModifyStyle's result.
  BOOL SetProgressImages(int left, int top, int right, int bottom, CBitmap* backgroundSource, CBitmap* fillSource);

  // The fill and the mouse run along the height, filling from the top edge down.
  BOOL m_vertical = FALSE;
  // A left-button press on the bar has not yet been followed by a release that reached it.
  BOOL m_tracking = FALSE;
  // Percent; a press or move reported outside the bar can put it beyond 0 to 100.
  int m_value = 0;

 protected:
  // The value at a point of the client area, not clamped.
  int ValueAt(CPoint point) const;

  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
