/*
 * The brush comes from a synchronous message to the control's parent, or from the system without a
 * parent or an answer; neither brush is deleted here.
 */
#include "controls/dialog_background.h"

void FillWithDialogBackground(CDC& dc, HWND control, const RECT& rect) {
  HWND dialog = ::GetParent(control);
  auto brush = dialog
                   ? reinterpret_cast<HBRUSH>(::SendMessage(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                            reinterpret_cast<LPARAM>(dialog)))
                   : nullptr;
  ::FillRect(dc.m_hDC, &rect, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
}
