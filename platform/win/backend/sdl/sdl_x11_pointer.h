// Pointer events as the X server reported them. SDL hands on pointer positions relative to the
// window, measured where the window stood when the server sent them; once the window has moved
// since (a drag moves it under the pointer), nothing SDL keeps turns them into screen positions
// again. The X event itself carries the screen position the server measured. Private to the
// window system.
#pragma once

#include <SDL.h>

namespace platform::win {

struct X11Pointer {
  enum class Kind { Move, Down, Up };
  Kind kind = Kind::Move;
  unsigned long window = 0;  // the X window the event went to
  int rootX = 0;
  int rootY = 0;
  int button = 0;      // Down and Up: SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE or SDL_BUTTON_RIGHT
  Uint32 buttons = 0;  // SDL button mask of the buttons held just before the event
  bool shift = false;
  bool control = false;
};

// Has SDL hand on the X events as SDL_SYSWMEVENTs, motions among them (or stops it).
void TakeX11PointerEvents(bool take);

// Reads a motion, a crossing or a press or release of one of the three main buttons out of an
// SDL_SYSWMEVENT's message; false for any other event (the wheel's buttons among them).
bool ReadX11Pointer(const SDL_SysWMmsg& message, X11Pointer* out);

// The X window SDL made for `window`; 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

}  // namespace platform::win
