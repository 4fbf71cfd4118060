// CCmdTarget (objects with a message map) and CWnd (a window object bound to an HWND). A window
// created through Create/CreateEx, or subclassed, has its messages routed through the object:
// WindowProc → OnWndMsg (the message map, derived class first) → DefWindowProc (the window's
// previous procedure) when no entry handles the message.
#pragma once

#include "platform/mfc/dc.h"
#include "platform/mfc/message_map.h"
#include "platform/mfc/text.h"
#include "platform/win/user.h"

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Runs the map's handler of command `id` with notification `code`; FALSE when there is none.
  virtual BOOL OnCmdMsg(UINT id, int code);

 protected:
  static const mfc::MessageMap* GetThisMessageMap();
  virtual const mfc::MessageMap* GetMessageMap() const;
};

// Window objects belong to the UI thread; another thread may only post to their window.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Destroys a window that this object still owns.
  ~CWnd() override;

  // Insert-after values for SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // The object bound to hwnd, or a temporary one (see temporary.h). Null for null.
  static CWnd* FromHandle(HWND hwnd);
  // Only objects bound by Create, Attach or SubclassWindow.
  static CWnd* FromHandlePermanent(HWND hwnd);

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Binds without routing messages through the object.
  BOOL Attach(HWND hwnd);
  // Unbinds (restoring the previous window procedure if the object subclassed the window).
  HWND Detach();
  // Binds and routes the window's messages through the object; PreSubclassWindow runs first.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // A child window (WS_CHILD is added) of `parent`.
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // TRUE (with *result) when the message map handled the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The window's previous procedure (or the system default).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message being handled, passed to DefWindowProc; 0 outside a handler.
  LRESULT Default();

  // Called by the message loop for each message to this window or a descendant, from the target
  // window up; TRUE stops the message.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Runs PreTranslateMessage from msg->hwnd up through its parents, ending at `stop` or the top-level
  // window; TRUE when one of them took the message.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  virtual void PreSubclassWindow();
  // After WM_NCDESTROY, when the object is no longer bound.
  virtual void PostNcDestroy();

  // A notification that the parent reflects back to this control (WM_COMMAND, WM_NOTIFY,
  // WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL). TRUE when handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Looks for a reflected-notification entry of this control's map.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers the message being handled to the control `child` (its OnChildNotify).
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

  CWnd* GetParent() const;
  // The owner if one is set, else the parent.
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  // A window fit to own a modal window: the top-level window of parent, else of the main window.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // TRUE when the style changed; `flags` (SWP_*) asks for a SetWindowPos after the change.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetDlgItem(int id) const;
  BOOL IsWindow() const;

  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  static CWnd* WindowFromPoint(POINT screenPoint);

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  // The window takes ownership of region.
  int SetWindowRgn(HRGN region, BOOL redraw);

  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPSTR buffer, int maxCount) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL bigIcon);
  HICON GetIcon(BOOL bigIcon) const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  CWnd* SetActiveWindow();

  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  HWND m_hWnd = nullptr;

 protected:
  // Default handlers: each passes its message on (Default()); a derived handler calls its base's for
  // the default processing. The scroll and draw-item ones first offer the message to the control
  // that sent it.
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnTimer(UINT_PTR id);
  void OnSysCommand(UINT id, LPARAM lParam);
  HCURSOR OnQueryDragIcon();
  void OnClose();
  void OnDestroy();
  int OnCreate(LPCREATESTRUCT create);
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnWindowPosChanged(WINDOWPOS* pos);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCaptureChanged(CWnd* window);
  void OnKillFocus(CWnd* newFocus);
  void OnSetFocus(CWnd* oldFocus);
  void OnHScroll(UINT code, UINT pos, CScrollBar* control);
  void OnVScroll(UINT code, UINT pos, CScrollBar* control);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnNcHitTest(CPoint screenPoint);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnDrawItem(int controlId, LPDRAWITEMSTRUCT item);

  WNDPROC m_pfnSuper = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend class CDialog;
  explicit CWnd(HWND special) : m_hWnd(special) {}
  static void CreationHook(HWND hwnd, void* context);
  void BindPermanent(HWND hwnd);
  void Unbind();
  void SubclassBound();
  LRESULT ReflectDefault(HWND child);

  bool m_permanent = false;
};

// The window procedure of every window routed through its object.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CScrollBar : public CWnd {};
