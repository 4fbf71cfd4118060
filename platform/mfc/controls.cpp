/*
 * Gives buttons, static controls, sliders and tooltips typed members, most of them a single
 * SendMessage to m_hWnd. The control holds the state and the wrappers keep no copy, so each getter
 * asks it anew. Tooltips need more: ToolFor builds the identity by which AddTool, DelTool and
 * UpdateTipText reach the same tool. An owner-drawn button's WM_DRAWITEM arrives through
 * OnChildNotify and ends in the virtual DrawItem.
 */
#include "platform/mfc/controls.h"

#include "platform/mfc/app.h"

// ---- CButton ----

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("BUTTON", caption, style, rect, parent, id);
}

UINT CButton::GetState() const { return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)); }

void CButton::SetState(BOOL highlight) { ::SendMessage(m_hWnd, BM_SETSTATE, highlight, 0); }

// Keeps the low byte, where the button type sits, and drops the WS_ bits: WS_CHILD | BS_OWNERDRAW,
// 0x4000000B, gives 0x0B.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFF); }

void CButton::SetButtonStyle(UINT style, BOOL redraw) { ::SendMessage(m_hWnd, BM_SETSTYLE, style, redraw); }

// Draws nothing by default; an owner-drawn button needs a subclass that overrides this.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // The message's own answer goes through result, which may be null; the return value tells the
  // caller that the message was handled.
  if (result) *result = TRUE;
  return TRUE;
}

// ---- CStatic ----

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("STATIC", text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
  // The control answers with the icon it showed before, which goes back to the caller.
  return reinterpret_cast<HICON>(::SendMessage(m_hWnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}

HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(::SendMessage(m_hWnd, STM_GETICON, 0, 0)); }

// ---- CSliderCtrl ----

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0)); }
void CSliderCtrl::SetPos(int pos) { ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, pos); }
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  // No redraw for the minimum, so changing both limits asks for at most one repaint, with the
  // maximum.
  SetRangeMin(minimum, FALSE);
  SetRangeMax(maximum, redraw);
}
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { ::SendMessage(m_hWnd, TBM_SETRANGEMIN, redraw, minimum); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { ::SendMessage(m_hWnd, TBM_SETRANGEMAX, redraw, maximum); }
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
void CSliderCtrl::GetThumbRect(LPRECT rect) const {
  if (rect) ::SendMessage(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
}
void CSliderCtrl::GetChannelRect(LPRECT rect) const {
  if (rect) ::SendMessage(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}
void CSliderCtrl::SetThumbLength(int length) { ::SendMessage(m_hWnd, TBM_SETTHUMBLENGTH, length, 0); }
int CSliderCtrl::GetThumbLength() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETTHUMBLENGTH, 0, 0)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(::SendMessage(m_hWnd, TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(::SendMessage(m_hWnd, TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETLINESIZE, 0, 0)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }

// ---- CToolTipCtrl ----

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // WS_POPUP makes the parent an owner rather than a container, so the tip is not clipped to the
  // parent's client area.
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

// Fills in what identifies a tool to the control, the pair of hwnd and uId. A tool is found again
// only with the same window and toolId it was added with. The callers check beforehand that window
// and its handle are not null.
TOOLINFO CToolTipCtrl::ToolFor(CWnd* window, UINT_PTR toolId) const {
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  // The module from which the control loads the text when lpszText is a string resource id.
  tool.hinst = AfxGetResourceHandle();
  // Id 0 stands for the whole window: for a button in a dialog, hwnd is the dialog and uId the
  // button's handle.
  if (toolId == 0) {
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = ::GetParent(window->m_hWnd);
    tool.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
  } else {
    tool.hwnd = window->m_hWnd;
    tool.uId = toolId;
  }
  return tool;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, LPCRECT rect, UINT_PTR toolId) {
  if (!m_hWnd || !window || !window->m_hWnd) return FALSE;
  TOOLINFO tool = ToolFor(window, toolId);
  // An explicit rect is copied. A tool with an id but no rect gets the client area as it is now,
  // and does not follow a later resize. With id 0 the rect may stay empty, because TTF_IDISHWND
  // tools do not use it.
  if (rect) {
    tool.rect = *rect;
  } else if (toolId != 0) {
    ::GetClientRect(window->m_hWnd, &tool.rect);
  }
  tool.lpszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR toolId) {
  // The id travels inside the pointer, so only its low 16 bits count.
  return AddTool(window, MAKEINTRESOURCE(static_cast<WORD>(textId)), rect, toolId);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR toolId) {
  // The identity cannot be rebuilt without a window handle, so delete the tool while its window
  // still exists.
  if (!m_hWnd || !window || !window->m_hWnd) return;
  TOOLINFO tool = ToolFor(window, toolId);
  ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR toolId) {
  if (!m_hWnd || !window || !window->m_hWnd) return;
  TOOLINFO tool = ToolFor(window, toolId);
  tool.lpszText = const_cast<LPSTR>(text);
  ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId) {
  UpdateTipText(MAKEINTRESOURCE(static_cast<WORD>(textId)), window, toolId);
}

void CToolTipCtrl::Activate(BOOL activate) { ::SendMessage(m_hWnd, TTM_ACTIVATE, activate, 0); }

void CToolTipCtrl::RelayEvent(LPMSG msg) {
  // ToolFor does not set TTF_SUBCLASS, so the control sees the mouse messages of its tools only
  // when they are relayed here.
  if (msg) ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }

// TTDT_AUTOMATIC has the control derive its initial, reshow and display times from this one value.
void CToolTipCtrl::SetDelayTime(UINT delayMs) {
  ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delayMs));
}
