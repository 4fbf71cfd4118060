// The data of the objects behind GDI handles, and the registry that tells live handles from stale
// ones. Private to the window system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi/region_ops.h"

namespace platform::win {

// A view of 32-bit pixels. `width` and `height` are in the window system's pixels, each of which
// is `scale` x `scale` device pixels here; rows and `stride` (negative for rows stored bottom-up)
// count device pixels. Drawing works out where it lands in system pixels and converts only when it
// touches pixels, so layout and clipping are the same at every scale.
struct PixelView {
  std::uint32_t* top = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  int scale = 1;

  std::uint32_t* Row(int deviceY) const { return top + deviceY * stride; }
  RECT Device(const RECT& r) const { return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale}; }
};

// Fills a rectangle of system pixels (inside the view).
inline void FillPart(const PixelView& view, const RECT& part, std::uint32_t pixel) {
  const RECT d = view.Device(part);
  for (int y = d.top; y < d.bottom; ++y) {
    std::uint32_t* row = view.Row(y);
    for (int x = d.left; x < d.right; ++x) row[x] = pixel;
  }
}

// 0x00BBGGRR to the BGRX pixel as a little-endian word, and back.
constexpr std::uint32_t PixelFromColor(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF ColorFromPixel(std::uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

class FontInstance;

}  // namespace platform::win

struct HDC__;

namespace platform::win {

struct BitmapObject : HBITMAP__ {
  BitmapObject(int w, int h, bool bottomUpRows, bool isDibSection, int deviceScale = 1);

  int width;  // system pixels; storage holds width * scale x height * scale device pixels
  int height;
  int scale;
  bool bottomUp;
  bool dibSection;
  // Made from 1-bit data: blits map its black to the target's text colour, white to its background.
  bool monochrome = false;
  std::unique_ptr<std::uint32_t[]> storage;
  PixelView view;
  HDC__* selectedInto = nullptr;
};

struct RegionObject : HRGN__ {
  Rects rects;
};

struct BrushObject : HBRUSH__ {
  BrushObject(COLORREF c, bool hollow) : color(c), isNull(hollow) {}
  COLORREF color;
  bool isNull;
};

struct PenObject : HPEN__ {
  PenObject(int s, int w, COLORREF c) : style(s), width(w), color(c) {}
  int style;
  int width;
  COLORREF color;
};

struct FontObject : HFONT__ {
  FontObject(const LOGFONT& lf, std::shared_ptr<FontInstance> inst) : logFont(lf), instance(std::move(inst)) {}
  LOGFONT logFont;
  std::shared_ptr<FontInstance> instance;  // measures and lays out, in system pixels
  // The same font at device scale 2, 3 and 4, made when first drawn there: its glyphs are inked
  // at the positions the system-pixel layout gives.
  std::shared_ptr<FontInstance> scaled[3];
};

// Every live object is registered from creation to DeleteObject; lookups check both the handle
// and its kind, so a stale or foreign handle is refused rather than followed.
void RegisterObject(GdiObject* object);
// Removes and destroys it.
void DestroyObject(GdiObject* object);
bool IsLiveObject(const GdiObject* object);
void RegisterDC(HDC__* dc);
void UnregisterDC(HDC__* dc);
bool IsLiveDC(const HDC__* dc);
// Every live device context, to drop references to an object that is being deleted.
std::vector<HDC__*> LiveDCs();

template <typename T>
T* Lookup(const void* handle, DWORD type) {
  auto* object = static_cast<GdiObject*>(const_cast<void*>(handle));
  if (object == nullptr || !IsLiveObject(object) || object->objectType != type) return nullptr;
  return static_cast<T*>(object);
}
inline BitmapObject* LookupBitmap(const void* h) { return Lookup<BitmapObject>(h, OBJ_BITMAP); }
inline RegionObject* LookupRegion(const void* h) { return Lookup<RegionObject>(h, OBJ_REGION); }
inline BrushObject* LookupBrush(const void* h) { return Lookup<BrushObject>(h, OBJ_BRUSH); }
inline PenObject* LookupPen(const void* h) { return Lookup<PenObject>(h, OBJ_PEN); }
inline FontObject* LookupFont(const void* h) { return Lookup<FontObject>(h, OBJ_FONT); }

BitmapObject* StockBitmap();
FontObject* StockFont(int which);

}  // namespace platform::win
