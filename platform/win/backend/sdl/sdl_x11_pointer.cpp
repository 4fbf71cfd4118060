/*
 * Turns the X events SDL passes on into pointer records with root-window positions, held buttons
 * and modifiers. TakeX11PointerEvents switches the raw events on and installs a watcher,
 * MotionAsCore, that rewrites XInput 2 motions as core ones while their data still exists.
 * ReadX11Pointer then has to know core events only, and X11WindowOf gives the id that matches a
 * record to its SDL window.
 */
#include "platform/win/backend/sdl/sdl_x11_pointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform::win {
namespace {

Uint32 ButtonsHeld(unsigned int state) {
  Uint32 held = 0;
  if (state & Button1Mask) held |= SDL_BUTTON_LMASK;
  if (state & Button2Mask) held |= SDL_BUTTON_MMASK;
  if (state & Button3Mask) held |= SDL_BUTTON_RMASK;
  return held;
}

// For a press or release X gives the state just before the event, so buttons does not yet reflect
// the change; TranslateX11Pointer adds or removes that button.
void Fill(X11Pointer* out, X11Pointer::Kind kind, ::Window window, int rootX, int rootY, unsigned int state) {
  out->kind = kind;
  out->window = window;
  out->rootX = rootX;
  out->rootY = rootY;
  out->buttons = ButtonsHeld(state);
  out->shift = (state & ShiftMask) != 0;
  out->control = (state & ControlMask) != 0;
}

bool IsXInput(const XGenericEventCookie& cookie) {
  // Asked once and kept: -1 means not asked yet, -2 that the server lacks the extension, which
  // matches no event and stops further queries.
  static int opcode = -1;
  if (opcode == -1) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(cookie.display, "XInputExtension", &opcode, &event, &error)) opcode = -2;
  }
  return cookie.extension == opcode;
}

// SDL takes the pointer's motions from XInput 2, whose event data lives only while SDL hands the
// event on: a watcher sees it then, and makes the message a core motion with the same figures.
int SDLCALL MotionAsCore(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
  XEvent& x = event->syswm.msg->msg.x11.event;
  const XGenericEventCookie& cookie = x.xcookie;
  if (x.type != GenericEvent || cookie.data == nullptr || cookie.evtype != XI_Motion || !IsXInput(cookie)) return 0;
  const XIDeviceEvent xi = *static_cast<const XIDeviceEvent*>(cookie.data);
  // A touch's stand-in motions; SDL reports the touch itself.
  if (xi.flags & XIPointerEmulated) return 0;
  unsigned int state = static_cast<unsigned int>(xi.mods.effective);
  for (int button = 1; button <= 3; ++button) {
    // The XInput mask has one bit per button number, and the length check keeps the read inside
    // it. Button 3 sets Button1Mask << 2, which is Button3Mask.
    if (button < xi.buttons.mask_len * 8 && XIMaskIsSet(xi.buttons.mask, button)) state |= Button1Mask << (button - 1);
  }
  XMotionEvent motion{};
  motion.type = MotionNotify;
  motion.serial = xi.serial;
  motion.display = xi.display;
  motion.window = xi.event;
  motion.root = xi.root;
  motion.subwindow = xi.child;
  motion.time = xi.time;
  motion.x = static_cast<int>(xi.event_x);
  motion.y = static_cast<int>(xi.event_y);
  motion.x_root = static_cast<int>(xi.root_x);
  motion.y_root = static_cast<int>(xi.root_y);
  motion.state = state;
  motion.same_screen = True;
  // The core motion overlays the cookie in the same union, so cookie must not be used after this.
  // SDL queues an event after its watchers ran, so ReadX11Pointer gets this MotionNotify.
  x.xmotion = motion;
  return 0;
}

}  // namespace

void TakeX11PointerEvents(bool take) {
  // SDL leaves these events off by default, and without them neither the watcher nor
  // ReadX11Pointer has anything to work on.
  SDL_EventState(SDL_SYSWMEVENT, take ? SDL_ENABLE : SDL_DISABLE);
  if (take) {
    SDL_AddEventWatch(MotionAsCore, nullptr);
  } else {
    SDL_DelEventWatch(MotionAsCore, nullptr);
  }
}

bool ReadX11Pointer(const SDL_SysWMmsg& message, X11Pointer* out) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = message.msg.x11.event;
  switch (x.type) {
    case MotionNotify:
      Fill(out, X11Pointer::Kind::Move, x.xmotion.window, x.xmotion.x_root, x.xmotion.y_root, x.xmotion.state);
      return true;
    // SDL makes a motion of every crossing.
    case EnterNotify:
    case LeaveNotify:
      Fill(out, X11Pointer::Kind::Move, x.xcrossing.window, x.xcrossing.x_root, x.xcrossing.y_root, x.xcrossing.state);
      return true;
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = x.xbutton;
      // X numbers the main buttons as SDL does; 4 to 7 are the wheel's.
      if (b.button < Button1 || b.button > Button3) return false;
      Fill(out, x.type == ButtonPress ? X11Pointer::Kind::Down : X11Pointer::Kind::Up, b.window, b.x_root, b.y_root,
           b.state);
      out->button = static_cast<int>(b.button);
      return true;
    }
    default:
      return false;
  }
}

// FindX11 takes the 0 of a failed lookup as not looked up yet and asks again next time.
unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace platform::win
