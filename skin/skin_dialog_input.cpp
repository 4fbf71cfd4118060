// Mouse input on the dialog's background: dragging, the popup menu, and mouse moves by name.
#include "skin/skin_dialog.h"

void SkinDialog::OnLButtonDown(UINT flags, CPoint point) {
  // A press on a caption starts the system's move loop, so the captionless window drags by any point.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  CDialog::OnLButtonDown(flags, point);
}

// The dialog's class asks for double clicks, so a quick second press at the same spot arrives as
// one; it drags all the same.
void SkinDialog::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void SkinDialog::OnRButtonDown(UINT flags, CPoint point) {
  if (m_menuId == 0) {
    CDialog::OnRButtonDown(flags, point);
    return;
  }
  LPCSTR menuName = MAKEINTRESOURCE(LOWORD(m_menuId));
  HMENU menu = ::LoadMenu(AfxFindResourceHandle(menuName, RT_MENU), menuName);
  if (!menu) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  if (HMENU popup = ::GetSubMenu(menu, 0)) {
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
  }
  ::DestroyMenu(menu);
}

void SkinDialog::OnMouseMove(UINT flags, CPoint point) {
  CDialog::OnMouseMove(flags, point);
  OnControlMouseMove("", point.x, point.y);
}
