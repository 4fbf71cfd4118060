// The GDI handle types: each specific handle is a GdiObject, so it converts to HGDIOBJ. What the
// objects hold is GDI's own business.
#pragma once

#include "platform/win/types.h"

constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;

struct GdiObject {
  explicit GdiObject(DWORD type) : objectType(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const DWORD objectType;  // OBJ_BITMAP, OBJ_REGION, ...
  bool stock = false;
};

struct HBITMAP__ : GdiObject {
  HBITMAP__() : GdiObject(OBJ_BITMAP) {}
};
struct HRGN__ : GdiObject {
  HRGN__() : GdiObject(OBJ_REGION) {}
};
struct HBRUSH__ : GdiObject {
  HBRUSH__() : GdiObject(OBJ_BRUSH) {}
};
struct HPEN__ : GdiObject {
  HPEN__() : GdiObject(OBJ_PEN) {}
};
struct HFONT__ : GdiObject {
  HFONT__() : GdiObject(OBJ_FONT) {}
};
