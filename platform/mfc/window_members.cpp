// CWnd's members that forward to the window system.
#include <algorithm>
#include <cerrno>

#include "platform/mfc/app.h"
#include "platform/mfc/window.h"
#include "platform/win/commctrl.h"
#include "platform/win/user.h"

// For a popup, ::GetParent gives the owner, so the result need not contain this window.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

// Climbs while the window is a child and has a parent. The style test stops at the first top-level
// window instead of going on to its owner, and the parent test keeps the handle from becoming
// null.
CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  HWND hwnd = m_hWnd;
  while ((::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && ::GetParent(hwnd)) hwnd = ::GetParent(hwnd);
  return FromHandle(hwnd);
}

CWnd* CWnd::GetSafeOwner(CWnd* parent) {
  // A parent without a window counts as no parent, so the main window takes its place.
  CWnd* candidate = parent && parent->m_hWnd ? parent : AfxGetMainWnd();
  // Null tells the caller that there is no live window to own the modal one.
  if (!candidate || !candidate->m_hWnd || !::IsWindow(candidate->m_hWnd)) return nullptr;
  return candidate->GetTopLevelParent();
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

namespace {

BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
  if (!hwnd) return FALSE;
  DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, index));
  // Removal comes before addition, so a bit named in both ends up set: style 0110 with remove 0010
  // and add 0011 gives 0111.
  DWORD changed = (style & ~remove) | add;
  // FALSE covers an unchanged style as well as a null handle, and then the SetWindowPos asked for
  // by flags is skipped too.
  if (changed == style) return FALSE;
  ::SetWindowLong(hwnd, index, static_cast<LONG>(changed));
  // The fixed flags make the call ignore its zero position and size. Callers usually pass
  // SWP_FRAMECHANGED, without which a changed border may not show.
  if (flags) {
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  }
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id, as SetWindowLongPtr does.
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
BOOL CWnd::IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }

void CWnd::GetWindowRect(LPRECT rect) const {
  // On failure the caller gets an empty rectangle instead of whatever the memory held.
  if (rect && !::GetWindowRect(m_hWnd, rect)) *rect = RECT{};
}
void CWnd::GetClientRect(LPRECT rect) const {
  if (rect && !::GetClientRect(m_hWnd, rect)) *rect = RECT{};
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null insertAfter equals HWND_TOP, so it raises the window unless flags contains
  // SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  // A rectangle of 10, 20, 110, 70 becomes position 10, 20 and size 100 by 50. A null rectangle
  // moves nothing.
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

// Centres a child in its parent's client coordinates and a top-level window in screen coordinates,
// since SetWindowPos expects these. The area to centre on has to be in the same system before x
// and y are computed.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  if (!m_hWnd) return;
  CRect window;
  GetWindowRect(&window);
  bool child = (GetStyle() & WS_CHILD) != 0;
  // An explicit alternateOwner wins; otherwise a child uses its parent and a top-level window its
  // owner, which may be null.
  HWND centerOn =
      alternateOwner ? alternateOwner->m_hWnd : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
  CRect area;
  RECT work{};
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  if (child) {
    ::GetClientRect(centerOn, &area);
  } else if (centerOn && ::IsWindowVisible(centerOn) && !::IsIconic(centerOn)) {
    ::GetWindowRect(centerOn, &area);
  } else {
    // With no owner, or one that is hidden or minimized, the window is centred on the work area,
    // because such an owner's rectangle is no useful place.
    area = work;
  }
  if (alternateOwner && child) {
    // Centre on a window that need not be the parent: go through the screen.
    CRect screen;
    ::GetWindowRect(centerOn, &screen);
    // Only the corner needs converting to the parent's client coordinates, as the size is the same
    // in both systems.
    POINT origin{screen.left, screen.top};
    ::ScreenToClient(::GetParent(m_hWnd), &origin);
    area = CRect(origin, screen.Size());
  }
  // An area starting at 100 and 800 wide with a window 300 wide gives 100 + 250 = 350. A window
  // wider than the area gets a negative offset and sticks out on both sides.
  int x = area.left + (area.Width() - window.Width()) / 2;
  int y = area.top + (area.Height() - window.Height()) / 2;
  if (!child) {
    // Keep a top-level window on the work area.
    CRect bounds(work);
    // The outer max wins when the window is larger than the work area: with bounds 0 to 1920 and a
    // width of 2000, min gives at most -80 and max lifts it to 0, so the top-left corner stays
    // visible.
    x = std::max(static_cast<int>(bounds.left), std::min(x, static_cast<int>(bounds.right) - window.Width()));
    y = std::max(static_cast<int>(bounds.top), std::min(y, static_cast<int>(bounds.bottom) - window.Height()));
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const {
  // Each corner is converted in place as a point, which relies on left and top, and right and
  // bottom, lying next to each other in RECT as x and y do in POINT.
  if (!rect) return;
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const {
  if (!rect) return;
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
CWnd* CWnd::WindowFromPoint(POINT screenPoint) { return FromHandle(::WindowFromPoint(screenPoint)); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags) {
  // A null region is passed on as null, which leaves the area to rect, or to the whole client area
  // if that is null too.
  return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(*region) : nullptr, flags);
}
// The device context is borrowed from the window system, so each GetDC or GetWindowDC needs a
// matching ReleaseDC on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const {
  int length = GetWindowTextLength();
  // The length excludes the terminator, which the count must include: a title of 5 characters
  // passes 6.
  int copied = ::GetWindowText(m_hWnd, text.GetBufferSetLength(length), length + 1);
  // The string is cut to what was really copied, which may be less than the length asked for, and
  // becomes empty on failure.
  text.ReleaseBuffer(copied > 0 ? copied : 0);
}
int CWnd::GetWindowText(LPSTR buffer, int maxCount) const { return ::GetWindowText(m_hWnd, buffer, maxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
// A null font sends a null handle, which returns the control to the system font.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  // The reply is the icon previously set for that size, or null.
  return reinterpret_cast<HICON>(
      ::SendMessage(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL bigIcon) const {
  return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returns only after the window has handled the message, so a routed window re-enters AfxWndProc
  // from inside the current handler.
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only queues the message, so pointers in its parameters must stay valid after this returns.
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

// Returns the window that held the capture before, or null if there was none; SetFocus and
// SetActiveWindow likewise return the previous window.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  if (!caption) {
    CWinApp* app = AfxGetApp();
    // Without an application object or name, the caption is the running program's short name from
    // the C library.
    caption = app && app->m_pszAppName ? app->m_pszAppName : program_invocation_short_name;
  }
  return ::MessageBox(m_hWnd, text ? text : "", caption, type);
}
