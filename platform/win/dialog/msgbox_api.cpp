// Modal message boxes and the beep.
#include <cstdio>

#include "platform/win/backend/backend.h"
#include "platform/win/dialog/msgbox_internal.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string textAnsi = text ? text : "";
  // The platform's caption for a box that names none.
  const std::string captionAnsi = caption ? caption : "Error";
  type &= MB_TYPEMASK | MB_ICONMASK;
  platform::NativeId native = 0;
  HWND top = owner != nullptr && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  if (top != nullptr) native = top->native;
  const int answered =
      platform::CurrentBackend().MessageBox(native, AnsiToUtf8(textAnsi), AnsiToUtf8(captionAnsi), type);
  if (answered != 0) return answered;
  const int chosen = platform::win::RunMessageBox(top, textAnsi, captionAnsi, type);
  if (chosen > 0) return chosen;
  // The user must still learn what went wrong, even if no box can be shown.
  if (chosen < 0) std::fprintf(stderr, "%s: %s\n", AnsiToUtf8(captionAnsi).c_str(), AnsiToUtf8(textAnsi).c_str());
  return platform::win::ButtonSetOf(type).fallbackAnswer;
}

BOOL MessageBeep(UINT type) {
  platform::CurrentBackend().Beep(type);
  return TRUE;
}
