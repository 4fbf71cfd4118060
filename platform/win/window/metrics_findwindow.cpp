// FindWindow over our own top-level windows, and the taskbar window that stands for the band of
// the screen the desktop reserves.
#include <strings.h>

#include <cstring>
#include <string>

#include "platform/win/backend/backend.h"
#include "platform/win/commctrl.h"
#include "platform/win/user.h"

namespace {

constexpr char kTaskbarClass[] = "Shell_TrayWnd";

// The reserved band: the screen less the work area along one edge. When the desktop reserves
// more than one edge, the thickest band is the taskbar.
bool ReservedBand(const RECT& screen, const RECT& work, RECT* band) {
  struct Candidate {
    LONG thickness;
    RECT rect;
  };
  const Candidate candidates[] = {
      {screen.bottom - work.bottom, {screen.left, work.bottom, screen.right, screen.bottom}},
      {work.top - screen.top, {screen.left, screen.top, screen.right, work.top}},
      {work.left - screen.left, {screen.left, screen.top, work.left, screen.bottom}},
      {screen.right - work.right, {work.right, screen.top, screen.right, screen.bottom}},
  };
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates) {
    if (c.thickness > 0 && (best == nullptr || c.thickness > best->thickness)) best = &c;
  }
  if (best == nullptr) return false;
  *band = best->rect;
  return true;
}

bool IsTaskbar(HWND hwnd) {
  char className[sizeof kTaskbarClass + 1] = {};
  return IsWindow(hwnd) && GetClassName(hwnd, className, sizeof className) > 0 &&
         std::strcmp(className, kTaskbarClass) == 0;
}

HWND TaskbarWindow(const RECT& band) {
  static HWND taskbar = nullptr;
  // The handle is checked for what it is, not only for being alive: a handle can come back for a
  // new window once the old one is gone.
  if (!IsTaskbar(taskbar)) {
    WNDCLASS existing{};
    if (!GetClassInfo(nullptr, kTaskbarClass, &existing)) {
      WNDCLASS taskbarClass{};
      taskbarClass.lpfnWndProc = DefWindowProc;
      taskbarClass.lpszClassName = kTaskbarClass;
      RegisterClass(&taskbarClass);
    }
    taskbar = CreateWindowEx(WS_EX_TOOLWINDOW, kTaskbarClass, "", WS_POPUP, band.left, band.top, band.right - band.left,
                             band.bottom - band.top, nullptr, nullptr, nullptr, nullptr);
    return taskbar;
  }
  SetWindowPos(taskbar, nullptr, band.left, band.top, band.right - band.left, band.bottom - band.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return taskbar;
}

HWND FindTaskbar(LPCSTR windowName) {
  if (windowName != nullptr && *windowName != '\0') return nullptr;
  RECT band{};
  platform::Backend& backend = platform::CurrentBackend();
  if (!ReservedBand(backend.ScreenBounds(), backend.WorkArea(), &band)) return nullptr;
  return TaskbarWindow(band);
}

struct Search {
  LPCSTR className;
  LPCSTR windowName;
  HWND found = nullptr;
};

BOOL Matches(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  char className[256] = {};
  GetClassName(hwnd, className, sizeof className);
  if (strcasecmp(className, kTaskbarClass) == 0) return TRUE;
  if (search->className != nullptr && strcasecmp(className, search->className) != 0) return TRUE;
  if (search->windowName != nullptr) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    if (std::strcmp(text.c_str(), search->windowName) != 0) return TRUE;
  }
  search->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  if (className != nullptr && IS_INTRESOURCE(className)) return nullptr;
  if (className != nullptr && strcasecmp(className, kTaskbarClass) == 0) return FindTaskbar(windowName);
  Search search{className, windowName};
  EnumWindows(Matches, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
