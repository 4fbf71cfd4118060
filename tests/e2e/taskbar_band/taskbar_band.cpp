// Prints the screen size and the rectangle of the taskbar window ("none" when there is none).
#include <cstdio>
#include <string>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

int main() {
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "taskbar_band: %s\n", error.c_str());
    return 1;
  }
  std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  HWND taskbar = FindWindow("Shell_TrayWnd", "");
  RECT r{};
  if (taskbar == nullptr || !GetWindowRect(taskbar, &r)) {
    std::printf("taskbar none\n");
    return 0;
  }
  std::printf("taskbar %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
              static_cast<long>(r.right), static_cast<long>(r.bottom));
  return 0;
}
