// The dialog manager's per-dialog state, dialog units and the dialog class.
#include <unordered_map>

#include "platform/win/commctrl.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/controls/trackbar_internal.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Keeps one DialogState per dialog window, and supplies the font measurements and window classes
// dialogs are built on. An entry is added once the window exists, is found by handle while it
// lives, and is dropped on WM_NCDESTROY. The table has no lock, so calls from several threads need
// outside ordering.
std::unordered_map<HWND, DialogState>& States() {
  static auto* states = new std::unordered_map<HWND, DialogState>;
  return *states;
}

}  // namespace

// The pointer survives the adding of other dialogs but not ForgetDialogState for this one, so look
// it up again after code that may destroy the dialog.
DialogState* FindDialogState(HWND dialog) {
  auto it = States().find(dialog);
  return it == States().end() ? nullptr : &it->second;
}

DialogState& AddDialogState(HWND dialog) { return States()[dialog] = DialogState{}; }

void ForgetDialogState(HWND dialog) {
  auto it = States().find(dialog);
  if (it == States().end()) return;
  // Copied and erased before the calls below, so messages they trigger no longer find the dying
  // dialog.
  DialogState gone = it->second;
  States().erase(it);
  if (gone.ownedFont != nullptr) DeleteObject(reinterpret_cast<HGDIOBJ>(gone.ownedFont));
  // A modal dialog destroyed without EndDialog must not leave its owner disabled.
  if (gone.disabledOwner != nullptr && IsWindow(gone.disabledOwner)) EnableWindow(gone.disabledOwner, TRUE);
}

int MulDivRound(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(value) * numerator;
  if (denominator < 0) {
    product = -product;
    denominator = -denominator;
  }
  // Half the divisor is added away from zero before the truncating division: 42 / 4 becomes 44 / 4
  // = 11, and -42 / 4 becomes -44 / 4 = -11.
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

DialogBaseUnits BaseUnitsOfFont(HFONT font) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (font == nullptr) font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // These values stand when no device context is available or measuring fails.
  DialogBaseUnits units{8, 16};
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return units;
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  SIZE extent{};
  TEXTMETRIC metrics{};
  if (GetTextExtentPoint32(dc, kAlphabet, 52, &extent) && GetTextMetrics(dc, &metrics) && extent.cx > 0 &&
      metrics.tmHeight > 0) {
    // Dividing 52 letters' width by 26 gives twice the average, and adding 1 before halving rounds
    // it: 338 gives 13, then 14 / 2 = 7.
    units.x = (extent.cx / 26 + 1) / 2;
    units.y = metrics.tmHeight;
  }
  // The font must leave the device context, as its owner may delete it later.
  if (previous != nullptr) SelectObject(dc, previous);
  DeleteDC(dc);
  return units;
}

void RegisterSystemClasses() {
  WNDCLASS existing{};
  if (!GetClassInfo(nullptr, "#32770", &existing)) {
    WNDCLASS dialogClass{};
    dialogClass.style = CS_DBLCLKS | CS_SAVEBITS;
    dialogClass.lpfnWndProc = DefDlgProc;
    // Reserves the window bytes in which DefDlgProc finds the dialog procedure and the message
    // result.
    dialogClass.cbWndExtra = DLGWINDOWEXTRA;
    dialogClass.lpszClassName = "#32770";
    RegisterClass(&dialogClass);
  }
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterTrackbarClass();
  RegisterTooltipClass();
}

}  // namespace platform::win

// On FALSE the caller's result is left untouched; a dialog already destroyed also answers FALSE.
BOOL platform::IsDialogEnded(HWND dialog, INT_PTR* result) {
  win::DialogState* state = win::FindDialogState(dialog);
  if (state == nullptr || !state->ended) return FALSE;
  if (result != nullptr) *result = state->result;
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  platform::win::DialogState* state = platform::win::FindDialogState(dialog);
  if (state == nullptr || rect == nullptr) return FALSE;
  const platform::win::DialogBaseUnits& u = state->units;
  // Edges are scaled one by one, unlike in ToPixels. With u.x = 6, edges 1 and 2 become 2 and 3,
  // while ToPixels turns x = 1, cx = 1 into 2 and 4.
  rect->left = platform::win::MulDivRound(rect->left, u.x, 4);
  rect->right = platform::win::MulDivRound(rect->right, u.x, 4);
  rect->top = platform::win::MulDivRound(rect->top, u.y, 8);
  rect->bottom = platform::win::MulDivRound(rect->bottom, u.y, 8);
  return TRUE;
}

// Measures the GUI font, not that of a particular dialog; the width goes in the low word and the
// height in the high word.
LONG GetDialogBaseUnits() {
  platform::win::DialogBaseUnits units = platform::win::BaseUnitsOfFont(nullptr);
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y)));
}
