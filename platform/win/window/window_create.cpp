// Creating and destroying windows.
#include <algorithm>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

// The pin keeps the window's memory valid while its procedure runs, even if the handler destroys
// the window. Calls may nest; the outermost one to finish deletes a window that died meanwhile.
LRESULT Deliver(HWND hwnd, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  ++hwnd->pins;
  LRESULT result = proc(hwnd, message, wParam, lParam);
  if (--hwnd->pins == 0 && hwnd->dead) delete hwnd;
  return result;
}

// Gives a top-level window a back buffer for its current size and the device scale, keeping the
// pixels that fit both the old and new size.
void ResizeBuffer(HWND topLevel) {
  const int scale = platform::DeviceScale();
  int width = std::clamp<LONG>(topLevel->rect.right - topLevel->rect.left, 0, kMaxBufferExtent / scale);
  int height = std::clamp<LONG>(topLevel->rect.bottom - topLevel->rect.top, 0, kMaxBufferExtent / scale);
  auto old = topLevel->buffer;
  // Nothing changed, so both the pixels and the pending dirty areas stay as they are.
  if (old != nullptr && old->width == width && old->height == height && old->scale == scale) return;
  auto buffer = std::make_shared<BackBuffer>();
  buffer->width = width;
  buffer->height = height;
  buffer->scale = scale;
  buffer->pixels.assign(static_cast<std::size_t>(buffer->DeviceWidth()) * buffer->DeviceHeight(), 0);
  // Stored pixels are device pixels, so they can be carried over only at an equal scale. Rows go
  // one at a time because the two buffers may differ in row length.
  if (old != nullptr && old->scale == scale) {
    int rows = std::min(buffer->DeviceHeight(), old->DeviceHeight());
    int columns = std::min(buffer->DeviceWidth(), old->DeviceWidth());
    for (int y = 0; y < rows; ++y) {
      std::copy_n(old->pixels.begin() + static_cast<std::ptrdiff_t>(y) * old->DeviceWidth(), columns,
                  buffer->pixels.begin() + static_cast<std::ptrdiff_t>(y) * buffer->DeviceWidth());
    }
  }
  topLevel->buffer = std::move(buffer);
  topLevel->dirty.clear();
}

namespace {

NativeWindowSpec SpecFor(HWND hwnd) {
  NativeWindowSpec spec;
  spec.frame = hwnd->rect;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain nonzero test would take a
  // window with just a border for a captioned one.
  spec.caption = (hwnd->style & WS_CAPTION) == WS_CAPTION;
  spec.popup = (hwnd->exStyle & WS_EX_TOOLWINDOW) != 0;
  // WS_EX_APPWINDOW forces an entry; otherwise a window gets one only if it has no owner and is
  // not a tool window.
  spec.taskbarEntry = (hwnd->exStyle & WS_EX_APPWINDOW) != 0 || (hwnd->owner == nullptr && !spec.popup);
  spec.shapeable = !spec.caption;
  spec.titleUtf8 = AnsiToUtf8(hwnd->text);
  spec.owner = hwnd->owner != nullptr ? hwnd->owner->native : 0;
  return spec;
}

// Unlinks the window from the live set and its siblings at once, but leaves the memory to Deliver
// while a message is still in progress.
void FreeWindow(HWND hwnd) {
  Ui().live.erase(hwnd);
  std::vector<HWND>& siblings = hwnd->parent != nullptr ? hwnd->parent->children : Ui().desktop.children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  DeleteRegion(hwnd->update);
  hwnd->update = nullptr;
  DeleteRegion(hwnd->region);
  hwnd->region = nullptr;
  hwnd->dead = true;
  if (hwnd->pins == 0) delete hwnd;
}

// Parents hear WM_DESTROY before their children. The list is copied because a handler may destroy
// children and so change it, which is also why each child is checked again.
void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (Alive(child)) {
      // Makes a DestroyWindow call on this child from within a handler return FALSE, so it is not
      // torn down twice.
      child->destroying = true;
      SendDestroy(child);
    }
  }
}

// Works from the deepest children up, so a parent is still there when its children get
// WM_NCDESTROY. The copy is needed because freeing a child removes it from the parent's list.
void SendNcDestroyAndFree(HWND hwnd) {
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (Alive(child)) SendNcDestroyAndFree(child);
  }
  KillWindowTimers(hwnd);
  ReleaseWindowDcs(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if (hwnd->native != 0) {
    if (Ui().grabbedNative == hwnd->native) Ui().grabbedNative = 0;
    CurrentBackend().DestroyNativeWindow(hwnd->native);
    hwnd->native = 0;
  }
  // Must come last, since the window may be deleted here.
  FreeWindow(hwnd);
}

}  // namespace

void ResetWindowSystem() {
  while (!Ui().desktop.children.empty()) {
    HWND top = Ui().desktop.children.front();
    // DestroyWindow refuses a window whose destruction has already begun; freeing it directly
    // takes it off the list, without which this loop would never end.
    if (!DestroyWindow(top)) FreeWindow(top);
  }
  {
    // The posted queue and the quit state are guarded by this mutex, unlike the rest of the state
    // reset here. Registered classes are left in place.
    std::lock_guard<std::mutex> lock(Ui().postedMutex);
    Ui().posted.clear();
    Ui().quitPosted = false;
    Ui().quitCode = 0;
  }
  for (auto& [dc, record] : Ui().dcs) DeleteDC(dc);
  Ui().dcs.clear();
  Ui().nativeEvents.clear();
  Ui().input.clear();
  Ui().timers.clear();
  Ui().capture = Ui().focus = Ui().active = nullptr;
  Ui().cursor = POINT{0, 0};
  std::fill(std::begin(Ui().buttonDown), std::end(Ui().buttonDown), false);
  Ui().shiftDown = Ui().controlDown = false;
  std::fill(std::begin(Ui().keyDown), std::end(Ui().keyDown), false);
  Ui().grabbedNative = 0;
  Ui().moveLoop = nullptr;
  Ui().createHook = nullptr;
  Ui().createHookContext = nullptr;
}

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

// The hook serves one creation: the next CreateWindowEx either runs it before the first message
// or, if it fails early, drops it.
void SetNextWindowCreateHook(void (*hook)(HWND, void* context), void* context) {
  Ui().createHook = hook;
  Ui().createHookContext = context;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  platform::win::WindowClass* windowClass = platform::win::FindWindowClass(className);
  if (windowClass == nullptr) {
    // The predefined classes come into being on first use, as the platform's are always there.
    platform::win::RegisterSystemClasses();
    windowClass = platform::win::FindWindowClass(className);
  }
  bool child = (style & WS_CHILD) != 0;
  if (parent == &Ui().desktop) parent = nullptr;
  if (windowClass == nullptr || (child && !Alive(parent)) || (parent != nullptr && !Alive(parent))) {
    Ui().createHook = nullptr;
    return nullptr;
  }
  auto* hwnd = new HWND__;
  hwnd->windowClass = windowClass;
  hwnd->proc = windowClass->proc;
  // The window counts as hidden until ShowWindow at the very end, so the creation messages reach
  // it before it is shown.
  hwnd->style = style & ~WS_VISIBLE;
  hwnd->exStyle = exStyle;
  hwnd->instance = instance;
  hwnd->extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
  if (child) {
    hwnd->parent = parent;
    hwnd->id = reinterpret_cast<LONG_PTR>(menuOrId);
  } else {
    hwnd->owner = parent != nullptr ? platform::win::TopLevelOf(parent) : nullptr;
  }
  // A default x overrides y as well: x of CW_USEDEFAULT with y of 50 places a top-level window at
  // 100, 100.
  if (x == CW_USEDEFAULT) x = y = child ? 0 : 100;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 400;
    height = child ? 0 : 300;
  }
  x = platform::win::ClampPosition(x);
  y = platform::win::ClampPosition(y);
  hwnd->rect = RECT{x, y, x + platform::win::ClampExtent(width), y + platform::win::ClampExtent(height)};
  // Must precede the hook and the first message, as the checks for a live window that follow
  // depend on it.
  Ui().live.insert(hwnd);
  if (child) {
    parent->children.push_back(hwnd);
  } else {
    Ui().desktop.children.push_back(hwnd);
    platform::win::PlaceInZOrder(hwnd, HWND_TOP, false);
    platform::win::ResizeBuffer(hwnd);
  }

  if (auto hook = Ui().createHook) {
    void* context = Ui().createHookContext;
    // Cleared before the call, so a window created inside the hook does not trigger it again.
    Ui().createHook = nullptr;
    Ui().createHookContext = nullptr;
    hook(hwnd, context);
  }
  CREATESTRUCT create{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  if (!Alive(hwnd)) return nullptr;
  if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!Alive(hwnd)) return nullptr;
  // Made after WM_NCCREATE, so a refused window never reaches the desktop and the title includes
  // text set by that handler. Child windows get no native window.
  if (!child) hwnd->native = platform::CurrentBackend().CreateNativeWindow(platform::win::SpecFor(hwnd));
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!Alive(hwnd)) return nullptr;
  // The size is read from the window again, because the WM_CREATE handler may have changed it.
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(hwnd->rect.right - hwnd->rect.left),
                         static_cast<WORD>(hwnd->rect.bottom - hwnd->rect.top)));
  if (!Alive(hwnd)) return nullptr;
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(hwnd->rect.left), static_cast<WORD>(hwnd->rect.top)));
  if (Alive(hwnd) && (style & WS_VISIBLE) != 0) ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
  return Alive(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Destroys owned windows first, then hides the window, drops its input state, sends WM_DESTROY
// down the whole tree and only then frees it from the bottom up. Handlers may run at each stage,
// hence the repeated checks that it still lives.
BOOL DestroyWindow(HWND hwnd) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop || hwnd->destroying) return FALSE;
  hwnd->destroying = true;
  // Collected first, because destroying a window changes the desktop's list while it would be
  // walked.
  std::vector<HWND> owned;
  for (HWND top : Ui().desktop.children) {
    if (top->owner == hwnd) owned.push_back(top);
  }
  for (HWND popup : owned) DestroyWindow(popup);
  if (!Alive(hwnd)) return TRUE;
  if ((hwnd->style & WS_VISIBLE) != 0) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  }
  platform::win::ForgetWindowInput(hwnd);
  if (!Alive(hwnd)) return TRUE;
  platform::win::SendDestroy(hwnd);
  if (!Alive(hwnd)) return TRUE;
  // A handler may have created another owned window in the meantime; clearing its owner keeps it
  // from pointing at freed memory.
  for (HWND top : Ui().desktop.children) {
    if (top->owner == hwnd) top->owner = nullptr;
  }
  platform::win::SendNcDestroyAndFree(hwnd);
  return TRUE;
}
