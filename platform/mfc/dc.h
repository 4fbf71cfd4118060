// Device contexts: CDC wraps an HDC (owning it when created through CreateCompatibleDC); CPaintDC,
// CClientDC and CWindowDC hold a window's device context for one scope.
#pragma once

#include "platform/mfc/gdi_objects.h"
#include "platform/mfc/text.h"

// Gives drawing, clipping, text and object selection as methods on the one device context whose
// handle sits in m_hDC. The three window classes derive from CDC, so code that draws takes a CDC
// and need not know where the context came from. Each of them also keeps the window handle,
// because a window's context goes back to its window instead of being deleted. Selecting an object
// hands back the one it replaced, which callers keep to put back before their own object is
// deleted.
class CWnd;

class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  // Copying is ruled out because two wrappers of one HDC would both try to give it up.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  static CDC* FromHandle(HDC dc);

  // Takes ownership of dc: DeleteDC deletes it.
  BOOL Attach(HDC dc);
  HDC Detach();
  HDC GetSafeHdc() const { return m_hDC; }
  // Lets a CDC stand directly in a call that wants an HDC. Ownership stays here, so the handle is
  // good only as long as this object keeps it.
  operator HDC() const { return m_hDC; }
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  // Each returns the object selected before, as a temporary wrapper (null on failure).
  CGdiObject* SelectObject(CGdiObject* object);
  // The overloads by type spare callers a cast: selecting a CBitmap returns a CBitmap. The result
  // is a temporary wrapper, so use it within the current handler and do not store it.
  CBitmap* SelectObject(CBitmap* bitmap);
  CFont* SelectObject(CFont* font);
  CBrush* SelectObject(CBrush* brush);
  CPen* SelectObject(CPen* pen);
  // A region sets the clip; returns the region kind.
  int SelectObject(CRgn* region);
  CGdiObject* SelectStockObject(int which);
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // The returned level is what RestoreDC takes, so calls nest: restoring an outer level also drops
  // the states saved after it.
  int SaveDC();
  BOOL RestoreDC(int savedLevel);
  int GetDeviceCaps(int index) const;
  int SelectClipRgn(CRgn* region);
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int GetClipBox(LPRECT box) const;
  CPoint SetViewportOrg(int x, int y);
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;

  // Destination comes first, then the source context and the corner to read from. There is one
  // width and height for both sides; StretchBlt takes a second pair for the source.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth, int srcHeight,
                  DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;

  void FillRect(LPCRECT rect, CBrush* brush);
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int width, int height, COLORREF color);
  void FrameRect(LPCRECT rect, CBrush* brush);
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
  void DrawFocusRect(LPCRECT rect);
  CPoint MoveTo(int x, int y);
  // The POINT forms here and below only unpack the point, so a change to the int form covers both.
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  BOOL DrawIcon(int x, int y, HICON icon);
  BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }

  int DrawText(LPCSTR text, int length, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  BOOL TextOut(int x, int y, LPCSTR text, int length);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const INT* widths);
  CSize GetTextExtent(LPCSTR text, int length) const;
  CSize GetTextExtent(const CString& text) const;
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;

  // Null means that no context is held. The field is public, so outside code can replace the
  // handle without going through Attach or Detach.
  HDC m_hDC = nullptr;

 private:
  HGDIOBJ Select(HGDIOBJ object);
};

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;
  // Filled by BeginPaint and handed back to EndPaint, so it has to live as long as this object.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

// GetDC on construction, ReleaseDC on destruction.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  // ReleaseDC wants the window as well as the context, hence the copy kept from construction.
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* window);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
