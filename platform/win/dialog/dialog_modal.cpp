// Modal dialogs: the modal loop, EndDialog, and DialogBox in both forms.
#include <cstdint>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::win {

// Runs dialogs that hold their caller until they end. The DialogBox functions create the dialog as
// modal, which disables the owner, and then pump messages here. EndDialog does not destroy
// anything: it stores the result, hides the window and wakes the loop, which then destroys it. A
// result of -1 stands for failed creation or a dialog that went without EndDialog.
INT_PTR RunModalDialog(HWND dialog) {
  DialogState* state = FindDialogState(dialog);
  if (state == nullptr) return -1;
  HWND owner = GetWindow(dialog, GW_OWNER);
  // Shown even without WS_VISIBLE in the template, since the user could otherwise face a disabled
  // owner and no dialog.
  if (!state->ended && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  INT_PTR result = -1;
  MSG msg{};
  while (true) {
    // Looked up afresh each round, because a dispatched message may have destroyed the dialog and
    // erased its entry.
    state = FindDialogState(dialog);
    if (state == nullptr) break;
    if (state->ended) {
      result = state->result;
      break;
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The program is quitting: end the dialog and let the outer loop see the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  state = FindDialogState(dialog);
  // Still set when the loop stopped without EndDialog, as on quitting; the owner must be enabled
  // before it is activated below.
  if (state != nullptr && state->disabledOwner != nullptr) {
    EnableWindow(state->disabledOwner, TRUE);
    state->disabledOwner = nullptr;
  }
  if (owner != nullptr && IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace platform::win

BOOL EndDialog(HWND dialog, INT_PTR result) {
  platform::win::DialogState* state = platform::win::FindDialogState(dialog);
  if (state == nullptr) return FALSE;
  state->ended = true;
  state->result = result;
  // The owner comes back before the dialog goes, so that it can take the activation.
  if (state->disabledOwner != nullptr) {
    EnableWindow(state->disabledOwner, TRUE);
    state->disabledOwner = nullptr;
  }
  ShowWindow(dialog, SW_HIDE);
  // Wakes a loop waiting in GetMessage so that it sees the ended flag.
  PostMessage(dialog, WM_NULL, 0, 0);
  return TRUE;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam) {
  HWND dialog =
      platform::win::CreateDialogFromTemplate(instance, dialogTemplate, SIZE_MAX, parent, dialogProc, initParam, true);
  if (dialog == nullptr) return -1;
  return platform::win::RunModalDialog(dialog);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
  HWND dialog = platform::win::CreateDialogFromResource(instance, templateName, parent, dialogProc, initParam, true);
  if (dialog == nullptr) return -1;
  return platform::win::RunModalDialog(dialog);
}
