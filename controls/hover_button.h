// HoverButton: an owner-drawn push button whose face is one of four skin slices (normal, over,
// down, disabled). It holds the mouse capture while the cursor is over it so that it can show its
// over image, and carries a tooltip.
#pragma once

#include "platform/mfc/mfc.h"

class HoverButton : public CButton {
 public:
  HoverButton() = default;
  // Also destroys the tooltip and the button window.
  ~HoverButton() override;

  // Cuts the four state images out of the window-sized sources at the button's rectangle (dialog
  // client coordinates) and drops the border and tab-stop styles; returns ModifyStyle's result.
  BOOL SetStateImages(int left, int top, int right, int bottom, CBitmap* normalSource, CBitmap* overSource,
                      CBitmap* downSource, CBitmap* disabledSource);
  // The first call fixes the tool rectangle (the client area then); later calls change only the
  // text and the activation. A null text does nothing.
  void SetTooltip(const CString* text, BOOL activate);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CToolTipCtrl m_toolTip;
  // Always draw the normal image, whatever the state.
  BOOL m_fixedImage = FALSE;
  // The cursor is over the button and the button holds the capture for it.
  BOOL m_hover = FALSE;
  CBitmap m_normalBitmap;
  CBitmap m_overBitmap;
  CBitmap m_downBitmap;
  CBitmap m_disabledBitmap;

 protected:
  void EnsureToolTip();

  void OnKillFocus(CWnd* newFocus);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCaptureChanged(CWnd* window);
  BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()
};
