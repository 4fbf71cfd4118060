// Runs dialog template 100 modally. Prints the screen rectangles of the dialog, its OK button and
// its two texts once it is initialised, and the dialog's result when it ends.
#include <cstdio>
#include <string>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

namespace {

constexpr UINT_PTR kGiveUpTimer = 1;

void PrintRect(const char* name, HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::printf("%s %ld %ld %ld %ld\n", name, static_cast<long>(r.left), static_cast<long>(r.top),
              static_cast<long>(r.right), static_cast<long>(r.bottom));
}

INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      PrintRect("dialog", dialog);
      PrintRect("ok", GetDlgItem(dialog, IDOK));
      int text = 0;
      // Walks the dialog's direct children in Z order. An icon is a STATIC control too, so the
      // style's type bits tell it from the texts. The first text prints as text1, later ones as
      // text2.
      for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassName(child, className, sizeof className);
        DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
        if (std::string(className) == "STATIC" && (style & SS_TYPEMASK) != SS_ICON) {
          PrintRect(text++ == 0 ? "text1" : "text2", child);
        }
      }
      // The dialog now waits for an answer, so a caller reading through a pipe needs the
      // rectangles flushed out first.
      std::fflush(stdout);
      // If nobody answers within 20 seconds, the timer ends the dialog with -2, which main turns
      // into exit status 1.
      SetTimer(dialog, kGiveUpTimer, 20000, nullptr);
      return TRUE;
    }
    case WM_TIMER:
      EndDialog(dialog, -2);
      return TRUE;
    case WM_COMMAND:
      // The low word is the control's identifier. Escape arrives as IDCANCEL even without a Cancel
      // button.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

int main() {
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "about_box: %s\n", error.c_str());
    return 1;
  }
  // Returns only once the dialog has ended, with the value given to EndDialog.
  INT_PTR result = DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(100), nullptr, AboutProc, 0);
  std::printf("result %ld\n", static_cast<long>(result));
  return result == IDOK ? 0 : 1;
}
