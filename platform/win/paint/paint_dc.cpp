// Device contexts over a top-level window's back buffer, BeginPaint/EndPaint, and presenting what
// changed to the back end.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region_ops.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

// Gives out device contexts clipped to the visible part of a window, and sends changed pixels to
// the back end. Child windows draw into their top-level window's buffer, so rectangles are moved
// into that buffer's coordinates first. ReleaseDC turns what a context drew into a dirty
// rectangle; until then PresentPending does not learn of it. PresentPending compares the dirty
// rectangles with a copy of the pixels last shown and sends only what differs.
constexpr std::size_t kMaxDirtyRects = 16;

// visible := visible minus `rect`, skipped when they do not meet (most siblings of a small child).
void Subtract(Rects& visible, const RECT& rect) {
  if (RectsIntersect(visible, rect)) visible = CombineRects(visible, RectsFromList(&rect, 1), RegionOp::kDiff);
}

RECT InBuffer(HWND hwnd) {
  POINT origin = SurfaceOrigin(hwnd);
  return RECT{origin.x, origin.y, origin.x + (hwnd->rect.right - hwnd->rect.left),
              origin.y + (hwnd->rect.bottom - hwnd->rect.top)};
}

HDC MakeDc(HWND hwnd, HRGN clipInBuffer) {
  HWND top = TopLevelOf(hwnd);
  if (top == nullptr || top->buffer == nullptr) return nullptr;
  std::vector<RECT> clip = RegionRects(clipInBuffer);
  HDC dc = CreateSurfaceDC(top->buffer->AsSurface(), SurfaceOrigin(hwnd), clip);
  // The buffer is recorded along with the window so that ReleaseDC can tell whether it has been
  // replaced in the meantime.
  if (dc != nullptr) Ui().dcs[dc] = DcRecord{hwnd, top, top->buffer};
  return dc;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// Worked out on rectangle lists, with one region made at the end: a label's painting asks for this
// on every timer tick.
HRGN VisibleRegion(HWND hwnd) {
  // An empty region rather than null, so callers can combine and delete the result without a
  // special case.
  if (!IsWindowVisible(hwnd)) return CreateRectRgn(0, 0, 0, 0);
  const RECT own = InBuffer(hwnd);
  Rects visible = RectsFromList(&own, 1);
  // Climbs from the window through its ancestors, cutting the visible part by each one's
  // rectangle, shape and overlapping siblings. It stops early once nothing is left.
  for (HWND walk = hwnd; walk != nullptr && !visible.empty(); walk = walk->parent) {
    RECT area = InBuffer(walk);
    if (walk != hwnd) visible = RectsWithin(visible, area);
    if (walk->region != nullptr) {
      // Only the shape's bands under what is still visible: a top-level window's shape may hold
      // thousands of rectangles, of which a label's painting needs a dozen.
      RECT reach = BoundsOf(visible);
      // The shape is kept in the window's own coordinates. For a window at (50, 20) in the buffer,
      // visible bounds of (60, 30, 90, 40) become (10, 10, 40, 20) for the lookup, and the bands
      // found are moved back afterwards.
      OffsetRect(&reach, -area.left, -area.top);
      Rects part = RectsWithin(RegionRects(walk->region), reach);
      OffsetRects(part, area.left, area.top);
      visible = CombineRects(visible, part, RegionOp::kAnd);
    }
    if (walk->parent != nullptr && (walk->style & WS_CLIPSIBLINGS)) {
      for (HWND sibling : walk->parent->children) {
        // Siblings earlier in the list lie above this window and hide it; those after it lie
        // below, so the walk ends at the window itself.
        if (sibling == walk) break;
        if (sibling->style & WS_VISIBLE) Subtract(visible, InBuffer(sibling));
      }
    }
  }
  if (hwnd->style & WS_CLIPCHILDREN) {
    for (HWND child : hwnd->children) {
      if (child->style & WS_VISIBLE) Subtract(visible, InBuffer(child));
    }
  }
  return CreateRegionFromRects(visible);
}

void AddDirty(HWND topLevel, const RECT& bufferRect) {
  if (topLevel->buffer == nullptr) return;
  RECT bounds{0, 0, topLevel->buffer->width, topLevel->buffer->height};
  RECT rect;
  if (!IntersectRect(&rect, &bufferRect, &bounds)) return;
  std::vector<RECT>& dirty = topLevel->dirty;
  // A rectangle already covered adds nothing, and below, one that covers older entries replaces
  // them.
  for (const RECT& existing : dirty) {
    if (Contains(existing, rect)) return;
  }
  dirty.erase(
      std::remove_if(dirty.begin(), dirty.end(), [&](const RECT& existing) { return Contains(rect, existing); }),
      dirty.end());
  dirty.push_back(rect);
  // The seventeenth rectangle folds the list into one bounding box. It may take in untouched
  // pixels, whose outer rows and columns ShrinkToChanges trims off before presenting.
  if (dirty.size() > kMaxDirtyRects) {
    RECT all = dirty.front();
    for (const RECT& each : dirty) UnionRect(&all, &all, &each);
    dirty.assign(1, all);
  }
}

namespace {

// Shrinks a dirty rectangle (device pixels) to the rows and columns whose pixels differ from what
// the screen shows, and records the new pixels as shown. False when nothing in it changed.
bool ShrinkToChanges(const BackBuffer& buffer, std::vector<std::uint32_t>& presented, RECT& rect) {
  const int stride = buffer.DeviceWidth();
  const int width = rect.right - rect.left;
  auto row = [&](const std::vector<std::uint32_t>& pixels, int y) {
    return pixels.data() + static_cast<std::size_t>(y) * stride + rect.left;
  };
  auto rowDiffers = [&](int y) {
    return !std::equal(row(buffer.pixels, y), row(buffer.pixels, y) + width, row(presented, y));
  };
  int top = rect.top;
  while (top < rect.bottom && !rowDiffers(top)) ++top;
  if (top == rect.bottom) return false;
  // Needs no lower bound: row `top` is known to differ, so the scan stops there at the latest.
  int bottom = rect.bottom;
  while (!rowDiffers(bottom - 1)) --bottom;
  // Starts as an empty span that each row can only widen, and a row is scanned only outside the
  // span found so far. With a width of 10, a row differing in columns 3 to 5 gives 3..6, and a
  // later row differing in column 7 widens it to 3..8.
  int left = width;
  int right = 0;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* now = row(buffer.pixels, y);
    const std::uint32_t* shown = row(presented, y);
    int first = 0;
    while (first < left && now[first] == shown[first]) ++first;
    left = std::min(left, first);
    int last = width;
    while (last > right && now[last - 1] == shown[last - 1]) --last;
    right = std::max(right, last);
  }
  // Only the shrunken box needs copying, since everything else in the rectangle already matches.
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* shown = presented.data() + static_cast<std::size_t>(y) * stride + rect.left;
    std::copy(row(buffer.pixels, y) + left, row(buffer.pixels, y) + right, shown + left);
  }
  rect = RECT{rect.left + left, top, rect.left + right, bottom};
  return true;
}

// The device rectangles of the window's dirty list that really changed on screen; everything, the
// first time or when the screen's contents are unknown.
std::vector<RECT> ChangedRects(HWND top) {
  const BackBuffer& buffer = *top->buffer;
  std::vector<RECT> dirty;
  dirty.swap(top->dirty);
  // The width is compared as well as the size, because 200x100 and 100x200 buffers hold equally
  // many pixels. ForgetPresented empties the copy, so this test then fails and the whole window is
  // sent.
  if (top->presented.size() != buffer.pixels.size() || top->presentedWidth != buffer.DeviceWidth()) {
    top->presented = buffer.pixels;
    top->presentedWidth = buffer.DeviceWidth();
    return {RECT{0, 0, buffer.DeviceWidth(), buffer.DeviceHeight()}};
  }
  const int s = buffer.scale;
  std::vector<RECT> changed;
  for (RECT rect : dirty) {
    // Dirty rectangles are in system pixels: at scale 2, (10, 5, 20, 15) becomes (20, 10, 40, 30).
    rect = RECT{rect.left * s, rect.top * s, rect.right * s, rect.bottom * s};
    if (ShrinkToChanges(buffer, top->presented, rect)) changed.push_back(rect);
  }
  return changed;
}

}  // namespace

void PresentPending() {
  for (HWND top : Ui().desktop.children) {
    // A window skipped here keeps its dirty list, so its drawing can still be presented once it is
    // visible and has a native window.
    if (top->native == 0 || top->buffer == nullptr || top->dirty.empty() || (top->style & WS_VISIBLE) == 0) continue;
    std::vector<RECT> changed = ChangedRects(top);
    if (changed.empty()) continue;
    const BackBuffer& buffer = *top->buffer;
    CurrentBackend().Present(top->native, buffer.pixels.data(), buffer.DeviceWidth(), buffer.DeviceHeight(),
                             buffer.DeviceWidth(), changed.data(), changed.size());
  }
}

void ForgetPresented(HWND topLevel) {
  if (topLevel != nullptr) topLevel->presented.clear();
}

HDC UpdateRegionDc(HWND hwnd) {
  HRGN clip = VisibleRegion(hwnd);
  if (hwnd->update != nullptr) {
    // Works on a copy, because moving the window's own update region into buffer coordinates would
    // corrupt it.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(update, hwnd->update, nullptr, RGN_COPY);
    POINT origin = SurfaceOrigin(hwnd);
    OffsetRgn(update, origin.x, origin.y);
    CombineRgn(clip, clip, update, RGN_AND);
    DeleteRegion(update);
  } else {
    // With nothing to update the clip is empty, so the context exists but draws nothing.
    SetRectRgn(clip, 0, 0, 0, 0);
  }
  HDC dc = MakeDc(hwnd, clip);
  DeleteRegion(clip);
  return dc;
}

void ReleaseWindowDcs(HWND hwnd) {
  // Collected first, because ReleaseDC erases from the map that the loop walks.
  std::vector<HDC> owned;
  for (auto& [dc, record] : Ui().dcs) {
    if (record.hwnd == hwnd) owned.push_back(dc);
  }
  for (HDC dc : owned) ReleaseDC(hwnd, dc);
}

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr || hwnd == GetDesktopWindow()) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The desktop has no back buffer here, so it gets a memory context. The null top-level window
    // makes ReleaseDC skip the dirty marking.
    if (dc != nullptr) Ui().dcs[dc] = platform::win::DcRecord{GetDesktopWindow(), nullptr, nullptr};
    return dc;
  }
  if (!Alive(hwnd)) return nullptr;
  HRGN visible = platform::win::VisibleRegion(hwnd);
  HDC dc = platform::win::MakeDc(hwnd, visible);
  platform::win::DeleteRegion(visible);
  return dc;
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC dc) {
  auto it = Ui().dcs.find(dc);
  if (it == Ui().dcs.end()) return 0;
  platform::win::DcRecord record = it->second;
  Ui().dcs.erase(it);
  // Bounds measured in a replaced buffer mean nothing in the new one, so they are dropped. They
  // have to be read before DeleteDC ends the context.
  if (record.topLevel != nullptr && Alive(record.topLevel) && record.topLevel->buffer == record.buffer) {
    RECT changed = platform::win::SurfaceDCDirtyBounds(dc);
    if (!IsRectEmpty(&changed)) platform::win::AddDirty(record.topLevel, changed);
  }
  DeleteDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  auto it = Ui().dcs.find(dc);
  return it == Ui().dcs.end() ? nullptr : it->second.hwnd;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!Alive(hwnd) || paint == nullptr || hwnd == GetDesktopWindow()) return nullptr;
  *paint = PAINTSTRUCT{};
  bool erase = hwnd->eraseNeeded;
  if (hwnd->update != nullptr) GetRgnBox(hwnd->update, &paint->rcPaint);
  // The context takes its clip from the update region, so it must be made before that region is
  // deleted.
  HDC dc = platform::win::UpdateRegionDc(hwnd);
  platform::win::DeleteRegion(hwnd->update);
  // Cleared before WM_ERASEBKGND is sent, so that an invalidation made by its handler survives and
  // leads to another WM_PAINT.
  hwnd->update = nullptr;
  hwnd->eraseNeeded = false;
  hwnd->internalPaint = false;
  paint->hdc = dc;
  if (dc != nullptr && erase) {
    // A zero answer means the handler did not erase, and fErase passes that job to the painting
    // code.
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  }
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}
