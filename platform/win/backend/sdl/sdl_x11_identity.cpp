// What the desktop uses to tell our windows apart from other programs': the window's class
// (WM_CLASS, which desktop entries name in StartupWMClass) and its icon (_NET_WM_ICON), set on the
// X window under SDL's.
// X11's headers define None and Bool as macros: ours come first.
// clang-format off
#include "platform/win/backend/sdl/sdl_backend_internal.h"
// clang-format on

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace platform::win {

bool X11Of(SDL_Window* sdl, Display*& display, ::Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl == nullptr || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return false;
  }
  display = info.info.x11.display;
  window = info.info.x11.window;
  return true;
}

namespace {

// The program file's name; the empty string if the system cannot tell.
std::string ProgramName() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string name(path, static_cast<std::size_t>(length));
  return name.substr(name.rfind('/') + 1);
}

}  // namespace

// Both the instance and the class are the program file's name, whatever SDL would take from its
// environment, so that a desktop entry can name the class it groups.
void NameX11Window(SDL_Window* sdl) {
  Display* display = nullptr;
  ::Window window = 0;
  std::string name = ProgramName();
  if (name.empty() || !X11Of(sdl, display, window)) return;
  std::string instance = name;
  XClassHint hint{instance.data(), name.data()};
  XSetClassHint(display, window, &hint);
}

void SdlBackend::SetIcon(NativeId id, const std::vector<NativeIcon>& icons) {
  Window* found = Find(id);
  Display* display = nullptr;
  ::Window window = 0;
  if (found == nullptr || !X11Of(found->sdl, display, window)) return;
  Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  // Format 32 properties travel as C longs, whatever their size.
  std::vector<unsigned long> data;
  for (const NativeIcon& icon : icons) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)) {
      continue;
    }
    data.push_back(static_cast<unsigned long>(icon.width));
    data.push_back(static_cast<unsigned long>(icon.height));
    data.insert(data.end(), icon.argb.begin(), icon.argb.end());
  }
  if (data.empty()) {
    XDeleteProperty(display, window, property);
  } else {
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  }
  XFlush(display);
}

}  // namespace platform::win
