// Native modal message boxes and the beep.
#include "platform/win/backend/backend.h"
#include "platform/win/commctrl.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::string textUtf8 = AnsiToUtf8(text ? text : "");
  // The platform's caption for a box that names none.
  std::string captionUtf8 = AnsiToUtf8(caption ? caption : "Error");
  platform::NativeId native = 0;
  if (owner != nullptr && IsWindow(owner)) {
    HWND top = GetAncestor(owner, GA_ROOT);
    if (top != nullptr) native = top->native;
  }
  return platform::CurrentBackend().MessageBox(native, textUtf8, captionUtf8, type & (MB_TYPEMASK | MB_ICONMASK));
}

BOOL MessageBeep(UINT type) {
  platform::CurrentBackend().Beep(type);
  return TRUE;
}
