// The right-click menu on the player's background (menu resource IDR_PLAYER_MENU, popped up by the
// skinned dialog): each item does what the window already offers elsewhere.
#include "app/player_dialog.h"
#include "app/resources/resource.h"

void PlayerDialog::ToggleDoubleSize() { ::SetDeviceScale(::GetDeviceScale() == 1 ? 2 : 1); }

LRESULT PlayerDialog::OnInitMenuPopup(WPARAM menu, LPARAM) {
  const UINT check = ::GetDeviceScale() == 2 ? MF_CHECKED : MF_UNCHECKED;
  ::CheckMenuItem(reinterpret_cast<HMENU>(menu), ID_PLAYER_DOUBLE_SIZE, MF_BYCOMMAND | check);
  return 0;
}

BOOL PlayerDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu commands come without a control.
  if (lParam == 0 && HIWORD(wParam) == 0) {
    switch (LOWORD(wParam)) {
      case ID_PLAYER_ABOUT:
        SendMessage(WM_SYSCOMMAND, kAboutCommand, 0);
        return TRUE;
      case ID_PLAYER_DOUBLE_SIZE:
        ToggleDoubleSize();
        return TRUE;
      case ID_PLAYER_MINIMIZE:
        OnButtonClick("MINIMIZE");
        return TRUE;
      case ID_PLAYER_QUIT:
        OnButtonClick("QUIT");
        return TRUE;
      default:
        break;
    }
  }
  return SkinDialog::OnCommand(wParam, lParam);
}
