// The button sets of message boxes.
#include "platform/win/dialog/msgbox_internal.h"
#include "platform/win/user.h"

namespace platform::win {

// The sets are built on the first call and then shared, so a caller may keep the reference or a
// pointer to it, as the box's window does.
const MessageBoxButtonSet& ButtonSetOf(UINT type) {
  // The sets without a Cancel button cannot be dismissed: a choice is asked for.
  static const MessageBoxButtonSet ok{{{IDOK, "OK"}}, IDOK, IDOK};
  static const MessageBoxButtonSet okCancel{{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDCANCEL, IDCANCEL};
  // A cancelAnswer of 0 makes the window procedure ignore Escape and the close box.
  static const MessageBoxButtonSet abortRetryIgnore{
      {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}}, 0, IDABORT};
  static const MessageBoxButtonSet yesNoCancel{
      {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}}, IDCANCEL, IDCANCEL};
  static const MessageBoxButtonSet yesNo{{{IDYES, "Yes"}, {IDNO, "No"}}, 0, IDNO};
  static const MessageBoxButtonSet retryCancel{{{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}, IDCANCEL, IDCANCEL};
  // The mask drops the icon bits: MB_YESNO | MB_ICONWARNING is 0x34, and 0x04 selects yesNo.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return okCancel;
    case MB_ABORTRETRYIGNORE:
      return abortRetryIgnore;
    case MB_YESNOCANCEL:
      return yesNoCancel;
    case MB_YESNO:
      return yesNo;
    case MB_RETRYCANCEL:
      return retryCancel;
    default:
      return ok;
  }
}

}  // namespace platform::win
