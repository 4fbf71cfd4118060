// A popup menu's hold on the desktop's pointer: an active grab of the pointer on the X root window
// that leaves our own windows their events, so that a press anywhere else on the screen comes to
// us too. With no window manager nothing else would ever tell us of a press on the bare desktop.
// SDL drops events for windows it did not make, so those presses are read from its raw X events;
// SDL's own idea of the buttons never sees them. Private to the window system.
#pragma once

#include <SDL.h>

#include "platform/win/backend/backend.h"

struct _XDisplay;
union _SDL_SysWMmsg;

namespace platform::win {

class X11PointerHold {
 public:
  // Grabs the pointer through the X connection `window` was made on; false when SDL is not on X11
  // or another program holds the pointer.
  bool Take(SDL_Window* window);
  // Lets go now, or once the buttons pressed outside our windows are up, so that no release of
  // theirs goes to another program.
  void LetGo();
  bool held() const { return display_ != nullptr && !ending_; }
  // The press or release outside our windows a raw X event stands for; false for anything else. A
  // release of a button pressed outside counts wherever it happens, as SDL ignores it.
  bool Translate(const SDL_SysWMmsg& raw, NativeEvent* event);

 private:
  void Ungrab();

  _XDisplay* display_ = nullptr;
  unsigned long root_ = 0;
  unsigned buttonsOutside_ = 0;  // bit b for button b
  bool ending_ = false;
};

}  // namespace platform::win
