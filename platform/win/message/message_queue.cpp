// The message queue: posted messages first, then input, then WM_PAINT, then WM_TIMER; and waiting,
// which presents what was drawn before it sleeps.
#include <thread>

#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

// Feeds the message loop from the sources held in the shared UiState. GetMessage alternates
// Retrieve with WaitForSomething until a message matches, while PeekMessage tries once. Back-end
// events are fetched in batches but translated one at a time, as Retrieve runs out of matching
// input. The posted queue and the quit flag are guarded by postedMutex, because PostMessage may
// run on another thread.
constexpr int kMaxEventsPerPoll = 64;

// A range of 0 to 0 means no filter and lets every message through.
bool RangeIncludes(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool MessageMatches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax) {
  if (!RangeIncludes(msg.message, filterMin, filterMax)) return false;
  return filter == nullptr || msg.hwnd == filter || IsChild(filter, msg.hwnd);
}

// Takes one event from the back end, noting when the screen has lost a window's contents.
bool FetchNativeEvent(NativeEvent& event, int timeoutMs) {
  if (!CurrentBackend().WaitEvent(event, timeoutMs)) return false;
  if (event.kind == NativeEvent::Kind::Exposed) ForgetPresented(WindowForNative(event.window));
  return true;
}

// Moves what the back end has ready into our queue and translates the first event. False when the
// back end had nothing.
bool TranslateOneNativeEvent() {
  UiState& ui = Ui();
  // Refills only when the batch is used up, and with a timeout of 0 so that it never sleeps here.
  if (ui.nativeEvents.empty()) {
    NativeEvent event;
    for (int i = 0; i < kMaxEventsPerPoll && FetchNativeEvent(event, 0); ++i) {
      ui.nativeEvents.push_back(event);
    }
  }
  if (ui.nativeEvents.empty()) return false;
  NativeEvent event = ui.nativeEvents.front();
  ui.nativeEvents.pop_front();
  // Looks only at the events already fetched: the last event of a batch reports false even if the
  // back end has a mouse move ready.
  bool nextIsMouseMove = !ui.nativeEvents.empty() && ui.nativeEvents.front().kind == NativeEvent::Kind::MouseMove;
  TranslateNativeEvent(event, nextIsMouseMove);
  return true;
}

bool TakeQueued(std::deque<MSG>& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = queue.begin(); it != queue.end();) {
    // Messages for windows that have died are dropped here, even when the caller only peeks. Those
    // with a null hwnd belong to no window and stay.
    if (it->hwnd != nullptr && !Alive(it->hwnd)) {
      it = queue.erase(it);
      continue;
    }
    if (MessageMatches(*it, filter, filterMin, filterMax)) {
      *out = *it;
      if (remove) queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool Retrieve(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  UiState& ui = Ui();
  {
    std::lock_guard<std::mutex> lock(ui.postedMutex);
    if (TakeQueued(ui.posted, out, filter, filterMin, filterMax, remove)) {
      out->pt = ui.cursor;
      return true;
    }
    // Quit is reported only once no posted message matches, and only to callers that name no
    // window. The message range is not consulted, so a filtered loop still sees WM_QUIT.
    if (ui.quitPosted && filter == nullptr) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(ui.quitCode), 0, GetTickCount(), ui.cursor};
      if (remove) ui.quitPosted = false;
      return true;
    }
  }
  do {
    // Input is searched again after each translated event, so translation stops at the first match
    // and later events wait in nativeEvents.
    if (TakeQueued(ui.input, out, filter, filterMin, filterMax, remove)) return true;
  } while (TranslateOneNativeEvent());
  if (RangeIncludes(WM_PAINT, filterMin, filterMax)) {
    // Nothing is removed for WM_PAINT, whatever `remove` says: the same window is found again
    // until BeginPaint or validation clears its pending state.
    if (HWND hwnd = NextWindowToPaint(filter)) {
      *out = MSG{hwnd, WM_PAINT, 0, 0, GetTickCount(), ui.cursor};
      return true;
    }
  }
  if (RangeIncludes(WM_TIMER, filterMin, filterMax) && TakeDueTimer(out, filter, remove)) {
    out->pt = ui.cursor;
    return true;
  }
  return false;
}

}  // namespace

void PushInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT pt) {
  Ui().input.push_back(MSG{hwnd, message, wParam, lParam, time, pt});
}

void WaitForSomething() {
  UiState& ui = Ui();
  PresentPending();
  {
    std::lock_guard<std::mutex> lock(ui.postedMutex);
    if (!ui.posted.empty() || ui.quitPosted) return;
  }
  if (!ui.nativeEvents.empty() || !ui.input.empty() || NextWindowToPaint(nullptr) != nullptr) return;
  int timeoutMs = -1;
  if (std::optional<DWORD> deadline = NextTimerDeadline()) {
    // The signed difference stays right when the tick count wraps: a deadline of 0x10 seen at
    // 0xFFFFFFF0 gives 32 ms, not a huge negative wait.
    auto remaining = static_cast<std::int32_t>(*deadline - GetTickCount());
    if (remaining <= 0) return;
    timeoutMs = remaining;
  }
  NativeEvent event;
  // The event is only stored; the next Retrieve translates it.
  if (FetchNativeEvent(event, timeoutMs)) ui.nativeEvents.push_back(event);
}

}  // namespace platform::win

using platform::win::Ui;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  platform::win::UiState& ui = Ui();
  bool onUiThread = std::this_thread::get_id() == ui.uiThread;
  // Window state is checked on the UI thread only. A message posted from another thread is queued
  // unchecked, and TakeQueued drops it if its window is dead by then.
  if (hwnd != nullptr && onUiThread && !platform::win::Alive(hwnd)) return FALSE;
  {
    std::lock_guard<std::mutex> lock(ui.postedMutex);
    ui.posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{}});
  }
  if (!onUiThread) platform::CurrentBackend().Wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  std::lock_guard<std::mutex> lock(Ui().postedMutex);
  Ui().quitPosted = true;
  Ui().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return -1;
  while (!platform::win::Retrieve(msg, hwnd, filterMin, filterMax, true)) platform::win::WaitForSomething();
  Ui().messageTime = msg->time;
  Ui().messagePos = msg->pt;
  return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  bool remove = (removeFlags & PM_REMOVE) != 0;
  if (platform::win::Retrieve(msg, hwnd, filterMin, filterMax, remove)) {
    // A peek that leaves the message queued must not change what GetMessageTime and GetMessagePos
    // report.
    if (remove) {
      Ui().messageTime = msg->time;
      Ui().messagePos = msg->pt;
    }
    return TRUE;
  }
  // A loop that polls may never reach WaitForSomething, so drawing is presented here whenever the
  // queue has nothing for it.
  platform::win::PresentPending();
  return FALSE;
}

BOOL WaitMessage() {
  platform::win::WaitForSomething();
  return TRUE;
}

DWORD GetTickCount() { return platform::CurrentBackend().NowMs(); }

LONG GetMessageTime() { return static_cast<LONG>(Ui().messageTime); }

DWORD GetMessagePos() {
  POINT pos = Ui().messagePos;
  // Each coordinate keeps its low 16 bits, x in the low word and y in the high word, so x = -1 is
  // stored as 0xFFFF.
  return MAKELONG(static_cast<WORD>(pos.x), static_cast<WORD>(pos.y));
}
