// Moving a window by its caption (or by a press that a captionless window passes on as one): a
// modal loop that follows the pointer's motion events and proposes each position through
// SetWindowPos, so the window's WM_WINDOWPOSCHANGING handler may change it before the native window
// moves. Positions come from the motion events and the window's start position, never from global
// pointer state, which can be stale.
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

void MoveTo(MoveLoop& loop, POINT pointer) {
  RECT proposed = loop.startRect;
  OffsetRect(&proposed, pointer.x - loop.startCursor.x, pointer.y - loop.startCursor.y);
  SendMessage(loop.hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
  if (!Alive(loop.hwnd)) return;
  SetWindowPos(loop.hwnd, nullptr, proposed.left, proposed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool MoveLoopHandleEvent(const NativeEvent& event) {
  MoveLoop& loop = *Ui().moveLoop;
  // Events translated after the release, in the same pass through the queue, are no longer the
  // drag's: a desktop reports motions late, measured from where the window was, and applying them
  // would move the window off the pointer's end.
  if (loop.done) return false;
  switch (event.kind) {
    case NativeEvent::Kind::MouseMove:
      MoveTo(loop, event.screen);
      return true;
    case NativeEvent::Kind::MouseUp:
      // The pointer may have moved with the release and no motion of its own.
      if (event.button != 1) return true;
      MoveTo(loop, event.screen);
      loop.done = true;
      return true;
    case NativeEvent::Kind::MouseDown:
    case NativeEvent::Kind::PointerLeft:
      return true;
    case NativeEvent::Kind::KeyDown:
      if (event.virtualKey == VK_ESCAPE) {
        loop.cancelled = true;
        loop.done = true;
      }
      return true;
    case NativeEvent::Kind::KeyUp:
      return true;
    default:
      return false;
  }
}

void RunMoveLoop(HWND hwnd) {
  UiState& ui = Ui();
  hwnd = TopLevelOf(hwnd);
  if (hwnd == nullptr || ui.moveLoop != nullptr || !ui.buttonDown[1] || IsIconic(hwnd)) return;
  MoveLoop loop;
  loop.hwnd = hwnd;
  loop.startCursor = ui.cursor;
  GetWindowRect(hwnd, &loop.startRect);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  if (!Alive(hwnd)) return;
  ui.moveLoop = &loop;
  SetCapture(hwnd);
  UpdatePointerGrab();
  bool quit = false;
  int quitCode = 0;
  while (!loop.done && Alive(hwnd)) {
    MSG msg;
    while (!loop.done && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<int>(msg.wParam);
        loop.done = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!loop.done && Alive(hwnd)) WaitForSomething();
  }
  ui.moveLoop = nullptr;
  if (Alive(hwnd) && ui.capture == hwnd) ReleaseCapture();
  UpdatePointerGrab();
  if (quit) PostQuitMessage(quitCode);
  if (!Alive(hwnd)) return;
  if (loop.cancelled) {
    SetWindowPos(hwnd, nullptr, loop.startRect.left, loop.startRect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!Alive(hwnd)) return;
  }
  SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::win
