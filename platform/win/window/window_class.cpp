// Window classes: registration and lookup by name (case-insensitive) or atom.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

// A name whose pointer value is small enough to be an atom is compared by number and never read as
// a string. The record stays owned by the class list, which holds it by pointer, so the result
// survives later registrations and ends only when the class is removed.
WindowClass* FindWindowClass(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (auto& windowClass : Ui().classes) {
    if (IS_INTRESOURCE(name)) {
      if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name))) return windowClass.get();
    } else if (strcasecmp(windowClass->name.c_str(), name) == 0) {
      return windowClass.get();
    }
  }
  return nullptr;
}

}  // namespace platform::win

using platform::win::Ui;

// Returns the new atom, or 0 when the description is unusable or the name is taken. Names clash
// regardless of case: after "Panel", registering "PANEL" fails.
ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == '\0' ||
      windowClass->cbWndExtra < 0 || windowClass->cbWndExtra > 4096 || windowClass->cbClsExtra < 0) {
    return 0;
  }
  if (platform::win::FindWindowClass(windowClass->lpszClassName) != nullptr) return 0;
  auto entry = std::make_unique<platform::win::WindowClass>();
  entry->name = windowClass->lpszClassName;
  // Taken only after all checks have passed, so a refused registration uses up no atom.
  entry->atom = Ui().nextAtom++;
  entry->style = windowClass->style;
  entry->proc = windowClass->lpfnWndProc;
  entry->classExtra = windowClass->cbClsExtra;
  entry->windowExtra = windowClass->cbWndExtra;
  entry->instance = windowClass->hInstance;
  entry->icon = windowClass->hIcon;
  entry->cursor = windowClass->hCursor;
  entry->background = windowClass->hbrBackground;
  // Read before the move below, which leaves the entry pointer empty.
  ATOM atom = entry->atom;
  Ui().classes.push_back(std::move(entry));
  return atom;
}

ATOM RegisterClass(const WNDCLASS* windowClass) { return RegisterClassA(windowClass); }

// Windows keep a plain pointer to their class record, so a class with even one live window is
// refused; erasing it would leave that pointer dangling.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  platform::win::WindowClass* windowClass = platform::win::FindWindowClass(className);
  if (windowClass == nullptr) return FALSE;
  for (HWND hwnd : Ui().live) {
    if (hwnd->windowClass == windowClass) return FALSE;
  }
  auto& classes = Ui().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->get() == windowClass) {
      classes.erase(it);
      break;
    }
  }
  return TRUE;
}

// The class name handed out points into the record itself, so it must not be used after the class
// is unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out) {
  platform::win::WindowClass* windowClass = platform::win::FindWindowClass(className);
  if (windowClass == nullptr || out == nullptr) return FALSE;
  out->style = windowClass->style;
  out->lpfnWndProc = windowClass->proc;
  out->cbClsExtra = windowClass->classExtra;
  out->cbWndExtra = windowClass->windowExtra;
  out->hInstance = windowClass->instance;
  out->hIcon = windowClass->icon;
  out->hCursor = windowClass->cursor;
  out->hbrBackground = windowClass->background;
  out->lpszMenuName = nullptr;
  out->lpszClassName = windowClass->name.c_str();
  return TRUE;
}

// Copies at most maxCount - 1 characters and always terminates the result. With a buffer of 5,
// "Button" becomes "Butt" and 4 is returned.
int GetClassName(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!platform::win::Alive(hwnd) || hwnd->windowClass == nullptr || buffer == nullptr || maxCount <= 0) return 0;
  const std::string& name = hwnd->windowClass->name;
  int count = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
  std::memcpy(buffer, name.data(), count);
  buffer[count] = '\0';
  return count;
}

// Reads the class record, not the window, so the procedure returned is the registered one even if
// the window's own has since been replaced. An unlisted index gives 0, the same as a value that is
// 0.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  if (!platform::win::Alive(hwnd) || hwnd->windowClass == nullptr) return 0;
  const platform::win::WindowClass& windowClass = *hwnd->windowClass;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(windowClass.background);
    case GCL_CBWNDEXTRA:
      return static_cast<ULONG_PTR>(windowClass.windowExtra);
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(windowClass.proc);
    case GCL_STYLE:
      return windowClass.style;
    default:
      return 0;
  }
}
