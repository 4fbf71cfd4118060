// The desktop's own scale: the X resource Xft.dpi that desktops set for high-density screens.
#include <cstdlib>

#include "platform/win/backend/scale_choice.h"
#include "platform/win/backend/sdl/sdl_backend_internal.h"
// Last: Xlib's macros (None, Bool) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace platform::win {
namespace {

// Read on a short connection of our own: SDL keeps its display to itself.
std::string XftDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  std::string dpi;
  if (const char* resources = XResourceManagerString(display); resources != nullptr) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources); database != nullptr) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) dpi = value.addr;
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

int DesktopDeviceScale() {
  const std::string dpi = XftDpi();
  return ChooseDeviceScale(std::getenv("QUASEL_SCALE"), std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
}

}  // namespace platform::win
