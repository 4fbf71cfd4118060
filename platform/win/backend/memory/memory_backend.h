// The in-process back end for tests: no display, a virtual clock, a record of every native window
// and of what was presented to it, scripted message-box answers (or the window system's own
// boxes), and input injected in screen coordinates. A timed wait with nothing to do advances the
// clock at once, so timers run in no time and deterministically. A wait that could only end by another thread's Wake
// gives that thread a grace period, then asks the idle handler, then fails the test with a message. Implements: windows
// with their frames, titles, visibility, minimising, z-order and shapes (or the
//   refusal of every shape); moves made by the desktop; focus; pointer grabs while a button is held,
//   with a log of them; the pointer's leaving our windows; a screen and work area set by the test
//   (1024 x 768 with a 30-pixel band at the bottom unless set); close requests; every Present kept
//   as pixels and dirty rectangles.
// Does not implement: a window manager (no placement of its own, no decorations, no task bar of its
//   own), real time, or pixels on any screen; tooltips, menus, timers and the move loop are the
//   window core's, so they behave here as on the desktop.
// Linked only into tests and benchmarks, never into a program.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/backend/backend.h"

namespace platform {

class MemoryBackend : public Backend {
 public:
  struct Window {
    NativeWindowSpec spec;
    RECT frame{};
    std::string title;
    std::vector<NativeIcon> icons;
    bool visible = false;
    bool minimized = false;
    std::optional<std::vector<RECT>> shape;
    std::vector<std::uint32_t> presented;  // frame-sized copy of everything presented so far
    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<std::vector<RECT>> presents;  // the dirty rectangles of each Present call
  };
  struct MessageBoxRecord {
    NativeId owner = 0;
    std::string textUtf8;
    std::string captionUtf8;
    UINT type = 0;
  };

  bool Open(std::string* error) override;
  void Close() override;
  NativeId CreateNativeWindow(const NativeWindowSpec& spec) override;
  void DestroyNativeWindow(NativeId id) override;
  void SetTitle(NativeId id, const std::string& titleUtf8) override;
  void SetIcon(NativeId id, const std::vector<NativeIcon>& icons) override;
  void SetFrame(NativeId id, const RECT& frame) override;
  void Show(NativeId id, int showCommand) override;
  void Raise(NativeId id) override;
  void Focus(NativeId id) override;
  bool SetShape(NativeId id, const std::vector<RECT>* rects) override;
  void Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels, const RECT* dirty,
               std::size_t dirtyCount) override;
  bool WaitEvent(NativeEvent& event, int timeoutMs) override;
  void Wake() override;
  DWORD NowMs() override;
  POINT CursorPos() override;
  void CaptureMouse(NativeId id, bool capture) override;
  void HoldPointer(NativeId popup, bool hold) override;
  RECT ScreenBounds() override;
  RECT WorkArea() override;
  int MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;
  void Beep(UINT type) override;

  // ---- For tests ----
  void SetScreen(const RECT& bounds, const RECT& workArea);
  // Makes SetShape refuse every shape, as a desktop without shaped windows does.
  void RefuseShapes(bool refuse);
  void SetNow(DWORD nowMs);
  // Live native windows (destroyed ones are forgotten); null for an unknown id.
  const Window* NativeWindow(NativeId id) const;
  std::vector<NativeId> NativeWindows() const;
  NativeId FocusedWindow() const { return focused_; }
  // The window the pointer is grabbed for, 0 when none; and every grab change, in order.
  NativeId PointerGrabbedBy() const { return grabbedBy_; }
  const std::vector<std::pair<NativeId, bool>>& CaptureLog() const { return captureLog_; }
  // The popup the pointer is held for (HoldPointer), 0 when none. Input arrives as before: this
  // desktop delivers presses outside our windows anyway.
  NativeId PointerHeldFor() const { return heldFor_; }

  // Answers for the next message boxes, in order; IDOK once they run out.
  void ScriptMessageBoxAnswers(std::vector<int> answers);
  // From now on the window system shows its own boxes, which the test then answers with input; they
  // are still logged.
  void LeaveMessageBoxesToTheWindowSystem();
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<UINT>& Beeps() const { return beeps_; }

  // Input in screen coordinates, as the desktop would deliver it: motion outside our windows only
  // arrives while a button is held or the pointer is grabbed; leaving them otherwise gives
  // PointerLeft.
  void MoveMouse(POINT screen);
  void PressButton(int button);
  void ReleaseButton(int button);
  // A release that comes with a last move of its own, with no motion event between.
  void ReleaseButtonAt(POINT screen, int button = 1);
  void Click(POINT screen, int button = 1);
  void DoubleClick(POINT screen, int button = 1);
  // Turns the wheel with the pointer where it is: `delta` in multiples of WHEEL_DELTA, positive
  // away from the user.
  void TurnWheel(int delta);
  void PressKey(int virtualKey);
  void ReleaseKey(int virtualKey);
  void RequestClose(NativeId id);
  // The desktop moves a window (a window manager's drag of its title bar): the client area's new
  // top-left corner, in screen coordinates.
  void MoveByDesktop(NativeId id, POINT topLeft);
  void Inject(const NativeEvent& event);

  // Called when the program would wait forever; returns true if it made something happen.
  void SetIdleHandler(std::function<bool()> handler) { idleHandler_ = std::move(handler); }

 private:
  NativeId WindowAt(POINT screen) const;
  void Push(NativeEvent event);
  void PushKey(int virtualKey, bool down);
  // Releases a button at the cursor; called with the lock held.
  void Release(int button);
  // A mouse button event at the cursor; called with the lock held.
  NativeEvent ButtonEvent(NativeEvent::Kind kind, int button) const;

  mutable std::mutex mutex_;
  std::condition_variable wakeup_;
  std::deque<NativeEvent> events_;
  bool woken_ = false;
  DWORD now_ = 1000;
  std::map<NativeId, Window> windows_;
  std::vector<NativeId> zOrder_;  // topmost first
  NativeId nextId_ = 1;
  NativeId focused_ = 0;
  NativeId grabbedBy_ = 0;
  NativeId heldFor_ = 0;
  std::vector<std::pair<NativeId, bool>> captureLog_;
  RECT screen_{0, 0, 1024, 768};
  RECT workArea_{0, 0, 1024, 738};
  POINT cursor_{0, 0};
  bool buttons_[4] = {false, false, false, false};
  bool shift_ = false;
  bool control_ = false;
  bool pointerInside_ = false;
  bool refuseShapes_ = false;
  std::deque<int> answers_;
  bool leaveBoxes_ = false;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<UINT> beeps_;
  std::function<bool()> idleHandler_;
};

// Installs a fresh memory back end (destroying every window and forgetting queue, timers and input
// state first) and returns it.
MemoryBackend& InstallMemoryBackend();

// Dispatches everything pending (posted messages, input, paints, due timers) and presents; never
// waits. Returns the number of messages dispatched; a WM_QUIT met stops it and sets *quitCode.
int PumpPending(int* quitCode = nullptr);

// Advances the virtual clock by `ms`, stopping at each timer deadline on the way to dispatch what
// is due, so every timer fires exactly as often as it would have in real time.
void AdvanceTime(DWORD ms);

}  // namespace platform
