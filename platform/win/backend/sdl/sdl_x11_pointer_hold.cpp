// The popup menu's pointer hold on X11, and the back end's part in it.
// X11's headers define None and Bool as macros: ours come first.
// clang-format off
#include "platform/win/backend/sdl/sdl_backend_internal.h"
// clang-format on

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::win {

namespace {

bool Grab(Display* display, ::Window root) {
  return XGrabPointer(display, root, True, ButtonPressMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None,
                      None, CurrentTime) == GrabSuccess;
}

}  // namespace

bool X11PointerHold::Take(SDL_Window* window) {
  // Still held for the buttons of the last menu: this one takes it over.
  if (display_ != nullptr) {
    ending_ = false;
    Grab(display_, root_);
    return true;
  }
  Display* display = nullptr;
  ::Window under = 0;
  if (!X11Of(window, display, under)) return false;
  const ::Window root = DefaultRootWindow(display);
  if (!Grab(display, root)) return false;
  display_ = display;
  root_ = root;
  buttonsOutside_ = 0;
  ending_ = false;
  return true;
}

void X11PointerHold::LetGo() {
  if (display_ == nullptr) return;
  ending_ = true;
  if (buttonsOutside_ == 0) Ungrab();
}

void X11PointerHold::Ungrab() {
  XUngrabPointer(display_, CurrentTime);
  XFlush(display_);
  display_ = nullptr;
  ending_ = false;
}

bool X11PointerHold::Translate(const SDL_SysWMmsg& raw, NativeEvent* event) {
  if (display_ == nullptr || raw.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = raw.msg.x11.event;
  // SDL lets go of every grab at each change of the keyboard focus (a popup takes it for a moment).
  if (x.type == FocusIn || x.type == FocusOut) {
    Grab(display_, root_);
    return false;
  }
  if (x.type != ButtonPress && x.type != ButtonRelease) return false;
  const XButtonEvent& button = x.xbutton;
  if (button.button < Button1 || button.button > Button3) return false;
  const unsigned bit = 1u << button.button;
  const bool press = x.type == ButtonPress;
  const bool ours = press ? button.window == root_ : (buttonsOutside_ & bit) != 0;
  if (!ours) return false;
  buttonsOutside_ = press ? buttonsOutside_ | bit : buttonsOutside_ & ~bit;
  event->kind = press ? NativeEvent::Kind::MouseDown : NativeEvent::Kind::MouseUp;
  event->window = 0;
  event->screen = POINT{button.x_root, button.y_root};
  event->button = static_cast<int>(button.button);
  event->shift = (button.state & ShiftMask) != 0;
  event->control = (button.state & ControlMask) != 0;
  if (ending_ && buttonsOutside_ == 0) Ungrab();
  return true;
}

void SdlBackend::HoldPointer(NativeId popup, bool hold) {
  if (!hold) {
    if (pointerHolder_ == popup && popup != 0) {
      pointerHold_.LetGo();
      pointerHolder_ = 0;
    }
    return;
  }
  Window* window = Find(popup);
  if (window == nullptr) return;
  // SDL's capture would replace the grab, and the hold brings us all it would.
  if (captureActive_) SDL_CaptureMouse(SDL_FALSE);
  captureActive_ = false;
  captureWanted_ = false;
  if (pointerHold_.Take(window->sdl)) pointerHolder_ = popup;
}

void SdlBackend::TranslateHeldPointer(const SDL_Event& raw) {
  NativeEvent event;
  if (raw.syswm.msg == nullptr || !pointerHold_.Translate(*raw.syswm.msg, &event)) return;
  event.timeMs = raw.common.timestamp;
  pending_.push_back(event);
}

}  // namespace platform::win
