// The objects behind GDI handles, and the registry that tells live handles from stale ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/region_ops.h"

struct GdiObject {
  explicit GdiObject(DWORD type) : objectType(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const DWORD objectType;  // OBJ_BITMAP, OBJ_REGION, ...
  bool stock = false;
};

namespace platform {

// A view of 32-bit pixels; `stride` (in pixels) is negative for rows stored bottom-up.
struct PixelView {
  std::uint32_t* top = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  std::uint32_t* Row(int y) const { return top + y * stride; }
};

// 0x00BBGGRR to the BGRX pixel as a little-endian word, and back.
constexpr std::uint32_t PixelFromColor(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF ColorFromPixel(std::uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

class FontInstance;

}  // namespace platform

struct HDC__;

struct HBITMAP__ : GdiObject {
  HBITMAP__(int w, int h, bool bottomUpRows, bool isDibSection);

  int width;
  int height;
  bool bottomUp;
  bool dibSection;
  std::unique_ptr<std::uint32_t[]> storage;
  platform::PixelView view;
  HDC__* selectedInto = nullptr;
};

struct HRGN__ : GdiObject {
  HRGN__() : GdiObject(OBJ_REGION) {}
  platform::Rects rects;
};

struct HBRUSH__ : GdiObject {
  HBRUSH__(COLORREF c, bool hollow) : GdiObject(OBJ_BRUSH), color(c), isNull(hollow) {}
  COLORREF color;
  bool isNull;
};

struct HPEN__ : GdiObject {
  HPEN__(int s, int w, COLORREF c) : GdiObject(OBJ_PEN), style(s), width(w), color(c) {}
  int style;
  int width;
  COLORREF color;
};

struct HFONT__ : GdiObject {
  HFONT__(const LOGFONT& lf, std::shared_ptr<platform::FontInstance> inst)
      : GdiObject(OBJ_FONT), logFont(lf), instance(std::move(inst)) {}
  LOGFONT logFont;
  std::shared_ptr<platform::FontInstance> instance;
};

namespace platform {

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
inline HBITMAP__* LookupBitmap(const void* h) { return Lookup<HBITMAP__>(h, OBJ_BITMAP); }
inline HRGN__* LookupRegion(const void* h) { return Lookup<HRGN__>(h, OBJ_REGION); }
inline HBRUSH__* LookupBrush(const void* h) { return Lookup<HBRUSH__>(h, OBJ_BRUSH); }
inline HPEN__* LookupPen(const void* h) { return Lookup<HPEN__>(h, OBJ_PEN); }
inline HFONT__* LookupFont(const void* h) { return Lookup<HFONT__>(h, OBJ_FONT); }

HBITMAP__* StockBitmap();
HFONT__* StockFont(int which);

}  // namespace platform
