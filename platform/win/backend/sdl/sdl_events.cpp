// SDL2 back end: waiting for events and turning them into the window core's NativeEvents.
#include <algorithm>

#include "platform/win/backend/sdl/sdl_backend_internal.h"
#include "platform/win/backend/sdl/sdl_x11_pointer.h"

namespace platform::win {
namespace {

Uint64 g_lastPumpMs = 0;

}  // namespace

// Reading the display connection costs system calls even when nothing came, and a busy message
// loop asks dozens of times a millisecond: within one millisecond only the first ask reads it.
// Nothing is lost, since every wait that sleeps reads the connection first, and after it. On the
// X connection itself, a read happens only when it has something. What was presented goes out
// here too, for a loop that polls and never sleeps.
int SdlBackend::PollWithoutWaiting(SDL_Event* raw) {
  if (connection_.attached()) connection_.Flush();
  const Uint64 now = SDL_GetTicks64();
  if (now != g_lastPumpMs) {
    g_lastPumpMs = now;
    if (!connection_.attached() || connection_.SomethingQueued() || connection_.Readable()) SDL_PumpEvents();
  }
  return SDL_PeepEvents(raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ? 1 : 0;
}

// Waits on the X connection: whatever is queued is taken first; a sleep that ends with the
// connection readable has SDL read it, and one that ends by time or by Wake reads nothing.
int SdlBackend::WaitOnConnection(SDL_Event* raw, int timeoutMs) {
  for (;;) {
    if (SDL_PeepEvents(raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return 1;
    if (connection_.SomethingQueued()) {
      SDL_PumpEvents();
      if (SDL_PeepEvents(raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return 1;
    }
    if (!connection_.SleepUntilReadable(timeoutMs)) return 0;
    SDL_PumpEvents();
    g_lastPumpMs = SDL_GetTicks64();
    if (SDL_PeepEvents(raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return 1;
    // Bytes that made no event (a reply, an event SDL keeps to itself): the time is not extended.
    if (timeoutMs >= 0) return 0;
  }
}

bool SdlBackend::WaitEvent(NativeEvent& event, int timeoutMs) {
  if (!open_) return false;
  if (!connection_.attached() && !windows_.empty()) connection_.Attach(windows_.begin()->second.sdl);
  Uint64 deadline = timeoutMs < 0 ? 0 : SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
  while (pending_.empty()) {
    SDL_Event raw;
    int got;
    int left = -1;
    if (timeoutMs >= 0) {
      Uint64 now = SDL_GetTicks64();
      left = now >= deadline ? 0 : static_cast<int>(deadline - now);
    }
    if (left == 0) {
      got = PollWithoutWaiting(&raw);
    } else if (connection_.attached()) {
      got = WaitOnConnection(&raw, left);
    } else {
      got = left < 0 ? SDL_WaitEvent(&raw) : SDL_WaitEventTimeout(&raw, left);
      g_lastPumpMs = SDL_GetTicks64();
    }
    if (got == 0) return false;
    if (Translate(raw)) return false;
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlBackend::Wake() {
  if (connection_.Wake()) return;
  Uint32 type = wakeEventType_.load();
  if (type == 0) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

DWORD SdlBackend::NowMs() { return static_cast<DWORD>(SDL_GetTicks64()); }

bool SdlBackend::Translate(const SDL_Event& raw) {
  if (raw.type == wakeEventType_.load()) return true;
  switch (raw.type) {
    // SDL's own motions and buttons are left alone: the X events they come from are taken here,
    // with the screen positions the server measured.
    case SDL_SYSWMEVENT:
      // Presses outside our windows, while a popup menu holds the pointer, come from the root.
      TranslateHeldPointer(raw);
      TranslateX11Pointer(*raw.syswm.msg, raw.common.timestamp);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(raw.wheel);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(raw.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(raw.key);
      break;
    default:
      break;
  }
  return false;
}

void SdlBackend::TranslateX11Pointer(const SDL_SysWMmsg& message, Uint32 timeMs) {
  X11Pointer pointer;
  if (!ReadX11Pointer(message, &pointer)) return;
  Window* window = FindX11(pointer.window);
  if (window == nullptr) return;
  NativeEvent e;
  e.window = SDL_GetWindowID(window->sdl);
  e.timeMs = timeMs;
  e.screen = POINT{pointer.rootX, pointer.rootY};
  e.shift = pointer.shift;
  e.control = pointer.control;
  buttonsHeld_ = pointer.buttons;
  switch (pointer.kind) {
    case X11Pointer::Kind::Move:
      e.kind = NativeEvent::Kind::MouseMove;
      break;
    case X11Pointer::Kind::Down:
      e.kind = NativeEvent::Kind::MouseDown;
      e.button = pointer.button;
      buttonsHeld_ |= SDL_BUTTON(pointer.button);
      if (captureWanted_ && !captureActive_) captureActive_ = SDL_CaptureMouse(SDL_TRUE) == 0;
      break;
    case X11Pointer::Kind::Up:
      e.kind = NativeEvent::Kind::MouseUp;
      e.button = pointer.button;
      buttonsHeld_ &= ~SDL_BUTTON(pointer.button);
      if (buttonsHeld_ == 0 && captureActive_) {
        SDL_CaptureMouse(SDL_FALSE);
        captureActive_ = false;
      }
      break;
  }
  lastPointer_ = e.screen;
  hasLastPointer_ = true;
  pending_.push_back(e);
}

void SdlBackend::TranslateWheel(const SDL_MouseWheelEvent& raw) {
  if (raw.which == SDL_TOUCH_MOUSEID || raw.y == 0) return;
  NativeEvent e;
  e.kind = NativeEvent::Kind::MouseWheel;
  e.timeMs = raw.timestamp;
  SDL_Keymod mod = SDL_GetModState();
  e.shift = (mod & KMOD_SHIFT) != 0;
  e.control = (mod & KMOD_CTRL) != 0;
  e.window = raw.windowID;
  // A turn of the wheel brings no position of its own; the pointer is where the server last said.
  if (hasLastPointer_) {
    e.screen = lastPointer_;
  } else {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    e.screen = POINT{x, y};
  }
  // One notch of the wheel is one WHEEL_DELTA; a desktop set to natural scrolling reports it flipped.
  const int notches = raw.direction == SDL_MOUSEWHEEL_FLIPPED ? -raw.y : raw.y;
  e.wheelDelta = notches * WHEEL_DELTA;
  pending_.push_back(e);
}

SdlBackend::Window* SdlBackend::FindX11(unsigned long x11Window) {
  for (auto& [id, window] : windows_) {
    if (window.x11Window == 0) window.x11Window = X11WindowOf(window.sdl);
    if (window.x11Window == x11Window) return &window;
  }
  return nullptr;
}

void SdlBackend::TranslateWindowEvent(const SDL_WindowEvent& raw) {
  if (Find(raw.windowID) == nullptr) return;
  NativeEvent e;
  e.window = raw.windowID;
  e.timeMs = raw.timestamp;
  switch (raw.event) {
    case SDL_WINDOWEVENT_CLOSE:
      e.kind = NativeEvent::Kind::CloseRequest;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!FocusChangeMatters(raw.windowID, true)) return;
      e.kind = NativeEvent::Kind::FocusIn;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!FocusChangeMatters(raw.windowID, false)) return;
      e.kind = NativeEvent::Kind::FocusOut;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      e.kind = NativeEvent::Kind::Exposed;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      e.kind = NativeEvent::Kind::Minimized;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      e.kind = NativeEvent::Kind::Restored;
      break;
    case SDL_WINDOWEVENT_MOVED: {
      // A window manager places a newly mapped window where it likes (under its title bar, for
      // one); ours goes where the window core put it. Later moves of its own (a title-bar drag) are
      // reported, so that the window core's rectangles follow.
      Window* window = Find(raw.windowID);
      if (window->awaitingPlacement) {
        window->awaitingPlacement = false;
        window->placementsAsked.clear();
        if (raw.data1 != window->frame.left || raw.data2 != window->frame.top) {
          SDL_SetWindowPosition(window->sdl, window->frame.left, window->frame.top);
        }
        return;
      }
      e.screen = POINT{raw.data1, raw.data2};
      // Only a title bar lets the desktop move a window; any other report is our own move, late.
      if (!window->caption || !ReportsDesktopMove(*window, e.screen)) return;
      window->frame = RECT{e.screen.x, e.screen.y, e.screen.x + window->frame.right - window->frame.left,
                           e.screen.y + window->frame.bottom - window->frame.top};
      e.kind = NativeEvent::Kind::Moved;
      break;
    }
    case SDL_WINDOWEVENT_LEAVE: {
      // SDL has already taken in the events that follow: if the pointer went into another of our
      // windows, the mouse focus is there now.
      if (SDL_GetMouseFocus() != nullptr) return;
      // The crossing this leave comes from was read just before it, with where it happened.
      e.kind = NativeEvent::Kind::PointerLeft;
      e.screen = lastPointer_;
      hasLastPointer_ = false;
      break;
    }
    default:
      return;
  }
  pending_.push_back(e);
}

bool SdlBackend::ReportsDesktopMove(Window& window, POINT topLeft) {
  std::deque<POINT>& asked = window.placementsAsked;
  auto ours =
      std::find_if(asked.begin(), asked.end(), [&](const POINT& p) { return p.x == topLeft.x && p.y == topLeft.y; });
  if (ours != asked.end()) {
    asked.erase(asked.begin(), ours + 1);
    return false;
  }
  asked.clear();
  return topLeft.x != window.frame.left || topLeft.y != window.frame.top;
}

bool SdlBackend::FocusChangeMatters(NativeId id, bool gained) {
  if (Find(id)->popup) return false;
  if (gained) {
    if (reportedFocus_ == id) return false;
    reportedFocus_ = id;
    return true;
  }
  // SDL has taken in the later events already: the focus may be back, or parked on a popup.
  SDL_Window* now = SDL_GetKeyboardFocus();
  Window* holder = now ? Find(SDL_GetWindowID(now)) : nullptr;
  if (holder != nullptr && (holder->sdl == Find(id)->sdl || holder->popup)) return false;
  if (reportedFocus_ != id) return false;
  reportedFocus_ = 0;
  return true;
}

void SdlBackend::TranslateKey(const SDL_KeyboardEvent& raw) {
  int vk = VirtualKeyFromSdl(raw.keysym.sym);
  if (vk == 0 || Find(raw.windowID) == nullptr) return;
  NativeEvent e;
  e.kind = raw.type == SDL_KEYDOWN ? NativeEvent::Kind::KeyDown : NativeEvent::Kind::KeyUp;
  e.window = raw.windowID;
  e.virtualKey = vk;
  e.shift = (raw.keysym.mod & KMOD_SHIFT) != 0;
  e.control = (raw.keysym.mod & KMOD_CTRL) != 0;
  e.timeMs = raw.timestamp;
  pending_.push_back(e);
}

POINT SdlBackend::CursorPos() {
  // The global state lags behind pointer warps; while the pointer is over our windows the last
  // event knows better.
  if (open_ && hasLastPointer_ && SDL_GetMouseFocus() != nullptr) return lastPointer_;
  int x = 0;
  int y = 0;
  if (open_) SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

void SdlBackend::CaptureMouse(NativeId id, bool capture) {
  captureWanted_ = capture && Find(id) != nullptr && !pointerHold_.held();
  if (!captureWanted_) {
    if (captureActive_) SDL_CaptureMouse(SDL_FALSE);
    captureActive_ = false;
    return;
  }
  // Grabbing the pointer with no button held would take it from every other program.
  if (buttonsHeld_ != 0 && !captureActive_) captureActive_ = SDL_CaptureMouse(SDL_TRUE) == 0;
}

}  // namespace platform::win
