// Sending, dispatching and translating messages.
#include <cctype>

#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

using platform::win::Alive;
using platform::win::Ui;

// Delivers messages to window procedures and turns key presses into character messages. A queued
// message passes through DispatchMessage to SendMessage and so to the window's own procedure,
// except a timer message carrying a callback, which is called directly. Sending to a dead window
// returns 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Alive(hwnd)) return 0;
  return platform::win::Deliver(hwnd, hwnd->proc, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  if (!Alive(hwnd)) return proc(hwnd, message, wParam, lParam);
  return platform::win::Deliver(hwnd, proc, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  // TakeDueTimer puts the timer's callback in lParam. A timer set without a window has a null hwnd
  // and still runs its callback, so only a non-null window must be alive.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    if (msg->hwnd != nullptr && !Alive(msg->hwnd)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!Alive(msg->hwnd)) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace {

// The character a key gives, or 0 for keys that give none.
int CharacterFor(int virtualKey, bool shift) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return shift ? virtualKey : std::tolower(virtualKey);
  if (virtualKey >= '0' && virtualKey <= '9') return virtualKey;
  switch (virtualKey) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    default:
      return 0;
  }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN || Ui().controlDown) return FALSE;
  int character = CharacterFor(static_cast<int>(msg->wParam), Ui().shiftDown);
  if (character == 0) return FALSE;
  std::lock_guard<std::mutex> lock(Ui().postedMutex);
  // Goes to the front so that WM_CHAR is retrieved before messages already posted. With Shift up,
  // key 'A' (0x41) arrives as 'a' (0x61).
  Ui().posted.push_front(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(character), msg->lParam, msg->time, msg->pt});
  return TRUE;
}
