// SDL2 back end: the display's bounds and work area, message boxes and the beep.
#include <dlfcn.h>

#include <cstdio>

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

// The answer a box gives when it is dismissed without choosing (Escape, close box, failure).
int DismissAnswer(UINT buttons) {
  switch (buttons) {
    case MB_OKCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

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

int SdlBackend::MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) {
  UINT buttonSet = type & 0x0F;
  SDL_MessageBoxButtonData buttons[2]{};
  int count = 0;
  const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  switch (buttonSet) {
    case MB_OKCANCEL:
      buttons[count++] = {enter, IDOK, "OK"};
      buttons[count++] = {escape, IDCANCEL, "Cancel"};
      break;
    case MB_YESNO:
      buttons[count++] = {enter, IDYES, "Yes"};
      buttons[count++] = {escape, IDNO, "No"};
      break;
    default:
      buttonSet = MB_OK;
      buttons[count++] = {enter | escape, IDOK, "OK"};
      break;
  }
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  switch (type & 0xF0) {
    case MB_ICONERROR:
      flags = SDL_MESSAGEBOX_ERROR;
      break;
    case MB_ICONWARNING:
      flags = SDL_MESSAGEBOX_WARNING;
      break;
    default:
      break;
  }
  Window* parent = Find(owner);
  SDL_MessageBoxData data{};
  data.flags = flags;
  // A box is centred on its owner; one not shown yet (still off screen) would take the box with it.
  const bool ownerShown = parent && (SDL_GetWindowFlags(parent->sdl) & SDL_WINDOW_SHOWN) != 0;
  data.window = ownerShown ? parent->sdl : nullptr;
  data.title = captionUtf8.c_str();
  data.message = textUtf8.c_str();
  data.numbuttons = count;
  data.buttons = buttons;
  // The box runs on a connection of its own: what was presented must reach the screen before it.
  if (connection_.attached()) connection_.Flush();
  int chosen = -1;
  if (!open_ || SDL_ShowMessageBox(&data, &chosen) != 0) {
    // The user must still learn what went wrong, even if no box can be shown.
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    return DismissAnswer(buttonSet);
  }
  return chosen < 0 ? DismissAnswer(buttonSet) : chosen;
}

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
