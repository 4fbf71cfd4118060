// The dialog class's window procedure: the dialog procedure first, then the dialog defaults.
#include <string_view>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Messages whose answer is the dialog procedure's own result rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // The subtraction reaches down to the first of the consecutive colour messages, whose answer is
  // a brush handle the sender needs unchanged.
  return (message >= WM_CTLCOLORBTN - 3 && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
         message == WM_QUERYDRAGICON;
}

// Guards the restyling in SetDefaultId: BM_SETSTYLE on a check box or radio button would turn it
// into a push button.
bool IsPushButton(HWND control) {
  if (control == nullptr) return false;
  char className[16] = {};
  GetClassName(control, className, sizeof className);
  DWORD type = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & BS_TYPEMASK;
  return std::string_view(className) == "BUTTON" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Asks the children in sibling order and takes the first that calls itself a default push button;
// 0 means there is none.
int TemplateDefaultId(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
  }
  return 0;
}

void SetDefaultId(HWND dialog, DialogState& state, int id) {
  // Must be read before defaultId changes, since DM_GETDEFID answers from that field and the old
  // button could no longer be found.
  LRESULT current = SendMessage(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(current) == DC_HASDEFID) {
    HWND old = GetDlgItem(dialog, LOWORD(current));
    if (IsPushButton(old)) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  state.defaultId = id;
  HWND now = GetDlgItem(dialog, id);
  if (IsPushButton(now)) SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void FocusFirstControl(HWND dialog, DialogState* state) {
  HWND target = state ? state->lastFocus : nullptr;
  // The remembered control may since have been destroyed, hidden or disabled; the first tab stop
  // then takes its place.
  if (target == nullptr || !IsChild(dialog, target) || !IsWindowVisible(target) || !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  }
  if (target != nullptr) SetFocus(target);
}

LRESULT DialogDefaults(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive while CreateWindowEx is still running, so each use below checks
  // it.
  DialogState* state = FindDialogState(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wParam);
      // Sent to the dialog itself rather than handled directly, so the dialog procedure can supply
      // its own background brush.
      auto brush =
          reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT client{};
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel != nullptr && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Posted, so WM_CLOSE returns before the command runs. Without a Cancel button the command
      // still goes out, with a null control handle.
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_SETFONT:
      // Changes just the font in use; ownedFont stays recorded separately, so the template's font
      // is still deleted with the dialog.
      if (state) state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    case DM_GETDEFID: {
      int id = state && state->defaultId ? state->defaultId : TemplateDefaultId(dialog);
      // The id travels in the low word and the DC_HASDEFID mark in the high word; a plain 0 says
      // there is no default.
      return id ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
      if (state) SetDefaultId(dialog, *state, static_cast<int>(wParam));
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero low word in lParam makes wParam the control's handle; otherwise wParam is a
      // direction, nonzero for the previous tab stop.
      HWND target = LOWORD(static_cast<DWORD_PTR>(lParam)) ? reinterpret_cast<HWND>(wParam)
                                                           : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target != nullptr && IsChild(dialog, target)) {
        SetFocus(target);
        if (state) state->lastFocus = target;
      }
      return 0;
    }
    case WM_SETFOCUS:
      FocusFirstControl(dialog, state);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && state != nullptr) {
        HWND focus = GetFocus();
        // Remembered so that WM_SETFOCUS can return the focus to the same control later.
        if (IsChild(dialog, focus)) state->lastFocus = focus;
      }
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_NCDESTROY:
      // Erases the entry that state points to, so state must not be used after this call.
      ForgetDialogState(dialog);
      return DefWindowProc(dialog, message, wParam, lParam);
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

}  // namespace platform::win

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto dialogProc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
  if (dialogProc != nullptr) {
    // Cleared first, so a handled message for which the dialog procedure sets no result answers 0,
    // not a value left from an earlier one.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = dialogProc(dialog, message, wParam, lParam);
    if (handled) {
      if (platform::win::AnswersDirectly(message)) return handled;
      return IsWindow(dialog) ? GetWindowLongPtr(dialog, DWLP_MSGRESULT) : 0;
    }
    // The dialog procedure may destroy the dialog and still return 0; the defaults must not run on
    // a dead window.
    if (!IsWindow(dialog)) return 0;
  }
  return platform::win::DialogDefaults(dialog, message, wParam, lParam);
}
