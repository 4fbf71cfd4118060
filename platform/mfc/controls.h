// Wrappers of the predefined and common controls: each is a CWnd whose members send the control's
// messages. Create fails (FALSE) while the control's window class is not registered.
#pragma once

#include "platform/mfc/window.h"
#include "platform/win/commctrl.h"
#include "platform/win/user.h"

class CButton : public CWnd {
 public:
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // Called for each WM_DRAWITEM of an owner-drawn (BS_OWNERDRAW) button, reflected from its parent.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = static_cast<UINT>(IDC_STATIC));
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};

class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPos() const;
  void SetPos(int pos);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetThumbRect(LPRECT rect) const;
  void GetChannelRect(LPRECT rect) const;
  void SetThumbLength(int length);
  int GetThumbLength() const;
  // Both return the size before.
  int SetLineSize(int size);
  int SetPageSize(int size);
  int GetLineSize() const;
  int GetPageSize() const;
};

class CToolTipCtrl : public CWnd {
 public:
  // A popup owned by parent's window.
  BOOL Create(CWnd* parent, DWORD style = 0);
  // A tool for `window`: with toolId 0 the whole window (TTF_IDISHWND, owned by its parent),
  // otherwise the area `rect` (client coordinates of window; its client area when null).
  BOOL AddTool(CWnd* window, LPCSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  void DelTool(CWnd* window, UINT_PTR toolId = 0);
  void UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR toolId = 0);
  void UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId = 0);
  void Activate(BOOL activate);
  void RelayEvent(LPMSG msg);
  int GetToolCount() const;
  void SetDelayTime(UINT delayMs);

 private:
  TOOLINFO ToolFor(CWnd* window, UINT_PTR toolId) const;
};
