// Keyboard focus and activation. The active window is always the top-level window of the focus
// window (when there is a focus).
#include "platform/win/message/input_internal.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

// Keeps track of the active top-level window and the focus window, and tells windows when either
// changes. The shared state is written before the matching message is sent, because a handler may
// call back into these functions; after a send, the code checks that its change still stands.
// SetFocus activates the window's top level first, and activation in turn drops a focus left
// outside the new active window. ForgetWindowInput takes a window out of all this input state,
// handing activation to its owner where possible.
void ActivateInternal(HWND topLevel, WORD how, bool fromDesktop) {
  UiState& ui = Ui();
  if (topLevel != nullptr) topLevel = TopLevelOf(topLevel);
  if (topLevel == ui.active) return;
  HWND previous = ui.active;
  ui.active = topLevel;
  if (Alive(previous)) {
    SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(previous) ? 1 : 0),
                reinterpret_cast<LPARAM>(topLevel));
  }
  // A WM_ACTIVATE handler may have activated another window; that nested call has done the work,
  // so this one stops.
  if (ui.active != topLevel) return;
  if (topLevel != nullptr) {
    RaiseTopLevel(topLevel, !fromDesktop);
    if (!fromDesktop && topLevel->native != 0) CurrentBackend().Focus(topLevel->native);
    SendMessage(topLevel, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(topLevel) ? 1 : 0), reinterpret_cast<LPARAM>(previous));
  }
  // A focus already inside the new active window, perhaps set by its WM_ACTIVATE handler, is kept.
  if (ui.focus != nullptr && (ui.active == nullptr || !IsWithin(ui.active, ui.focus))) SetFocus(nullptr);
}

void ForgetWindowInput(HWND hwnd) {
  UiState& ui = Ui();
  if (ui.moveLoop != nullptr && ui.moveLoop->hwnd == hwnd) ui.moveLoop->done = true;
  if (ui.capture != nullptr && IsWithin(hwnd, ui.capture)) ReleaseCapture();
  ForgetPressesWithin(hwnd);
  if (ui.focus != nullptr && IsWithin(hwnd, ui.focus)) SetFocus(nullptr);
  if (ui.active == hwnd) {
    HWND owner = hwnd->owner;
    // A hidden or disabled owner cannot take over, and then no window is active.
    bool ownerUsable = Alive(owner) && IsWindowVisible(owner) && IsWindowEnabled(owner);
    ActivateInternal(ownerUsable ? owner : nullptr, WA_ACTIVE, false);
  }
}

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

HWND SetFocus(HWND hwnd) {
  platform::win::UiState& ui = Ui();
  HWND previous = ui.focus;
  if (hwnd == nullptr) {
    if (previous != nullptr) {
      ui.focus = nullptr;
      if (Alive(previous)) SendMessage(previous, WM_KILLFOCUS, 0, 0);
    }
    return previous;
  }
  if (!Alive(hwnd) || hwnd == GetDesktopWindow()) return nullptr;
  HWND top = platform::win::TopLevelOf(hwnd);
  if (top != ui.active) {
    // The WM_ACTIVATE sent from here can move the focus or destroy hwnd, so both are looked at
    // again below.
    platform::win::ActivateInternal(top, WA_ACTIVE, false);
    if (!Alive(hwnd)) return previous;
  }
  if (ui.focus == hwnd) return previous;
  // Read afresh, as activation may have changed the focus since previous was saved for the return
  // value.
  HWND losing = ui.focus;
  ui.focus = hwnd;
  if (Alive(losing)) SendMessage(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed hwnd, which then must not be
  // told it gained it.
  if (ui.focus == hwnd && Alive(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;
}

HWND GetFocus() { return Ui().focus; }

HWND GetActiveWindow() { return Ui().active; }

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = Ui().active;
  if (hwnd != nullptr && !Alive(hwnd)) return nullptr;
  platform::win::ActivateInternal(hwnd, WA_ACTIVE, false);
  return previous;
}

HWND GetForegroundWindow() { return Ui().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  HWND top = platform::win::TopLevelOf(hwnd);
  if (top == nullptr) return FALSE;
  // Raised here because ActivateInternal returns early when the window is already active.
  if (top->native != 0) platform::CurrentBackend().Raise(top->native);
  platform::win::ActivateInternal(top, WA_ACTIVE, false);
  return TRUE;
}
