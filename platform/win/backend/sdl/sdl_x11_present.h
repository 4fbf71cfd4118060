// Presenting on X11 without SDL's window surface. SDL converts every rectangle into a framebuffer of
// its own and then waits for the X server (XSync) after each update; a window whose visual stores
// our 32-bit XRGB pixels as they are can take them straight from the window system's buffer, queued
// on the connection and sent with its next flush (ConnectionWait::Flush). Private to the window system.
#pragma once

#include <SDL.h>

#include <cstdint>

struct _XDisplay;
struct _XGC;

namespace platform::win {

class X11Present {
 public:
  // Binds to `window` when SDL shows it on X11 in a visual that needs no conversion; false (and
  // nothing bound) otherwise, and SDL's window surface stays the way to the screen.
  bool Bind(SDL_Window* window);
  // Before the window is destroyed.
  void Release();
  bool bound() const { return gc_ != nullptr; }

  // Queues the rectangles (inside the buffer) of a `width` x `height` buffer. XPutImage has copied
  // or sent the pixels by the time it returns, so the caller may change them at once.
  void Put(const std::uint32_t* pixels, int width, int height, int stridePixels, const SDL_Rect* rects,
           int count) const;

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  int depth_ = 0;
};

}  // namespace platform::win
