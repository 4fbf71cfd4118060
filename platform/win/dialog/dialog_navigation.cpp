// Keyboard handling of dialogs: Escape, Enter and Tab, and the tab order.
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/user.h"

namespace {

bool IsTabStop(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control) &&
         (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & WS_TABSTOP);
}

// Sends the command of a button the keyboard pressed; a disabled button only beeps.
void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button != nullptr && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

int EnterTarget(HWND dialog, HWND focus, LRESULT focusCode) {
  if (IsChild(dialog, focus) && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return GetDlgCtrlID(focus);
  LRESULT defaultId = SendMessage(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
}

// Handles a navigation key; false when the key is the control's own.
bool HandleKey(HWND dialog, const MSG& msg) {
  LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (code & DLGC_WANTALLKEYS) return false;
  switch (msg.wParam) {
    case VK_ESCAPE:
      PressButton(dialog, IDCANCEL);
      return true;
    case VK_RETURN:
      PressButton(dialog, EnterTarget(dialog, GetFocus(), code));
      return true;
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
      if (next != nullptr) {
        SetFocus(next);
        if (platform::win::DialogState* state = platform::win::FindDialogState(dialog)) state->lastFocus = next;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (msg == nullptr || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && HandleKey(dialog, *msg)) return TRUE;
  // The characters of the keys handled above would only make the focused control beep.
  if (msg->message == WM_CHAR && (msg->wParam == '\x1b' || msg->wParam == '\r' || msg->wParam == '\t')) {
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  std::vector<HWND> order;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    order.push_back(child);
  }
  if (order.empty()) return nullptr;
  int count = static_cast<int>(order.size());
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (order[i] == control) start = i;
  }
  int step = previous ? -1 : 1;
  if (start < 0) start = previous ? 0 : count - 1;  // the walk begins just past this position
  for (int n = 1; n <= count; ++n) {
    HWND candidate = order[((start + step * n) % count + count) % count];
    if (IsTabStop(candidate)) return candidate;
  }
  return nullptr;
}
