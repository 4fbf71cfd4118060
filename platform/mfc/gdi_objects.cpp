/*
 * Keeps each wrapper's hold on its GDI handle consistent while objects are created, replaced and
 * deleted. Creation methods other than CreateStockObject pass the new handle to Attach, which
 * deletes the previous one only once the new one is known to be non-null. A failed creation
 * therefore returns FALSE and leaves the wrapper as it was. DeleteObject is the shared way out,
 * also used by the destructor, and it spares stock objects. Wrappers from FromHandle are detached
 * before they are dropped, so the handle survives them.
 */
#include "platform/mfc/gdi_objects.h"

#include <cstring>

#include "platform/mfc/app.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/temporary.h"
#include "platform/win/kernel.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

// The static map exists once per Wrapper type, so the same handle asked for as a CFont and as a
// CGdiObject has two separate wrappers. The map's cleanup calls Detach; without it the wrapper's
// destructor would delete a handle that it does not own.
template <typename Wrapper>
Wrapper* CGdiObject::TemporaryFor(HGDIOBJ handle) {
  if (!handle) return nullptr;
  static mfc::detail::TemporaryMap<Wrapper> map([](Wrapper* w) { w->Detach(); });
  return map.Get(handle, [handle] {
    auto wrapper = std::make_unique<Wrapper>();
    wrapper->m_hObject = handle;
    return wrapper;
  });
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return TemporaryFor<CGdiObject>(handle); }
CBitmap* CBitmap::FromHandle(HBITMAP handle) { return TemporaryFor<CBitmap>(static_cast<HGDIOBJ>(handle)); }
CFont* CFont::FromHandle(HFONT handle) { return TemporaryFor<CFont>(static_cast<HGDIOBJ>(handle)); }
CBrush* CBrush::FromHandle(HBRUSH handle) { return TemporaryFor<CBrush>(static_cast<HGDIOBJ>(handle)); }
CPen* CPen::FromHandle(HPEN handle) { return TemporaryFor<CPen>(static_cast<HGDIOBJ>(handle)); }
CRgn* CRgn::FromHandle(HRGN handle) { return TemporaryFor<CRgn>(static_cast<HGDIOBJ>(handle)); }

BOOL CGdiObject::Attach(HGDIOBJ handle) {
  if (!handle) return FALSE;
  // Deleting first would destroy the very handle being attached.
  if (handle == m_hObject) return TRUE;
  DeleteObject();
  m_hObject = handle;
  return TRUE;
}

// The stock mark is cleared with the handle, or the next handle held here would never be deleted.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = m_hObject;
  m_hObject = nullptr;
  m_stock = false;
  return handle;
}

// Handle and mark are copied first because Detach clears both. The wrapper ends up empty even if
// GDI refuses the deletion, and a stock object gives FALSE.
BOOL CGdiObject::DeleteObject() {
  HGDIOBJ handle = m_hObject;
  bool stock = m_stock;
  Detach();
  if (!handle || stock) return FALSE;
  return ::DeleteObject(handle);
}

int CGdiObject::GetObject(int bufferSize, LPVOID buffer) const {
  return m_hObject ? ::GetObject(m_hObject, bufferSize, buffer) : 0;
}

UINT CGdiObject::GetObjectType() const { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

// Bypasses Attach, which would leave m_stock false. The mark is set last because DeleteObject
// resets it; the old object goes only after the stock one was found.
BOOL CGdiObject::CreateStockObject(int which) {
  HGDIOBJ stock = ::GetStockObject(which);
  if (!stock) return FALSE;
  DeleteObject();
  m_hObject = stock;
  m_stock = true;
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(resourceId))); }

BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
  HBITMAP bitmap = ::LoadBitmap(AfxFindResourceHandle(resourceName, RT_BITMAP), resourceName);
  return Attach(static_cast<HGDIOBJ>(bitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height);
  return Attach(static_cast<HGDIOBJ>(bitmap));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Attach(static_cast<HGDIOBJ>(::CreateBitmap(width, height, planes, bitsPerPixel, bits)));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const { return bitmap ? GetObject(sizeof(BITMAP), bitmap) : 0; }

// An empty wrapper or a failed query gives 0 × 0, so callers need no separate check before using
// the size.
CSize CBitmap::GetBitmapSize() const {
  BITMAP info{};
  if (!GetBitmap(&info)) return CSize();
  return CSize(info.bmWidth, info.bmHeight);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  return font ? Attach(static_cast<HGDIOBJ>(::CreateFontIndirect(font))) : FALSE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName) {
  HFONT font = ::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                            outPrecision, clipPrecision, quality, pitchAndFamily, faceName);
  return Attach(static_cast<HGDIOBJ>(font));
}

// The height is negative to ask for character height instead of cell height. With pointSize 80 (8
// points) at 96 pixels per inch: 80 * 96 = 7680, plus 360 is 8040, divided by 720 is 11, so
// lfHeight is -11. The 360 is half the divisor and does the rounding, which holds for positive
// sizes.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc) {
  int pixelsPerInch = dc && dc->GetSafeHdc() ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  LOGFONT font{};
  // Tenths of a point to pixels, rounded to the nearest.
  font.lfHeight = -((pointSize * pixelsPerInch + 360) / 720);
  font.lfWeight = FW_NORMAL;
  // Copies at most one character less than the array holds; the zeroed structure supplies the
  // terminator, and longer names are cut.
  if (faceName) std::strncpy(font.lfFaceName, faceName, sizeof font.lfFaceName - 1);
  return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONT* font) const { return font ? GetObject(sizeof(LOGFONT), font) : 0; }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(static_cast<HGDIOBJ>(::CreateSolidBrush(color))); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  return Attach(static_cast<HGDIOBJ>(::CreatePen(style, width, color)));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  return Attach(static_cast<HGDIOBJ>(::CreateRectRgn(left, top, right, bottom)));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

// count is the size of data in bytes. It is tested before the cast, as -1 would turn into
// 4294967295.
BOOL CRgn::CreateFromData(const XFORM* transform, int count, const RGNDATA* data) {
  if (count <= 0 || !data) return FALSE;
  return Attach(static_cast<HGDIOBJ>(::ExtCreateRegion(transform, static_cast<DWORD>(count), data)));
}

// The result is written into the region already held here, so this object must have been created
// first. b may be null for modes that read one source, as CopyRgn does with RGN_COPY. ERROR also
// covers an empty wrapper or a null a.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  if (!m_hObject || !a) return ERROR;
  return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

// Reshapes the existing region and keeps its handle, whereas CreateRectRgn replaces the handle.
BOOL CRgn::SetRectRgn(int left, int top, int right, int bottom) {
  return m_hObject ? ::SetRectRgn(*this, left, top, right, bottom) : FALSE;
}

int CRgn::OffsetRgn(int dx, int dy) { return m_hObject ? ::OffsetRgn(*this, dx, dy) : ERROR; }

int CRgn::GetRgnBox(LPRECT box) const { return m_hObject ? ::GetRgnBox(*this, box) : ERROR; }

// An empty wrapper contains no points.
BOOL CRgn::PtInRegion(int x, int y) const { return m_hObject ? ::PtInRegion(*this, x, y) : FALSE; }
