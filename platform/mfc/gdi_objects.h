// Owning wrappers of GDI objects: each holds at most one handle and deletes it when emptied or
// destroyed. FromHandle gives a temporary, non-owning wrapper of a handle that no object owns.
#pragma once

#include "platform/mfc/geometry.h"
#include "platform/win/gdi.h"

class CDC;

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  static CGdiObject* FromHandle(HGDIOBJ handle);

  // Takes ownership of `handle`; a handle held before is deleted first. FALSE for null.
  BOOL Attach(HGDIOBJ handle);
  // Gives the handle back to the caller, who then owns it.
  HGDIOBJ Detach();
  // Deletes the held handle; FALSE when there was none or GDI refused.
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  int GetObject(int bufferSize, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int which);

  HGDIOBJ m_hObject = nullptr;

 protected:
  // The handle of a stock object is never deleted by its wrapper.
  bool m_stock = false;

  template <typename Wrapper>
  static Wrapper* TemporaryFor(HGDIOBJ handle);
};

class CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP handle);

  BOOL LoadBitmap(UINT resourceId);
  BOOL LoadBitmap(LPCSTR resourceName);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  int GetBitmap(BITMAP* bitmap) const;
  // The bitmap's size in pixels; 0 × 0 when empty.
  CSize GetBitmapSize() const;
  operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }
};

class CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT handle);

  BOOL CreateFontIndirect(const LOGFONT* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR faceName);
  // pointSize is in tenths of a point, at the screen's 96 pixels per inch unless dc says otherwise.
  BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* font) const;
  operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  static CBrush* FromHandle(HBRUSH handle);

  BOOL CreateSolidBrush(COLORREF color);
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  static CPen* FromHandle(HPEN handle);

  BOOL CreatePen(int style, int width, COLORREF color);
  operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }
};

class CRgn : public CGdiObject {
 public:
  static CRgn* FromHandle(HRGN handle);

  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(LPCRECT rect);
  BOOL CreateFromData(const XFORM* transform, int count, const RGNDATA* data);
  // Both operands may be this region itself.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* source);
  BOOL SetRectRgn(int left, int top, int right, int bottom);
  int OffsetRgn(int dx, int dy);
  int GetRgnBox(LPRECT box) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  operator HRGN() const { return reinterpret_cast<HRGN>(m_hObject); }
};
