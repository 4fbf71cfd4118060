// Reaching a dialog's controls by id.
#include "platform/win/commctrl.h"
#include "platform/win/user.h"

// Finds a control by its id and passes the call on to it, answering FALSE or 0 when there is none.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr && SetWindowText(item, text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) {
    // A missing control still leaves an empty string, if the buffer has room for the terminator.
    if (buffer != nullptr && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, maxCount));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr ? SendMessage(item, message, wParam, lParam) : 0;
}
