// Update regions: invalidation, validation and the order in which windows get WM_PAINT.
#include "platform/win/gdi.h"
#include "platform/win/gdi/region_ops.h"
#include "platform/win/paint/surface.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

// Records which parts of windows need repainting and gets them painted. Invalidation adds to a
// window's update region and passes down to its visible children; validation takes away from it.
// NextWindowToPaint finds the window for which the message queue makes a WM_PAINT, while PaintNow
// sends the message at once. Regions are in each window's own client coordinates, and a null
// region argument stands for the whole client area.
HRGN RectRegion(const RECT& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }

void DeleteRegion(HRGN region) {
  if (region != nullptr) DeleteObject(reinterpret_cast<HGDIOBJ>(region));
}

// A null handle and one that is no region both count as empty.
bool RegionEmpty(HRGN region) {
  if (region == nullptr) return true;
  RECT box;
  int kind = GetRgnBox(region, &box);
  return kind == NULLREGION || kind == ERROR;
}

namespace {

RECT ClientRectOf(HWND hwnd) {
  return RECT{0, 0, hwnd->rect.right - hwnd->rect.left, hwnd->rect.bottom - hwnd->rect.top};
}

bool IncludesChildren(HWND hwnd, UINT flags) {
  // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither flag the style decides: a window with
  // WS_CLIPCHILDREN keeps the change to itself.
  if (flags & RDW_ALLCHILDREN) return true;
  return (flags & RDW_NOCHILDREN) == 0 && (hwnd->style & WS_CLIPCHILDREN) == 0;
}

// Searches depth first, so a parent paints before its children and earlier siblings before later
// ones. A hidden window rules out everything beneath it.
HWND FirstToPaint(HWND hwnd, HWND filter) {
  if ((hwnd->style & WS_VISIBLE) == 0) return nullptr;
  if ((hwnd->update != nullptr || hwnd->internalPaint) && (filter == nullptr || IsWithin(filter, hwnd))) return hwnd;
  for (HWND child : hwnd->children) {
    if (HWND found = FirstToPaint(child, filter)) return found;
  }
  return nullptr;
}

void UpdateTree(HWND hwnd, UINT flags) {
  if (!Alive(hwnd) || !IsWindowVisible(hwnd)) return;
  PaintNow(hwnd, false);
  // The WM_PAINT handler may have destroyed the window, so it is checked again before its children
  // are read. The list is then copied, because painting a child can change it.
  if (!Alive(hwnd) || !IncludesChildren(hwnd, flags)) return;
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) UpdateTree(child, flags);
}

// `area` (canonical rectangles in client coordinates) cut to the window, added to its update region
// and passed on to the children under it. Worked out on rectangle lists, without a region object for
// each step: controls invalidate on every timer tick.
void InvalidateRects(HWND hwnd, Rects area, bool erase, UINT childFlags) {
  area = RectsWithin(area, ClientRectOf(hwnd));
  // Ends the descent: children outside the invalid area get an empty part and are left untouched.
  if (area.empty()) return;
  if (hwnd->update == nullptr) {
    hwnd->update = CreateRegionFromRects(area);
  } else {
    UniteRegionWith(hwnd->update, area);
  }
  // Only ever set here, so a later invalidation without erase does not cancel an erase already
  // asked for.
  if (erase) hwnd->eraseNeeded = true;
  if (!IncludesChildren(hwnd, childFlags)) return;
  for (HWND child : hwnd->children) {
    if ((child->style & WS_VISIBLE) == 0) continue;
    Rects part = area;
    // Child rectangles are relative to the parent. For a child at (30, 10), an area of (20, 0, 50,
    // 20) becomes (-10, -10, 20, 10), which the recursive call cuts to start at (0, 0).
    OffsetRects(part, -child->rect.left, -child->rect.top);
    InvalidateRects(child, std::move(part), erase, childFlags);
  }
}

void EraseNow(HWND hwnd) {
  if (!hwnd->eraseNeeded || hwnd->update == nullptr) return;
  // The flag is cleared but the update region stays, so WM_PAINT is still due and BeginPaint will
  // not erase a second time.
  hwnd->eraseNeeded = false;
  HDC dc = UpdateRegionDc(hwnd);
  if (dc == nullptr) return;
  SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(hwnd, dc);
}

}  // namespace

void InvalidateInternal(HWND hwnd, HRGN clientRegion, bool erase, UINT childFlags) {
  if (!Alive(hwnd)) return;
  // Invalidating the desktop marks each top-level window whole, whatever region was given.
  if (hwnd == &Ui().desktop) {
    std::vector<HWND> tops = hwnd->children;
    for (HWND top : tops) InvalidateInternal(top, nullptr, erase, childFlags);
    return;
  }
  // A handle that is no region leaves the whole client area, as combining with it would.
  RECT box;
  if (clientRegion != nullptr && GetRgnBox(clientRegion, &box) != ERROR) {
    InvalidateRects(hwnd, RegionRects(clientRegion), erase, childFlags);
  } else {
    const RECT client = ClientRectOf(hwnd);
    InvalidateRects(hwnd, RectsFromList(&client, 1), erase, childFlags);
  }
}

void ValidateInternal(HWND hwnd, HRGN clientRegion) {
  if (!Alive(hwnd) || hwnd->update == nullptr) return;
  if (clientRegion != nullptr) CombineRgn(hwnd->update, hwnd->update, clientRegion, RGN_DIFF);
  // An emptied region is deleted rather than kept, because the paint search takes any non-null
  // update region as work to do. A pending internal paint is not affected.
  if (clientRegion == nullptr || RegionEmpty(hwnd->update)) {
    DeleteRegion(hwnd->update);
    hwnd->update = nullptr;
    hwnd->eraseNeeded = false;
  }
}

HWND NextWindowToPaint(HWND filter) {
  for (HWND top : Ui().desktop.children) {
    if (HWND found = FirstToPaint(top, filter)) return found;
  }
  return nullptr;
}

// Sends WM_PAINT directly, without going through the queue. The handler can destroy windows or
// change the child list, hence the second check and the copied list.
void PaintNow(HWND hwnd, bool withChildren) {
  if (!Alive(hwnd) || !IsWindowVisible(hwnd)) return;
  if (hwnd->update != nullptr || hwnd->internalPaint) SendMessage(hwnd, WM_PAINT, 0, 0);
  if (!withChildren || !Alive(hwnd)) return;
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) PaintNow(child, true);
}

}  // namespace platform::win

using platform::win::Alive;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) hwnd = GetDesktopWindow();
  if (!Alive(hwnd)) return FALSE;
  // Without a rectangle the region stays null, which InvalidateInternal takes as the whole client
  // area.
  HRGN region = rect != nullptr ? platform::win::RectRegion(*rect) : nullptr;
  platform::win::InvalidateInternal(hwnd, region, erase != FALSE, 0);
  platform::win::DeleteRegion(region);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (hwnd == nullptr) hwnd = GetDesktopWindow();
  if (!Alive(hwnd)) return FALSE;
  platform::win::InvalidateInternal(hwnd, region, erase != FALSE, 0);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  if (!Alive(hwnd)) return FALSE;
  HRGN region = rect != nullptr ? platform::win::RectRegion(*rect) : nullptr;
  platform::win::ValidateInternal(hwnd, region);
  platform::win::DeleteRegion(region);
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!Alive(hwnd)) return FALSE;
  platform::win::ValidateInternal(hwnd, region);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!Alive(hwnd)) return FALSE;
  platform::win::PaintNow(hwnd, false);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (hwnd == nullptr) hwnd = GetDesktopWindow();
  if (!Alive(hwnd)) return FALSE;
  HRGN area = region;
  // The region takes precedence, and the rectangle is used only without one. `area` is deleted
  // below only if it was made here, since the caller keeps its own region.
  if (area == nullptr && rect != nullptr) area = platform::win::RectRegion(*rect);
  if (flags & RDW_INVALIDATE) platform::win::InvalidateInternal(hwnd, area, (flags & RDW_ERASE) != 0, flags);
  // Makes the window due for WM_PAINT even with no update region.
  if (flags & RDW_INTERNALPAINT) hwnd->internalPaint = true;
  if (flags & RDW_VALIDATE) {
    platform::win::ValidateInternal(hwnd, area);
    if (flags & RDW_NOINTERNALPAINT) hwnd->internalPaint = false;
  }
  if (area != region) platform::win::DeleteRegion(area);
  // Comes last, so the windows painted now already reflect the invalidation and validation done
  // above.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    if (hwnd == GetDesktopWindow()) {
      std::vector<HWND> tops = hwnd->children;
      for (HWND top : tops) platform::win::UpdateTree(top, flags);
    } else {
      platform::win::UpdateTree(hwnd, flags);
    }
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  if (!Alive(hwnd)) return FALSE;
  RECT box{};
  // Read before EraseNow, whose WM_ERASEBKGND handler might change the update region. With no
  // region the box stays zero and the result is FALSE.
  if (hwnd->update != nullptr) GetRgnBox(hwnd->update, &box);
  if (rect != nullptr) *rect = box;
  if (erase) platform::win::EraseNow(hwnd);
  return !IsRectEmpty(&box);
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!Alive(hwnd) || region == nullptr) return ERROR;
  // The caller's region is overwritten in both cases, with a copy of the update region or with an
  // empty rectangle, and the result tells its kind.
  int kind = hwnd->update != nullptr ? CombineRgn(region, hwnd->update, nullptr, RGN_COPY)
                                     : (SetRectRgn(region, 0, 0, 0, 0) ? NULLREGION : ERROR);
  if (erase) platform::win::EraseNow(hwnd);
  return kind;
}
