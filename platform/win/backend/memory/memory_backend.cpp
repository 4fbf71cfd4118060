// The memory back end: native windows as records, input as a queue of injected events.
#include "platform/win/backend/memory/memory_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Real time, unlike the virtual clock: how long an endless wait lets another thread inject an
// event or call Wake before the program is stopped.
constexpr auto kGraceForOtherThreads = std::chrono::seconds(2);

// Right and bottom edges are exclusive: a rectangle from 0 to 10 holds 9 but not 10, and an empty
// one holds no point.
bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

bool MemoryBackend::Open(std::string*) { return true; }

void MemoryBackend::Close() {}

NativeId MemoryBackend::CreateNativeWindow(const NativeWindowSpec& spec) {
  std::lock_guard<std::mutex> lock(mutex_);
  NativeId id = nextId_++;
  Window& window = windows_[id];
  window.spec = spec;
  window.frame = spec.frame;
  window.title = spec.titleUtf8;
  // The front of zOrder_ is the top of the stack, so a new window starts above the others. Each id
  // must be in both windows_ and zOrder_, because WindowAt looks up every id of the order in the
  // map.
  zOrder_.insert(zOrder_.begin(), id);
  return id;
}

void MemoryBackend::DestroyNativeWindow(NativeId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  windows_.erase(id);
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
  // Clears the roles the window held, so that later input is not addressed to an id that is gone.
  // Events already queued for it stay in the queue.
  if (focused_ == id) focused_ = 0;
  if (grabbedBy_ == id) grabbedBy_ = 0;
  if (heldFor_ == id) heldFor_ = 0;
}

void MemoryBackend::SetTitle(NativeId id, const std::string& titleUtf8) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = windows_.find(id); it != windows_.end()) it->second.title = titleUtf8;
}

void MemoryBackend::SetIcon(NativeId id, const std::vector<NativeIcon>& icons) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = windows_.find(id); it != windows_.end()) it->second.icons = icons;
}

void MemoryBackend::SetFrame(NativeId id, const RECT& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = windows_.find(id); it != windows_.end()) it->second.frame = frame;
}

void MemoryBackend::Show(NativeId id, int showCommand) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  Window& window = it->second;
  switch (showCommand) {
    case SW_HIDE:
      window.visible = false;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      window.visible = true;
      window.minimized = true;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      window.visible = true;
      window.minimized = false;
      break;
    // Other commands, such as SW_SHOW, make the window visible but leave a minimized one
    // minimized.
    default:
      window.visible = true;
      break;
  }
}

void MemoryBackend::Raise(NativeId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (windows_.count(id) == 0) return;
  // Removing the id before inserting it at the front keeps it in the order just once.
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
  zOrder_.insert(zOrder_.begin(), id);
}

void MemoryBackend::Focus(NativeId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only redirects later key events; no FocusIn or FocusOut is queued.
  if (windows_.count(id) != 0) focused_ = id;
}

bool MemoryBackend::SetShape(NativeId id, const std::vector<RECT>* rects) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(id);
  // A refusal leaves the window's earlier shape in place.
  if (it == windows_.end() || refuseShapes_) return false;
  if (rects != nullptr) {
    it->second.shape = *rects;
  } else {
    it->second.shape.reset();
  }
  return true;
}

void MemoryBackend::Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels,
                            const RECT* dirty, std::size_t dirtyCount) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(id);
  if (it == windows_.end() || pixels == nullptr || width <= 0 || height <= 0) return;
  Window& window = it->second;
  // A new size drops the old picture, so pixels outside the dirty rectangles read 0 until they are
  // presented.
  if (window.presentedWidth != width || window.presentedHeight != height) {
    window.presented.assign(static_cast<std::size_t>(width) * height, 0);
    window.presentedWidth = width;
    window.presentedHeight = height;
  }
  std::vector<RECT> rects(dirty, dirty + dirtyCount);
  for (const RECT& rect : rects) {
    // Clips to the buffer, so a rectangle may reach outside it: with a width of 100, one from -5
    // to 120 copies columns 0 to 99. One wholly outside copies nothing.
    LONG left = std::max<LONG>(0, rect.left), right = std::min<LONG>(width, rect.right);
    LONG top = std::max<LONG>(0, rect.top), bottom = std::min<LONG>(height, rect.bottom);
    for (LONG y = top; left < right && y < bottom; ++y) {
      // Source rows are stridePixels apart, while the stored copy is packed at `width` pixels per
      // row.
      std::copy_n(pixels + static_cast<std::size_t>(y) * stridePixels + left, right - left,
                  window.presented.begin() + static_cast<std::ptrdiff_t>(y) * width + left);
    }
  }
  // The log keeps the rectangles as they were given, unclipped, and gains an entry even for a call
  // without any.
  window.presents.push_back(std::move(rects));
}

// Takes a queued event first, then a pending wake, then lets a time-out elapse by moving the
// virtual clock. Finite time-outs never sleep; only an endless wait can block, and one that
// nothing ends aborts the program rather than hang it.
bool MemoryBackend::WaitEvent(NativeEvent& event, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto ready = [&] { return !events_.empty() || woken_; };
  if (!ready() && timeoutMs < 0) {
    if (idleHandler_) {
      // The handler runs unlocked because it may call injecting methods, which take this same
      // non-recursive mutex.
      lock.unlock();
      bool acted = idleHandler_();
      lock.lock();
      // If the handler acted without queuing an event or a wake, the code falls through and
      // returns false, so the caller can look at its own state again.
      if (!acted && !ready()) {
        std::fprintf(stderr,
                     "memory back end: the idle handler had nothing more to do; the program would wait forever\n");
        std::abort();
      }
    } else if (!wakeup_.wait_for(lock, kGraceForOtherThreads, ready)) {
      std::fprintf(stderr,
                   "memory back end: the program waits forever with no event, timer or posted message "
                   "(a test would hang here)\n");
      std::abort();
    }
  }
  // Events come before a wake. The flag stays set meanwhile and ends a later wait, once the queue
  // is empty.
  if (!events_.empty()) {
    event = events_.front();
    events_.pop_front();
    return true;
  }
  if (woken_) {
    woken_ = false;
    return false;
  }
  // A wait of 50 ms with nothing queued returns at once with the clock 50 further on; a time-out
  // of 0 leaves it unchanged.
  if (timeoutMs > 0) now_ += static_cast<DWORD>(timeoutMs);
  return false;
}

void MemoryBackend::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so a waiter cannot miss it between testing its condition and going to
    // sleep. The flag also outlasts the call: a wake with nobody waiting ends the next wait that
    // finds no events.
    woken_ = true;
  }
  wakeup_.notify_all();
}

DWORD MemoryBackend::NowMs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

POINT MemoryBackend::CursorPos() {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_;
}

void MemoryBackend::CaptureMouse(NativeId id, bool capture) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Logs each request, including those that change nothing.
  captureLog_.emplace_back(id, capture);
  if (capture) {
    grabbedBy_ = id;
  } else if (grabbedBy_ == id) {
    grabbedBy_ = 0;
  }
}

void MemoryBackend::HoldPointer(NativeId popup, bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only an existing window can take the hold, and only its holder can give it up. The hold does
  // not alter routing: a press outside the windows is queued with window 0 either way.
  if (hold && windows_.count(popup) != 0) {
    heldFor_ = popup;
  } else if (!hold && heldFor_ == popup) {
    heldFor_ = 0;
  }
}

RECT MemoryBackend::ScreenBounds() {
  std::lock_guard<std::mutex> lock(mutex_);
  return screen_;
}

RECT MemoryBackend::WorkArea() {
  std::lock_guard<std::mutex> lock(mutex_);
  return workArea_;
}

int MemoryBackend::MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded before an answer is picked, so boxes left to the window system are logged too.
  messageBoxes_.push_back(MessageBoxRecord{owner, textUtf8, captionUtf8, type});
  // 0 hands the box back to the window system, and scripted answers are not used up. Otherwise
  // they are taken in order, with IDOK once they run out.
  if (leaveBoxes_) return 0;
  if (answers_.empty()) return IDOK;
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void MemoryBackend::LeaveMessageBoxesToTheWindowSystem() {
  std::lock_guard<std::mutex> lock(mutex_);
  leaveBoxes_ = true;
}

void MemoryBackend::Beep(UINT type) {
  std::lock_guard<std::mutex> lock(mutex_);
  beeps_.push_back(type);
}

void MemoryBackend::SetScreen(const RECT& bounds, const RECT& workArea) {
  // Both rectangles change under one lock, so no reader sees them half updated between these
  // assignments.
  std::lock_guard<std::mutex> lock(mutex_);
  screen_ = bounds;
  workArea_ = workArea;
}

void MemoryBackend::RefuseShapes(bool refuse) {
  std::lock_guard<std::mutex> lock(mutex_);
  refuseShapes_ = refuse;
}

void MemoryBackend::SetNow(DWORD nowMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Sets the clock outright, even backwards, without restamping events already queued.
  now_ = nowMs;
}

const MemoryBackend::Window* MemoryBackend::NativeWindow(NativeId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(id);
  // Points at the live record, not a snapshot: later changes show through it, and it must not be
  // used after the window is destroyed.
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<NativeId> MemoryBackend::NativeWindows() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return zOrder_;
}

void MemoryBackend::ScriptMessageBoxAnswers(std::vector<int> answers) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces answers left over from an earlier script instead of adding to them.
  answers_.assign(answers.begin(), answers.end());
}

// Finds the topmost visible window at a screen point, or 0. It takes no lock, since its callers
// already hold the mutex.
NativeId MemoryBackend::WindowAt(POINT screen) const {
  for (NativeId id : zOrder_) {
    const Window& window = windows_.at(id);
    if (!window.visible || window.minimized || !Inside(window.frame, screen)) continue;
    if (window.shape) {
      // Shapes are in client coordinates: with the frame at (100, 50), the screen point (110, 70)
      // becomes (10, 20). A point outside the shape falls through to the window below, and an
      // empty shape is never hit.
      POINT local{screen.x - window.frame.left, screen.y - window.frame.top};
      if (std::none_of(window.shape->begin(), window.shape->end(), [&](const RECT& r) { return Inside(r, local); })) {
        continue;
      }
    }
    return id;
  }
  return 0;
}

// The caller must hold the mutex. Time and modifier keys are stamped here, so they reflect the
// moment of injection, not of delivery.
void MemoryBackend::Push(NativeEvent event) {
  event.timeMs = now_;
  event.shift = shift_;
  event.control = control_;
  events_.push_back(event);
  wakeup_.notify_all();
}

void MemoryBackend::MoveMouse(POINT screen) {
  std::lock_guard<std::mutex> lock(mutex_);
  cursor_ = screen;
  NativeId under = WindowAt(screen);
  bool held = buttons_[1] || buttons_[2] || buttons_[3];
  NativeEvent event;
  event.screen = screen;
  // The window under the pointer gets the move even while another holds the grab; the grabbing
  // window gets it only where no window lies. A drag outside without a grab is reported for window
  // 0.
  if (under != 0 || held || grabbedBy_ != 0) {
    event.kind = NativeEvent::Kind::MouseMove;
    event.window = under != 0 ? under : grabbedBy_;
    Push(event);
  } else if (pointerInside_) {
    event.kind = NativeEvent::Kind::PointerLeft;
    Push(event);
  }
  pointerInside_ = under != 0;
}

void MemoryBackend::PressButton(int button) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Also guards the array index below: buttons are numbered from 1.
  if (button < 1 || button > 3) return;
  buttons_[button] = true;
  Push(ButtonEvent(NativeEvent::Kind::MouseDown, button));
}

void MemoryBackend::ReleaseButton(int button) {
  std::lock_guard<std::mutex> lock(mutex_);
  Release(button);
}

// Puts the cursor at the point without queuing a MouseMove, so the button-up is the first event to
// carry the new position.
void MemoryBackend::ReleaseButtonAt(POINT screen, int button) {
  std::lock_guard<std::mutex> lock(mutex_);
  cursor_ = screen;
  Release(button);
  // Updated after Release, which needs the old value to tell whether the pointer has just left.
  pointerInside_ = WindowAt(screen) != 0;
}

// Shared by both public release methods, which hold the mutex when they call it.
void MemoryBackend::Release(int button) {
  if (button < 1 || button > 3) return;
  buttons_[button] = false;
  NativeEvent event = ButtonEvent(NativeEvent::Kind::MouseUp, button);
  Push(event);
  bool held = buttons_[1] || buttons_[2] || buttons_[3];
  // Leaving is reported after the button-up, and only when the last button is up, no window holds
  // the grab and the pointer was still counted as inside.
  if (!held && grabbedBy_ == 0 && event.window == 0 && pointerInside_) {
    NativeEvent left;
    left.kind = NativeEvent::Kind::PointerLeft;
    left.screen = cursor_;
    Push(left);
    pointerInside_ = false;
  }
}

// Each step takes the mutex itself, so holding it here would deadlock.
void MemoryBackend::Click(POINT screen, int button) {
  MoveMouse(screen);
  PressButton(button);
  ReleaseButton(button);
}

// Injecting does not move the virtual clock, so both clicks carry the same time unless something
// else changes it in between.
void MemoryBackend::DoubleClick(POINT screen, int button) {
  Click(screen, button);
  Click(screen, button);
}

NativeEvent MemoryBackend::ButtonEvent(NativeEvent::Kind kind, int button) const {
  NativeEvent event;
  event.kind = kind;
  event.window = WindowAt(cursor_);
  event.screen = cursor_;
  event.button = button;
  return event;
}

void MemoryBackend::TurnWheel(int delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  NativeEvent event;
  event.kind = NativeEvent::Kind::MouseWheel;
  // The wheel goes to the window under the cursor, not to the focused one.
  event.window = WindowAt(cursor_);
  event.screen = cursor_;
  event.wheelDelta = delta;
  Push(event);
}

void MemoryBackend::PressKey(int virtualKey) { PushKey(virtualKey, true); }

void MemoryBackend::ReleaseKey(int virtualKey) { PushKey(virtualKey, false); }

void MemoryBackend::PushKey(int virtualKey, bool down) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Modifier state changes before the event is stamped: pressing Shift queues a KeyDown with shift
  // already true, and releasing it a KeyUp with shift false.
  if (virtualKey == VK_SHIFT) shift_ = down;
  if (virtualKey == VK_CONTROL) control_ = down;
  NativeEvent event;
  event.kind = down ? NativeEvent::Kind::KeyDown : NativeEvent::Kind::KeyUp;
  event.window = focused_;
  event.virtualKey = virtualKey;
  Push(event);
}

// Only queues the request; the window stays until the program destroys it.
void MemoryBackend::RequestClose(NativeId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  NativeEvent event;
  event.kind = NativeEvent::Kind::CloseRequest;
  event.window = id;
  Push(event);
}

void MemoryBackend::MoveByDesktop(NativeId id, POINT topLeft) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  RECT& frame = it->second.frame;
  // The new rectangle is complete before it is assigned, so the old edges still give the size:
  // {10, 20, 110, 70} moved to (200, 300) becomes {200, 300, 300, 350}.
  frame = RECT{topLeft.x, topLeft.y, topLeft.x + frame.right - frame.left, topLeft.y + frame.bottom - frame.top};
  NativeEvent event;
  event.kind = NativeEvent::Kind::Moved;
  event.window = id;
  event.screen = topLeft;
  Push(event);
}

void MemoryBackend::Inject(const NativeEvent& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  DWORD time = now_;
  events_.push_back(event);
  // Unlike Push, this keeps the event's own modifiers and time; only a time of 0 is replaced by
  // the current clock.
  if (events_.back().timeMs == 0) events_.back().timeMs = time;
  wakeup_.notify_all();
}

}  // namespace platform
