// Prints the screen size and the rectangle of the taskbar window ("none" when there is none).
#include <cstdio>

#include "platform/win/win.h"

int main() {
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
