// Turning the back end's events into window messages: mouse messages to the capture window or to
// the window under the pointer, keys to the focus window, and the desktop's requests.
#include "platform/win/message/input_internal.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

namespace {

using Kind = NativeEvent::Kind;

bool AnyButtonDown() {
  const UiState& ui = Ui();
  return ui.buttonDown[1] || ui.buttonDown[2] || ui.buttonDown[3];
}

WPARAM KeyFlags() {
  const UiState& ui = Ui();
  WPARAM flags = 0;
  if (ui.buttonDown[1]) flags |= MK_LBUTTON;
  if (ui.buttonDown[2]) flags |= MK_MBUTTON;
  if (ui.buttonDown[3]) flags |= MK_RBUTTON;
  if (ui.shiftDown) flags |= MK_SHIFT;
  if (ui.controlDown) flags |= MK_CONTROL;
  return flags;
}

LPARAM PointParam(POINT point) {
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y)));
}

LPARAM ClientPointParam(HWND hwnd, POINT screen) {
  POINT client = screen;
  ScreenToClient(hwnd, &client);
  return PointParam(client);
}

// Where a press lands counts for a double click: the same window and part of it, the same button.
struct Press {
  HWND hwnd = nullptr;
  UINT message = WM_NULL;  // the plain button-down message it arrived as
  DWORD time = 0;
  POINT screen{};
};

// The desktop's default double-click rectangle, centred on the first press.
constexpr int kDoubleClickWidth = 4;
constexpr int kDoubleClickHeight = 4;
constexpr UINT kToDoubleClick = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;

Press& LastPress() {
  static Press press;
  return press;
}

// Measured here rather than trusted from the desktop, which counts clicks in window coordinates
// and with a wider tolerance. A double click is not the first press of another.
UINT WithDoubleClick(HWND target, UINT down, bool wanted, const NativeEvent& event) {
  Press& last = LastPress();
  const RECT area{last.screen.x - kDoubleClickWidth / 2, last.screen.y - kDoubleClickHeight / 2,
                  last.screen.x - kDoubleClickWidth / 2 + kDoubleClickWidth,
                  last.screen.y - kDoubleClickHeight / 2 + kDoubleClickHeight};
  bool second = wanted && last.hwnd == target && last.message == down &&
                event.timeMs - last.time < GetDoubleClickTime() && PtInRect(&area, event.screen);
  last = second ? Press{} : Press{target, down, event.timeMs, event.screen};
  return second ? down + kToDoubleClick : down;
}

UINT ClientMouseMessage(const NativeEvent& event, HWND target) {
  if (event.kind == Kind::MouseMove) return WM_MOUSEMOVE;
  bool up = event.kind == Kind::MouseUp;
  UINT message = WM_NULL;
  switch (event.button) {
    case 1:
      message = up ? WM_LBUTTONUP : WM_LBUTTONDOWN;
      break;
    case 2:
      message = up ? WM_MBUTTONUP : WM_MBUTTONDOWN;
      break;
    case 3:
      message = up ? WM_RBUTTONUP : WM_RBUTTONDOWN;
      break;
    default:
      return WM_NULL;
  }
  if (up) return message;
  bool wanted = target->windowClass != nullptr && (target->windowClass->style & CS_DBLCLKS) != 0;
  return WithDoubleClick(target, message, wanted, event);
}

// The non-client area gets double clicks whatever its class asks for.
UINT NonClientMouseMessage(const NativeEvent& event, HWND target) {
  if (event.kind == Kind::MouseMove) return WM_NCMOUSEMOVE;
  bool up = event.kind == Kind::MouseUp;
  UINT message = WM_NULL;
  switch (event.button) {
    case 1:
      message = up ? WM_NCLBUTTONUP : WM_NCLBUTTONDOWN;
      break;
    case 3:
      message = up ? WM_NCRBUTTONUP : WM_NCRBUTTONDOWN;
      break;
    default:
      return WM_NULL;
  }
  return up ? message : WithDoubleClick(target, message, true, event);
}

void RouteMouse(const NativeEvent& event) {
  UiState& ui = Ui();
  if (ui.capture != nullptr) {
    UINT message = ClientMouseMessage(event, ui.capture);
    if (message != WM_NULL) {
      PushInput(ui.capture, message, KeyFlags(), ClientPointParam(ui.capture, event.screen), event.timeMs,
                event.screen);
    }
    return;
  }
  Hit hit = HitTestScreen(event.screen);
  if (hit.hwnd == &ui.desktop || hit.code == HTNOWHERE || hit.code == HTERROR) return;
  HWND top = TopLevelOf(hit.hwnd);
  if (top == nullptr || (top->style & WS_DISABLED)) return;
  if (event.kind == Kind::MouseDown && top != ui.active && (top->exStyle & WS_EX_TOOLWINDOW) == 0) {
    ActivateInternal(top, WA_CLICKACTIVE, false);
    if (!Alive(hit.hwnd)) return;
  }
  if (hit.code == HTCLIENT) {
    UINT message = ClientMouseMessage(event, hit.hwnd);
    if (message != WM_NULL) {
      PushInput(hit.hwnd, message, KeyFlags(), ClientPointParam(hit.hwnd, event.screen), event.timeMs, event.screen);
    }
  } else {
    UINT message = NonClientMouseMessage(event, hit.hwnd);
    if (message != WM_NULL) {
      PushInput(hit.hwnd, message, static_cast<WPARAM>(hit.code), PointParam(event.screen), event.timeMs, event.screen);
    }
  }
}

// The wheel goes where a click would (the capture window, else the window under the pointer) and
// climbs from there through the default window procedure; its position stays on the screen.
void RouteWheel(const NativeEvent& event) {
  UiState& ui = Ui();
  HWND target = ui.capture;
  if (target == nullptr) {
    Hit hit = HitTestScreen(event.screen);
    if (hit.hwnd == &ui.desktop || hit.code == HTNOWHERE || hit.code == HTERROR) return;
    HWND top = TopLevelOf(hit.hwnd);
    if (top == nullptr || (top->style & WS_DISABLED)) return;
    target = hit.hwnd;
  }
  const WPARAM wParam =
      MAKEWPARAM(static_cast<WORD>(KeyFlags()), static_cast<WORD>(static_cast<SHORT>(event.wheelDelta)));
  PushInput(target, WM_MOUSEWHEEL, wParam, PointParam(event.screen), event.timeMs, event.screen);
}

void RouteKey(const NativeEvent& event) {
  UiState& ui = Ui();
  bool down = event.kind == Kind::KeyDown;
  int key = event.virtualKey & 0xFF;
  // A press of a key already down is the keyboard's repeat: bit 30 says the key was down before.
  const bool repeat = down && ui.keyDown[key];
  ui.keyDown[key] = down;
  if (key == VK_SHIFT) ui.shiftDown = down;
  if (key == VK_CONTROL) ui.controlDown = down;
  HWND target = ui.focus != nullptr ? ui.focus : ui.active;
  if (target == nullptr) return;
  LPARAM flags = down ? (repeat ? 0x40000001 : 1) : static_cast<LPARAM>(0xC0000001u);
  PushInput(target, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(key), flags, event.timeMs, ui.cursor);
}

// The desktop reports where the pointer left from its own idea of the pointer position, which can
// lag behind (after a pointer warp, for one). A point still inside our windows is moved just past
// the nearest edge of the area they cover, so that the capture window learns the pointer is gone.
POINT OutsideOurWindows(POINT reported) {
  if (HitTestScreen(reported).hwnd == &Ui().desktop) return reported;
  RECT all{};
  for (HWND top : Ui().desktop.children) {
    if ((top->style & WS_VISIBLE) == 0) continue;
    RECT rect;
    GetWindowRect(top, &rect);
    UnionRect(&all, &all, &rect);
  }
  const POINT candidates[] = {
      {all.left - 1, reported.y}, {all.right, reported.y}, {reported.x, all.top - 1}, {reported.x, all.bottom}};
  const LONG distances[] = {reported.x - all.left + 1, all.right - reported.x, reported.y - all.top + 1,
                            all.bottom - reported.y};
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    if (distances[i] < distances[nearest]) nearest = i;
  }
  return candidates[nearest];
}

HWND EnabledOwnedPopup(HWND owner) {
  for (HWND top : Ui().desktop.children) {
    if (top->owner == owner && (top->style & WS_VISIBLE) && (top->style & WS_DISABLED) == 0) return top;
  }
  return nullptr;
}

void FocusArrived(HWND hwnd) {
  if (hwnd == nullptr || (hwnd->style & WS_VISIBLE) == 0) return;
  if (hwnd->style & WS_DISABLED) {
    if (HWND popup = EnabledOwnedPopup(hwnd)) ActivateInternal(popup, WA_ACTIVE, false);
    return;
  }
  if (hwnd->exStyle & WS_EX_TOOLWINDOW) return;
  ActivateInternal(hwnd, WA_ACTIVE, true);
}

}  // namespace

void ForgetPressesWithin(HWND hwnd) {
  if (LastPress().hwnd != nullptr && IsWithin(hwnd, LastPress().hwnd)) LastPress() = Press{};
}

void UpdatePointerGrab() {
  UiState& ui = Ui();
  NativeId wanted = 0;
  if (AnyButtonDown()) {
    HWND holder = ui.moveLoop != nullptr ? ui.moveLoop->hwnd : ui.capture;
    if (HWND top = TopLevelOf(holder)) wanted = top->native;
  }
  if (wanted == ui.grabbedNative) return;
  if (ui.grabbedNative != 0) CurrentBackend().CaptureMouse(ui.grabbedNative, false);
  if (wanted != 0) CurrentBackend().CaptureMouse(wanted, true);
  ui.grabbedNative = wanted;
}

void TranslateNativeEvent(const NativeEvent& event, bool nextIsMouseMove) {
  UiState& ui = Ui();
  bool mouse = event.kind == Kind::MouseMove || event.kind == Kind::MouseDown || event.kind == Kind::MouseUp ||
               event.kind == Kind::MouseWheel;
  if (mouse || event.kind == Kind::PointerLeft) {
    ui.cursor = event.kind == Kind::PointerLeft ? OutsideOurWindows(event.screen) : event.screen;
    if (mouse) {
      ui.shiftDown = event.shift;
      ui.controlDown = event.control;
    }
    if ((event.kind == Kind::MouseDown || event.kind == Kind::MouseUp) && event.button >= 1 && event.button <= 3) {
      ui.buttonDown[event.button] = event.kind == Kind::MouseDown;
      UpdatePointerGrab();
    }
  }
  if (ui.moveLoop != nullptr && MoveLoopHandleEvent(event)) return;
  switch (event.kind) {
    case Kind::MouseMove:
      if (!nextIsMouseMove) RouteMouse(event);
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      RouteMouse(event);
      break;
    case Kind::MouseWheel:
      RouteWheel(event);
      break;
    case Kind::PointerLeft:
      if (ui.capture != nullptr) {
        PushInput(ui.capture, WM_MOUSEMOVE, KeyFlags(), ClientPointParam(ui.capture, ui.cursor), event.timeMs,
                  ui.cursor);
      }
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      RouteKey(event);
      break;
    case Kind::CloseRequest:
      if (HWND hwnd = WindowForNative(event.window); hwnd != nullptr && IsWindowEnabled(hwnd)) {
        PushInput(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0, event.timeMs, ui.cursor);
      }
      break;
    case Kind::FocusIn:
      FocusArrived(WindowForNative(event.window));
      break;
    case Kind::FocusOut:
      if (HWND hwnd = WindowForNative(event.window); hwnd != nullptr && hwnd == ui.active) {
        ActivateInternal(nullptr, WA_INACTIVE, true);
      }
      break;
    case Kind::Exposed:
      if (HWND hwnd = WindowForNative(event.window); hwnd != nullptr && hwnd->buffer != nullptr) {
        AddDirty(hwnd, RECT{0, 0, hwnd->buffer->width, hwnd->buffer->height});
      }
      break;
    case Kind::Minimized:
      if (HWND hwnd = WindowForNative(event.window); hwnd != nullptr && !IsIconic(hwnd)) {
        hwnd->style |= WS_MINIMIZE;
        SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case Kind::Restored:
      if (HWND hwnd = WindowForNative(event.window); hwnd != nullptr && IsIconic(hwnd)) {
        hwnd->style &= ~WS_MINIMIZE;
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(hwnd->rect.right - hwnd->rect.left),
                               static_cast<WORD>(hwnd->rect.bottom - hwnd->rect.top)));
        if (Alive(hwnd)) InvalidateInternal(hwnd, nullptr, true, RDW_ALLCHILDREN);
      }
      break;
    case Kind::Moved:
      MovedByDesktop(WindowForNative(event.window), event.screen);
      break;
    case Kind::None:
      break;
  }
}

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

HWND SetCapture(HWND hwnd) {
  HWND previous = Ui().capture;
  if (!Alive(hwnd) || hwnd == GetDesktopWindow() || hwnd == previous) return previous;
  Ui().capture = hwnd;
  platform::win::UpdatePointerGrab();
  if (Alive(previous)) SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  platform::win::UiState& ui = Ui();
  HWND previous = ui.capture;
  if (previous == nullptr) return TRUE;
  ui.capture = nullptr;
  platform::win::UpdatePointerGrab();
  // A move at the pointer tells the window under it at once, so that hover looks hand over without
  // waiting for the next real move; it goes before any event still waiting.
  platform::NativeEvent move;
  move.kind = platform::NativeEvent::Kind::MouseMove;
  move.screen = ui.cursor;
  move.shift = ui.shiftDown;
  move.control = ui.controlDown;
  move.timeMs = GetTickCount();
  ui.nativeEvents.push_front(move);
  if (Alive(previous)) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Ui().capture; }

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = Ui().cursor;
  return TRUE;
}

SHORT GetKeyState(int virtualKey) {
  const platform::win::UiState& ui = Ui();
  bool down = false;
  switch (virtualKey) {
    case VK_LBUTTON:
      down = ui.buttonDown[1];
      break;
    case VK_RBUTTON:
      down = ui.buttonDown[3];
      break;
    case VK_MBUTTON:
      down = ui.buttonDown[2];
      break;
    case VK_SHIFT:
      down = ui.shiftDown;
      break;
    case VK_CONTROL:
      down = ui.controlDown;
      break;
    default:
      down = virtualKey >= 0 && virtualKey < 256 && ui.keyDown[virtualKey];
      break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

UINT GetDoubleClickTime() { return 500; }
