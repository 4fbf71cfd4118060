/*
 * Wraps GDI device contexts; the drawing and query members test m_hDC first and return a neutral
 * or failure value without it. A plain CDC owns its handle and deletes it on destruction. The
 * paint, client and window variants return theirs to the system instead, then detach so that the
 * base destructor finds nothing to delete. Selecting an object yields a wrapper of the one it
 * replaced, which the caller uses to restore the DC.
 */
#include "platform/mfc/dc.h"

#include "platform/mfc/temporary.h"
#include "platform/mfc/window.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace {

// Wraps the object that was selected before; null, when there was none or the selection failed,
// stays null. The handle is untyped and the cast unchecked, so the caller must name the Wrapper
// and Handle that fit the kind of object.
template <typename Wrapper, typename Handle>
Wrapper* Previous(HGDIOBJ previous) {
  return previous ? Wrapper::FromHandle(reinterpret_cast<Handle>(previous)) : nullptr;
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  // One map serves all calls. Its callback takes the handle out of a wrapper without deleting it,
  // since these wrappers only borrow the DC and ~CDC would otherwise destroy it under its real
  // owner.
  static mfc::detail::TemporaryMap<CDC> map([](CDC* wrapper) { wrapper->Detach(); });
  return map.Get(dc, [dc] {
    auto wrapper = std::make_unique<CDC>();
    wrapper->m_hDC = dc;
    return wrapper;
  });
}

BOOL CDC::Attach(HDC dc) {
  // Refusing null keeps the present DC, so a failed CreateCompatibleDC leaves the object
  // unchanged.
  if (!dc) return FALSE;
  // Without this test, attaching the handle already held would delete it and then store the dead
  // handle.
  if (dc == m_hDC) return TRUE;
  DeleteDC();
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

// The new DC is made before Attach deletes the old one, so dc may even be this object. A null dc
// gives a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  // Detaching first leaves m_hDC null, so a second call, or the destructor after an explicit one,
  // finds nothing to delete.
  HDC dc = Detach();
  return dc ? ::DeleteDC(dc) : FALSE;
}

HGDIOBJ CDC::Select(HGDIOBJ object) { return m_hDC && object ? ::SelectObject(m_hDC, object) : nullptr; }

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return object ? CGdiObject::FromHandle(Select(object->m_hObject)) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? Previous<CBitmap, HBITMAP>(Select(bitmap->m_hObject)) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) { return font ? Previous<CFont, HFONT>(Select(font->m_hObject)) : nullptr; }
CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? Previous<CBrush, HBRUSH>(Select(brush->m_hObject)) : nullptr;
}
CPen* CDC::SelectObject(CPen* pen) { return pen ? Previous<CPen, HPEN>(Select(pen->m_hObject)) : nullptr; }
// A region becomes the clip region, so the result is a region type such as SIMPLEREGION, not a
// previous object.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int which) { return CGdiObject::FromHandle(Select(::GetStockObject(which))); }

CFont* CDC::GetCurrentFont() const {
  return m_hDC ? Previous<CFont, HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
  return m_hDC ? Previous<CBitmap, HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)) : nullptr;
}

int CDC::SaveDC() { return m_hDC ? ::SaveDC(m_hDC) : 0; }
// A negative level counts back from the latest save: -1 undoes the last SaveDC.
BOOL CDC::RestoreDC(int savedLevel) { return m_hDC ? ::RestoreDC(m_hDC, savedLevel) : FALSE; }
int CDC::GetDeviceCaps(int index) const { return m_hDC ? ::GetDeviceCaps(m_hDC, index) : 0; }
int CDC::SelectClipRgn(CRgn* region) {
  // A null region removes the clipping altogether. GDI copies the region it is given, so the CRgn
  // need not outlive the call.
  return m_hDC ? ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr) : ERROR;
}
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return m_hDC ? ::IntersectClipRect(m_hDC, left, top, right, bottom) : ERROR;
}
int CDC::IntersectClipRect(LPCRECT rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}
int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  return m_hDC ? ::ExcludeClipRect(m_hDC, left, top, right, bottom) : ERROR;
}
int CDC::GetClipBox(LPRECT box) const { return m_hDC ? ::GetClipBox(m_hDC, box) : ERROR; }

CPoint CDC::SetViewportOrg(int x, int y) {
  // Zeroed so that the result is (0, 0) when there is no DC to ask.
  POINT previous{};
  if (m_hDC) ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT previous{};
  // Moves relative to the present origin: from (10, 20), an offset of (5, -5) leads to (15, 15)
  // and returns (10, 20).
  if (m_hDC) ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
  return previous;
}
CPoint CDC::GetViewportOrg() const {
  POINT origin{};
  if (m_hDC) ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop) {
  if (!m_hDC) return FALSE;
  // A null source is valid for raster operations that read none, such as PATCOPY or BLACKNESS.
  return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, srcX, srcY, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth, int srcHeight,
                     DWORD rop) {
  if (!m_hDC) return FALSE;
  return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, srcX, srcY, srcWidth, srcHeight,
                      rop);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  return m_hDC ? ::PatBlt(m_hDC, x, y, width, height, rop) : FALSE;
}
int CDC::SetStretchBltMode(int mode) { return m_hDC ? ::SetStretchBltMode(m_hDC, mode) : 0; }
int CDC::GetStretchBltMode() const { return m_hDC ? ::GetStretchBltMode(m_hDC) : 0; }

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (m_hDC && rect && brush) ::FillRect(m_hDC, rect, *brush);
}
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (!m_hDC || !rect) return;
  // Filling with a local brush leaves the DC's selected brush and background colour as they were.
  CBrush brush(color);
  ::FillRect(m_hDC, rect, brush);
}
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  // Right and bottom are exclusive: x 10 with width 30 gives right 40 and fills columns 10 to 39.
  CRect rect(x, y, x + width, y + height);
  FillSolidRect(&rect, color);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (m_hDC && rect && brush) ::FrameRect(m_hDC, rect, *brush);
}
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) {
  return m_hDC && rect ? ::DrawEdge(m_hDC, rect, edge, flags) : FALSE;
}
void CDC::DrawFocusRect(LPCRECT rect) {
  // Drawn by XOR, so a second call with the same rect erases the first.
  if (m_hDC && rect) ::DrawFocusRect(m_hDC, rect);
}
CPoint CDC::MoveTo(int x, int y) {
  POINT previous{};
  if (m_hDC) ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}
BOOL CDC::LineTo(int x, int y) { return m_hDC ? ::LineTo(m_hDC, x, y) : FALSE; }
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  return m_hDC ? ::Rectangle(m_hDC, left, top, right, bottom) : FALSE;
}
BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return m_hDC && icon ? ::DrawIcon(m_hDC, x, y, icon) : FALSE; }
// CLR_INVALID marks failure because 0 is a real colour, black.
COLORREF CDC::GetPixel(int x, int y) const { return m_hDC ? ::GetPixel(m_hDC, x, y) : CLR_INVALID; }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return m_hDC ? ::SetPixel(m_hDC, x, y, color) : CLR_INVALID; }

int CDC::DrawText(LPCSTR text, int length, LPRECT rect, UINT format) {
  return m_hDC && text && rect ? ::DrawText(m_hDC, text, length, rect, format) : 0;
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}
BOOL CDC::TextOut(int x, int y, LPCSTR text, int length) {
  return m_hDC && text ? ::TextOut(m_hDC, x, y, text, length) : FALSE;
}
BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const INT* widths) {
  // Unlike in TextOut, text may be null: ETO_OPAQUE with a rect and no text simply fills the rect.
  return m_hDC ? ::ExtTextOut(m_hDC, x, y, options, rect, text, length, widths) : FALSE;
}
CSize CDC::GetTextExtent(LPCSTR text, int length) const {
  SIZE size{};
  // Measured in the font selected at this moment, so select the font before asking.
  if (m_hDC && text) ::GetTextExtentPoint32(m_hDC, text, length, &size);
  return size;
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  return m_hDC && metrics ? ::GetTextMetrics(m_hDC, metrics) : FALSE;
}
COLORREF CDC::SetTextColor(COLORREF color) { return m_hDC ? ::SetTextColor(m_hDC, color) : CLR_INVALID; }
COLORREF CDC::GetTextColor() const { return m_hDC ? ::GetTextColor(m_hDC) : CLR_INVALID; }
COLORREF CDC::SetBkColor(COLORREF color) { return m_hDC ? ::SetBkColor(m_hDC, color) : CLR_INVALID; }
COLORREF CDC::GetBkColor() const { return m_hDC ? ::GetBkColor(m_hDC) : CLR_INVALID; }
int CDC::SetBkMode(int mode) { return m_hDC ? ::SetBkMode(m_hDC, mode) : 0; }
int CDC::GetBkMode() const { return m_hDC ? ::GetBkMode(m_hDC) : 0; }

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
  // BeginPaint also validates the update region; without it the window would keep receiving
  // WM_PAINT. It fills m_ps, which EndPaint needs later.
  if (m_hWnd) m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}
CPaintDC::~CPaintDC() {
  if (m_hWnd) ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already released the DC, so the handle must be gone before ~CDC runs, which would
  // delete it.
  Detach();
}

// With no window the handle is null and GetDC returns the DC of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() {
  // ReleaseDC takes the same window handle that GetDC was given, which is why m_hWnd is kept.
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  Detach();
}

// Covers the whole window, title bar and borders included, with the origin at its top left corner.
CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) { m_hDC = ::GetWindowDC(m_hWnd); }
CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  Detach();
}
