// Finding the window under a point: visible windows, inside their window regions, topmost first;
// a window answering WM_NCHITTEST with HTTRANSPARENT lets the point through to what lies beneath.
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

namespace {

// Finds the window at a screen point by walking down the window tree. HitTestScreen tries the
// top-level windows in list order, and HitWithin searches a window's children before asking the
// window itself through WM_NCHITTEST. Each candidate must first contain the point in its rectangle
// and its region, if it has one. ChildWindowFromPointEx uses the same containment test but looks
// at direct children only and sends no WM_NCHITTEST.
bool ContainsScreenPoint(HWND hwnd, POINT screen) {
  POINT origin = ScreenOrigin(hwnd);
  LONG x = screen.x - origin.x;
  LONG y = screen.y - origin.y;
  if (x < 0 || y < 0 || x >= hwnd->rect.right - hwnd->rect.left || y >= hwnd->rect.bottom - hwnd->rect.top) {
    return false;
  }
  return hwnd->region == nullptr || PtInRegion(hwnd->region, x, y);
}

// The point is inside `hwnd`; null when everything there is transparent.
Hit HitWithin(HWND hwnd, POINT screen) {
  // A copy, because WM_NCHITTEST handlers may create, destroy or reorder windows during the loop;
  // Alive then weeds out those that died.
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (!Alive(child) || (child->style & WS_VISIBLE) == 0 || !ContainsScreenPoint(child, screen)) continue;
    // A disabled child hides the siblings after it, and the point falls to the parent.
    if (child->style & WS_DISABLED) break;
    Hit hit = HitWithin(child, screen);
    if (hit.hwnd != nullptr) return hit;
  }
  if (!Alive(hwnd)) return Hit{};
  LRESULT code =
      SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  // An empty Hit makes the caller go on to the next window beneath.
  if (code == HTTRANSPARENT || !Alive(hwnd)) return Hit{};
  return Hit{hwnd, code};
}

}  // namespace

Hit HitTestScreen(POINT screen) {
  std::vector<HWND> tops = Ui().desktop.children;
  for (HWND top : tops) {
    if (!Alive(top) || (top->style & WS_VISIBLE) == 0 || (top->style & WS_MINIMIZE) != 0) continue;
    if (!ContainsScreenPoint(top, screen)) continue;
    Hit hit = HitWithin(top, screen);
    if (hit.hwnd != nullptr) return hit;
  }
  // A miss names the desktop window and not null, so callers compare against the desktop.
  return Hit{&Ui().desktop, HTNOWHERE};
}

}  // namespace platform::win

using platform::win::Alive;

HWND WindowFromPoint(POINT screenPoint) { return platform::win::HitTestScreen(screenPoint).hwnd; }

HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags) {
  if (!Alive(parent)) return nullptr;
  RECT client;
  GetClientRect(parent, &client);
  // The desktop is exempt from the client rectangle test.
  if (parent != GetDesktopWindow() && !PtInRect(&client, clientPoint)) return nullptr;
  POINT screen = clientPoint;
  ClientToScreen(parent, &screen);
  for (HWND child : parent->children) {
    if ((flags & CWP_SKIPINVISIBLE) && (child->style & WS_VISIBLE) == 0) continue;
    if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED) != 0) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (child->exStyle & WS_EX_TRANSPARENT) != 0) continue;
    if (platform::win::ContainsScreenPoint(child, screen)) return child;
  }
  // No child matched, but the point lies in the parent's own client area.
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}
