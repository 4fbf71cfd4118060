// Placement: rectangles, SetWindowPos, ShowWindow, coordinate mapping and window regions.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

// The rectangle is in the parent's client coordinates, as `hwnd->rect` is, so either can be passed
// straight in. Children of the parent are repainted too, since siblings may lie in the same area.
// The region is a temporary that this function creates and deletes.
void InvalidateParentArea(HWND hwnd, const RECT& rectInParent) {
  if (hwnd->parent == nullptr) return;
  HRGN area = RectRegion(rectInParent);
  InvalidateInternal(hwnd->parent, area, true, RDW_ALLCHILDREN);
  DeleteRegion(area);
}

// The visible bit is cleared first, so that everything called below already finds the window
// hidden.
void HideWindow(HWND hwnd) {
  hwnd->style &= ~WS_VISIBLE;
  if (IsTopLevel(hwnd)) {
    HideNative(hwnd);
  } else {
    InvalidateParentArea(hwnd, hwnd->rect);
  }
  // Capture and focus may belong to a descendant, which disappears together with this window,
  // hence IsWithin rather than a plain comparison.
  if (Ui().capture != nullptr && IsWithin(hwnd, Ui().capture)) ReleaseCapture();
  if (Ui().focus != nullptr && IsWithin(hwnd, Ui().focus) && hwnd->parent != nullptr) SetFocus(hwnd->parent);
  if (Ui().active == hwnd) {
    // Activation passes to the owner only if the user can see and use it; otherwise no window is
    // made active.
    HWND owner = hwnd->owner;
    bool ownerUsable = owner != nullptr && IsWindowVisible(owner) && IsWindowEnabled(owner);
    ActivateInternal(ownerUsable ? owner : nullptr, WA_ACTIVE, false);
  }
}

void ShowWindowNow(HWND hwnd, bool activate) {
  // The style bit has to be set before EnsureNative, which makes a tool window's native window
  // only when it finds WS_VISIBLE. A tool window's buffer starts out zeroed at that point, so the
  // whole window is invalidated at the end.
  hwnd->style |= WS_VISIBLE;
  if (IsTopLevel(hwnd)) EnsureNative(hwnd);
  if (hwnd->native != 0) {
    CurrentBackend().Show(hwnd->native, IsIconic(hwnd) ? SW_SHOWMINIMIZED : (activate ? SW_SHOW : SW_SHOWNA));
  }
  InvalidateInternal(hwnd, nullptr, true, RDW_ALLCHILDREN);
}

}  // namespace

// Takes the window out of its sibling list, which runs topmost first, and puts it back at the
// requested place. The topmost style bit is updated before the search below, because the search
// depends on it.
void PlaceInZOrder(HWND hwnd, HWND insertAfter, bool raiseNative) {
  std::vector<HWND>& siblings = hwnd->parent != nullptr ? hwnd->parent->children : Ui().desktop.children;
  if (insertAfter == HWND_TOPMOST) hwnd->exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST) hwnd->exStyle &= ~WS_EX_TOPMOST;
  // Removal comes before any position is computed: erasing later would invalidate the iterator,
  // and the window must not be listed twice.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  bool towardsTop = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
  auto position = siblings.begin();
  if (insertAfter == HWND_BOTTOM) {
    position = siblings.end();
  } else if (towardsTop) {
    // Top-level windows that are not topmost stay below the topmost ones.
    if (hwnd->parent == nullptr && (hwnd->exStyle & WS_EX_TOPMOST) == 0) {
      // With topmost T1 and T2 over ordinary A and B, raising B turns T1, T2, A, B into T1, T2, B,
      // A.
      position = std::find_if(siblings.begin(), siblings.end(),
                              [](HWND sibling) { return (sibling->exStyle & WS_EX_TOPMOST) == 0; });
    }
  } else {
    auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    // The list is topmost first, so directly behind a sibling is one place after it. If
    // `insertAfter` is not in the list, the window goes to the front.
    position = after == siblings.end() ? siblings.begin() : after + 1;
  }
  siblings.insert(position, hwnd);
  // The desktop is only asked to raise windows; going to the bottom or behind a sibling changes
  // just our own list.
  if (raiseNative && towardsTop && hwnd->native != 0) CurrentBackend().Raise(hwnd->native);
}

void MovedByDesktop(HWND topLevel, POINT topLeft) {
  if (topLevel == nullptr || !IsTopLevel(topLevel)) return;
  // A report of the position the window already has stops here and sends no messages.
  if (topLevel->rect.left == topLeft.x && topLevel->rect.top == topLeft.y) return;
  // As any move: the window's handlers see it and may still change it.
  SetWindowPos(topLevel, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RaiseTopLevel(HWND topLevel, bool raiseNative) {
  PlaceInZOrder(topLevel, HWND_TOP, raiseNative);
  // The owned windows are collected first, because PlaceInZOrder changes the very list being
  // walked. Raising them in reverse keeps their order: P, a, b becomes b, P, a and then a, b, P.
  std::vector<HWND> owned;
  for (HWND top : Ui().desktop.children) {
    if (top->owner == topLevel) owned.push_back(top);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) PlaceInZOrder(*it, HWND_TOP, raiseNative);
}

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!Alive(hwnd) || rect == nullptr) return FALSE;
  if (hwnd == &Ui().desktop) {
    *rect = platform::CurrentBackend().ScreenBounds();
    return TRUE;
  }
  POINT origin = platform::win::ScreenOrigin(hwnd);
  *rect = RECT{origin.x, origin.y, origin.x + platform::win::Width(hwnd->rect),
               origin.y + platform::win::Height(hwnd->rect)};
  return TRUE;
}

// The client area covers the whole window rectangle, so only the origin differs from
// GetWindowRect.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!Alive(hwnd) || rect == nullptr) return FALSE;
  RECT window;
  GetWindowRect(hwnd, &window);
  *rect = RECT{0, 0, platform::win::Width(window), platform::win::Height(window)};
  return TRUE;
}

// Geometry, z-order and visibility changes meet here: the request is offered to the window,
// applied, then reported. Handlers run along the way and may destroy the window, so Alive is
// checked again before the handle is used further.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return FALSE;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  // Ignored coordinates are replaced by the current ones, so that the WM_WINDOWPOSCHANGING handler
  // sees real numbers.
  if (flags & SWP_NOMOVE) {
    pos.x = hwnd->rect.left;
    pos.y = hwnd->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = platform::win::Width(hwnd->rect);
    pos.cy = platform::win::Height(hwnd->rect);
  }
  if ((flags & SWP_NOSENDCHANGING) == 0) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!Alive(hwnd)) return FALSE;
  }
  // The handler may have edited the flags as well as the numbers, so from here on its version
  // counts. The current rectangle is also read only now, since a handler may have moved the window
  // itself.
  flags = pos.flags;
  RECT old = hwnd->rect;
  RECT next = old;
  if ((flags & SWP_NOMOVE) == 0) {
    int x = platform::win::ClampPosition(pos.x);
    int y = platform::win::ClampPosition(pos.y);
    next = RECT{x, y, x + platform::win::Width(old), y + platform::win::Height(old)};
  }
  if ((flags & SWP_NOSIZE) == 0) {
    next.right = next.left + platform::win::ClampExtent(pos.cx);
    next.bottom = next.top + platform::win::ClampExtent(pos.cy);
  }
  bool moved = next.left != old.left || next.top != old.top;
  bool sized = platform::win::Width(next) != platform::win::Width(old) ||
               platform::win::Height(next) != platform::win::Height(old);
  bool wasVisible = (hwnd->style & WS_VISIBLE) != 0;
  bool redraw = (flags & SWP_NOREDRAW) == 0;
  // The new rectangle must be stored before ResizeBuffer, which takes the buffer's size from it.
  hwnd->rect = next;
  if ((flags & SWP_NOZORDER) == 0) platform::win::PlaceInZOrder(hwnd, pos.hwndInsertAfter, true);
  if (hwnd->native != 0) {
    if (moved || sized) platform::CurrentBackend().SetFrame(hwnd->native, next);
    if (sized) platform::win::ResizeBuffer(hwnd);
  }
  if ((moved || sized) && wasVisible && redraw) {
    // For a child, the parent repaints both the area it left and the area it now covers. A
    // top-level window that only moves needs no repaint, as its buffer does not depend on its
    // position.
    if (hwnd->parent != nullptr) {
      platform::win::InvalidateParentArea(hwnd, old);
      platform::win::InvalidateParentArea(hwnd, next);
    }
    if (sized) platform::win::InvalidateInternal(hwnd, nullptr, true, RDW_ALLCHILDREN);
  }
  bool activate = (flags & SWP_NOACTIVATE) == 0 && platform::win::IsTopLevel(hwnd);
  if ((flags & SWP_SHOWWINDOW) && !wasVisible) platform::win::ShowWindowNow(hwnd, activate);
  if ((flags & SWP_HIDEWINDOW) && wasVisible) platform::win::HideWindow(hwnd);
  if (!Alive(hwnd)) return FALSE;
  // A move or resize alone never activates: the call must also show the window or change its
  // z-order. Disabled windows and tool windows are passed over.
  if (activate && (hwnd->style & WS_VISIBLE) && ((flags & SWP_SHOWWINDOW) || (flags & SWP_NOZORDER) == 0) &&
      IsWindowEnabled(hwnd) && (hwnd->exStyle & WS_EX_TOOLWINDOW) == 0) {
    platform::win::ActivateInternal(hwnd, WA_ACTIVE, false);
    if (!Alive(hwnd)) return FALSE;
  }
  // Reports what was applied, after clamping, rather than what was asked. A call that gave a
  // position but left it unchanged is reported with SWP_NOMOVE, and likewise SWP_NOSIZE for the
  // size.
  WINDOWPOS changed{hwnd,
                    pos.hwndInsertAfter,
                    next.left,
                    next.top,
                    platform::win::Width(next),
                    platform::win::Height(next),
                    flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE)};
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so a visible, enabled top-level window that is not a tool window is
// activated too.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND hwnd, int command) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return FALSE;
  // Taken before any message goes out, because the result is the earlier visibility and handlers
  // may change the style.
  BOOL wasVisible = (hwnd->style & WS_VISIBLE) != 0;
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_HIDEWINDOW | SWP_NOACTIVATE);
      return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: {
      bool wasIconic = IsIconic(hwnd);
      // Set before the window is shown, so that ShowWindowNow shows it minimized instead of
      // opening it at full size first.
      hwnd->style |= WS_MINIMIZE;
      if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW | SWP_NOACTIVATE);
      }
      if (!Alive(hwnd)) return wasVisible;
      if (hwnd->native != 0) platform::CurrentBackend().Show(hwnd->native, SW_MINIMIZE);
      if (!wasIconic) {
        SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        if (!Alive(hwnd)) return wasVisible;
      }
      // SW_SHOWMINIMIZED leaves the window active; the other two commands give activation up.
      if (command != SW_SHOWMINIMIZED && Ui().active == hwnd) {
        platform::win::ActivateInternal(nullptr, WA_ACTIVE, false);
      }
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMAXIMIZED: {
      bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
      // Only these two commands undo minimizing; SW_SHOW leaves a minimized window as it is.
      if (IsIconic(hwnd) && (command == SW_RESTORE || command == SW_SHOWNORMAL)) {
        hwnd->style &= ~WS_MINIMIZE;
        if (hwnd->native != 0) platform::CurrentBackend().Show(hwnd->native, SW_RESTORE);
        // Width goes in the low word and height in the high word: 640 by 480 gives 0x01E00280.
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(platform::win::Width(hwnd->rect)),
                               static_cast<WORD>(platform::win::Height(hwnd->rect))));
        if (!Alive(hwnd)) return wasVisible;
        platform::win::InvalidateInternal(hwnd, nullptr, true, RDW_ALLCHILDREN);
      }
      if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!Alive(hwnd)) return wasVisible;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
      } else if (activate && platform::win::IsTopLevel(hwnd) && IsWindowEnabled(hwnd)) {
        // An already visible window has nothing to show, so it is activated directly instead of
        // through SetWindowPos.
        platform::win::ActivateInternal(hwnd, WA_ACTIVE, false);
      }
      return wasVisible;
    }
    default:
      return wasVisible;
  }
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!Alive(hwnd) || point == nullptr) return FALSE;
  POINT origin = platform::win::ScreenOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!Alive(hwnd) || point == nullptr) return FALSE;
  POINT origin = platform::win::ScreenOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// A null window stands for the screen. With origins (100, 50) and (30, 20) the offset is (70, 30),
// so point (5, 5) becomes (75, 35). The result packs the offset, here 0x001E0046; it is 0 for a
// dead window, but also when both origins coincide.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT fromOrigin = from == nullptr ? POINT{0, 0} : platform::win::ScreenOrigin(from);
  POINT toOrigin = to == nullptr ? POINT{0, 0} : platform::win::ScreenOrigin(to);
  if ((from != nullptr && !Alive(from)) || (to != nullptr && !Alive(to))) return 0;
  LONG dx = fromOrigin.x - toOrigin.x;
  LONG dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// On success the window owns the region and the caller must no longer delete it; on a 0 result it
// stays the caller's. A null region removes the shape.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return 0;
  const std::vector<RECT>* rects = region != nullptr ? &platform::win::RegionRects(region) : nullptr;
  if (rects != nullptr && rects->size() > platform::win::kMaxWindowRegionRects) return 0;
  // The back end is asked before anything is stored, so a refusal leaves the old region in place.
  // Without a native window the region is just kept, and EnsureNative applies it later.
  if (hwnd->native != 0 && !platform::CurrentBackend().SetShape(hwnd->native, rects)) return 0;
  // Setting the region the window already holds must not delete it.
  if (hwnd->region != region) platform::win::DeleteRegion(hwnd->region);
  hwnd->region = region;
  if (redraw && IsWindowVisible(hwnd)) {
    if (hwnd->parent != nullptr) platform::win::InvalidateParentArea(hwnd, hwnd->rect);
    platform::win::InvalidateInternal(hwnd, nullptr, true, RDW_ALLCHILDREN);
  }
  return 1;
}

// Copies into the caller's region, so the window's own handle is never given out. A window without
// a region yields ERROR.
int GetWindowRgn(HWND hwnd, HRGN region) {
  if (!Alive(hwnd) || hwnd->region == nullptr || region == nullptr) return ERROR;
  return CombineRgn(region, hwnd->region, nullptr, RGN_COPY);
}
