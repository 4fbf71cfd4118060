// Region handles over banded rectangle lists.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/win/gdi/gdi_dc.h"
#include "platform/win/testing.h"

using namespace platform::win;

namespace {

constexpr DWORD kHeaderSize = sizeof(RGNDATAHEADER);

platform::RegionDataObserver g_region_data_observer = nullptr;
void* g_region_data_context = nullptr;

// Takes over a list that must already be canonical, since the other calls search and compare it
// without checking. The registry then knows the region, and DestroyObject frees it.
RegionObject* NewRegion(Rects rects) {
  auto* region = new RegionObject;
  region->rects = std::move(rects);
  RegisterObject(region);
  return region;
}

// Puts swapped corners in order, so (10, 0, 4, 5) becomes (4, 0, 10, 5). A rectangle without width
// or height gives an empty list, because the canonical form holds no empty rectangles.
Rects RectList(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return {};
  return {RECT{left, top, right, bottom}};
}

bool IsTranslation(const XFORM& x) { return x.eM11 == 1.0f && x.eM22 == 1.0f && x.eM12 == 0.0f && x.eM21 == 0.0f; }

}  // namespace

// An unknown handle yields a shared empty list, so callers need no null check. For a live region
// the reference points into the object and lasts only until the region is changed or deleted.
const std::vector<RECT>& platform::win::RegionRects(HRGN handle) {
  static const Rects empty;
  RegionObject* region = LookupRegion(handle);
  return region == nullptr ? empty : region->rects;
}

HRGN platform::win::CreateRegionFromRects(const std::vector<RECT>& rects) {
  return NewRegion(RectsFromList(rects.data(), rects.size()));
}

// `rects` must be canonical, as UniteInPlace merges it without sorting; a handle that is not a
// region is ignored.
void platform::win::UniteRegionWith(HRGN handle, const std::vector<RECT>& rects) {
  if (RegionObject* region = LookupRegion(handle)) UniteInPlace(region->rects, rects);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) { return NewRegion(RectList(left, top, right, bottom)); }

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect == nullptr ? nullptr : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data) {
  if (data == nullptr || count < kHeaderSize) return nullptr;
  RGNDATAHEADER header;
  // The header is copied out before its fields are read, so the caller's buffer needs no
  // particular alignment.
  std::memcpy(&header, data, sizeof header);
  // The product is formed in 64 bits. With 16-byte rectangles, a count of 0x10000000 would wrap to
  // 0 in 32 bits and pass the size test. The subtraction cannot wrap, because `count` was checked
  // against the header size above.
  if (header.dwSize != kHeaderSize || header.iType != RDH_RECTANGLES ||
      std::uint64_t{header.nCount} * sizeof(RECT) > count - kHeaderSize) {
    return nullptr;
  }
  if (transform != nullptr && !IsTranslation(*transform)) return nullptr;
  // The observer sees only data that passed the checks, with the header as the caller supplied it
  // and before the rectangles are normalized.
  if (g_region_data_observer != nullptr) g_region_data_observer(count, header, g_region_data_context);
  std::vector<RECT> rects(header.nCount);
  if (header.nCount != 0) std::memcpy(rects.data(), data->Buffer, header.nCount * sizeof(RECT));
  Rects result = RectsFromList(rects.data(), rects.size());
  if (transform != nullptr) {
    // Offsets are rounded to the nearest integer, with halves going away from zero: 2.5 moves by 3
    // and -2.5 by -3.
    OffsetRects(result, static_cast<int>(std::lround(transform->eDx)), static_cast<int>(std::lround(transform->eDy)));
  }
  return NewRegion(std::move(result));
}

// `dstHandle` must name an existing region and may be the same as either source. On ERROR the
// destination keeps its old contents.
int CombineRgn(HRGN dstHandle, HRGN src1Handle, HRGN src2Handle, int mode) {
  RegionObject* dst = LookupRegion(dstHandle);
  RegionObject* a = LookupRegion(src1Handle);
  if (dst == nullptr || a == nullptr) return ERROR;
  // A copy is settled before the second source is looked up, so `src2Handle` may be null in this
  // mode.
  if (mode == RGN_COPY) {
    if (dst != a) dst->rects = a->rects;
    return RegionComplexity(dst->rects);
  }
  RegionObject* b = LookupRegion(src2Handle);
  if (b == nullptr) return ERROR;
  switch (mode) {
    case RGN_OR:
      // The union works in the destination where it can, so adding to the bottom of a large region
      // does not rebuild it. Union is symmetric, so when `dst` is the second source the first is
      // merged into it; a region united with itself is just a copy.
      if (a == b) {
        if (dst != a) dst->rects = a->rects;
      } else if (dst == a) {
        UniteInPlace(dst->rects, b->rects);
      } else if (dst == b) {
        UniteInPlace(dst->rects, a->rects);
      } else {
        dst->rects = a->rects;
        UniteInPlace(dst->rects, b->rects);
      }
      break;
    case RGN_AND:
      // CombineRects builds a separate list before the assignment, so overwriting `dst` is
      // harmless even when it is also `a` or `b`.
      dst->rects = CombineRects(a->rects, b->rects, RegionOp::kAnd);
      break;
    case RGN_XOR:
      dst->rects = CombineRects(a->rects, b->rects, RegionOp::kXor);
      break;
    case RGN_DIFF:
      dst->rects = CombineRects(a->rects, b->rects, RegionOp::kDiff);
      break;
    default:
      return ERROR;
  }
  return RegionComplexity(dst->rects);
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  RegionObject* region = LookupRegion(handle);
  if (region == nullptr) return FALSE;
  region->rects = RectList(left, top, right, bottom);
  return TRUE;
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  RegionObject* region = LookupRegion(handle);
  if (region == nullptr) return ERROR;
  OffsetRects(region->rects, dx, dy);
  return RegionComplexity(region->rects);
}

int GetRgnBox(HRGN handle, LPRECT box) {
  RegionObject* region = LookupRegion(handle);
  // An empty region is not an error: the box becomes all zeros and the result is NULLREGION.
  if (region == nullptr || box == nullptr) return ERROR;
  *box = BoundsOf(region->rects);
  return RegionComplexity(region->rects);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  RegionObject* region = LookupRegion(handle);
  return region != nullptr && RectsContain(region->rects, x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  RegionObject* region = LookupRegion(handle);
  if (region == nullptr || rect == nullptr) return FALSE;
  const Rects r = RectList(rect->left, rect->top, rect->right, rect->bottom);
  // The rectangle's corners may come in either order, and one without area never hits.
  return !r.empty() && RectsIntersect(region->rects, r.front()) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN first, HRGN second) {
  RegionObject* a = LookupRegion(first);
  RegionObject* b = LookupRegion(second);
  if (a == nullptr || b == nullptr) return FALSE;
  const auto same = [](const RECT& l, const RECT& r) {
    return l.left == r.left && l.top == r.top && l.right == r.right && l.bottom == r.bottom;
  };
  // Equal areas have identical canonical lists, so comparing pairwise is enough. The four-iterator
  // form also returns false when the lengths differ.
  return std::equal(a->rects.begin(), a->rects.end(), b->rects.begin(), b->rects.end(), same) ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN handle, DWORD count, LPRGNDATA data) {
  RegionObject* region = LookupRegion(handle);
  if (region == nullptr) return 0;
  // The size is computed in 64 bits so that one too large for the DWORD result can be detected.
  // With a 32-byte header and 16-byte rectangles, three rectangles need 80 bytes.
  const std::uint64_t needed = kHeaderSize + std::uint64_t{region->rects.size()} * sizeof(RECT);
  if (needed > 0xFFFFFFFFu) return 0;
  // A missing or short buffer is left untouched and the required size is returned, so callers can
  // ask first and allocate afterwards.
  if (data == nullptr || count < needed) return static_cast<DWORD>(needed);
  const auto n = static_cast<DWORD>(region->rects.size());
  const RGNDATAHEADER header{kHeaderSize, RDH_RECTANGLES, n, n * static_cast<DWORD>(sizeof(RECT)),
                             BoundsOf(region->rects)};
  std::memcpy(data, &header, sizeof header);
  if (n != 0) std::memcpy(data->Buffer, region->rects.data(), n * sizeof(RECT));
  return static_cast<DWORD>(needed);
}

namespace platform {

// There is one observer slot: a new call replaces the previous observer, and nullptr turns
// observation off. The two globals are written without a lock.
void ObserveRegionData(RegionDataObserver observer, void* context) {
  g_region_data_observer = observer;
  g_region_data_context = context;
}

}  // namespace platform
