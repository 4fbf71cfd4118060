// SDL2 back end: the display's bounds and work area, and the beep.
#include <dlfcn.h>

#include "platform/win/backend/sdl/sdl_backend_internal.h"

namespace platform::win {

namespace {

// The X server's bell, reached through the X library that SDL's video driver loads anyway.
struct XBell {
  using OpenDisplay = void* (*)(const char*);
  using Bell = int (*)(void*, int);
  using Flush = int (*)(void*);
  void* display = nullptr;
  Bell ring = nullptr;
  Flush flush = nullptr;
};

XBell LoadXBell() {
  XBell bell;
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return bell;
  auto open = reinterpret_cast<XBell::OpenDisplay>(dlsym(library, "XOpenDisplay"));
  bell.ring = reinterpret_cast<XBell::Bell>(dlsym(library, "XBell"));
  bell.flush = reinterpret_cast<XBell::Flush>(dlsym(library, "XFlush"));
  if (open != nullptr && bell.ring != nullptr && bell.flush != nullptr) bell.display = open(nullptr);
  return bell;
}

RECT FromSdl(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

RECT SdlBackend::ScreenBounds() {
  SDL_Rect bounds{};
  if (!open_ || SDL_GetDisplayBounds(0, &bounds) != 0) return RECT{0, 0, 0, 0};
  return FromSdl(bounds);
}

RECT SdlBackend::WorkArea() {
  SDL_Rect usable{};
  if (!open_ || SDL_GetDisplayUsableBounds(0, &usable) != 0) return ScreenBounds();
  return FromSdl(usable);
}

// The window system draws its own boxes, which follow the device scale as SDL's cannot.
int SdlBackend::MessageBox(NativeId, const std::string&, const std::string&, UINT) { return 0; }

// SDL offers no bell, and opening an audio device here would fight the audio library for it; the
// X server's bell is the desktop's own alert.
void SdlBackend::Beep(UINT) {
  if (!open_) return;
  static const XBell bell = LoadXBell();
  if (bell.display == nullptr) return;
  bell.ring(bell.display, 0);
  bell.flush(bell.display);
}

}  // namespace platform::win
