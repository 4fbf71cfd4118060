// The BUTTON class: push buttons and owner-drawn buttons, pressed with the mouse or the keyboard.
#include <string>
#include <unordered_map>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Runs push buttons and owner-drawn buttons from one window procedure. Mouse, keyboard and focus
// messages change a per-window state held in a map keyed by the window handle, from WM_NCCREATE
// until WM_NCDESTROY. Changes of the pushed look go through SetPushed, which redraws, and painting
// reads the same state. A completed click ends in NotifyClicked, which sends WM_COMMAND to the
// parent. Drawing and notifying both call into the parent, whose handler may destroy the button,
// so state has to be stored before such a call and looked up again after it.
struct ButtonState {
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the left button went down on us and we hold the capture
  bool spaceDown = false;
  HFONT font = nullptr;
};

// Allocated on first use and not freed, so the map outlives the destructors of static objects at
// exit. Lookup through operator[] makes a default entry for a handle that has none.
std::unordered_map<HWND, ButtonState>& States() {
  static auto* states = new std::unordered_map<HWND, ButtonState>;
  return *states;
}

// Looked up afresh after every call out: a handler may destroy the button.
ButtonState& StateOf(HWND button) { return States()[button]; }

DWORD TypeOf(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & BS_TYPEMASK; }

// The coordinates are signed, as captured mouse messages can lie left of or above the button.
// PtInRect leaves out the right and bottom edges: in a button 80 wide, x = 79 is inside and x = 80
// is not.
bool Inside(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// The parent does the drawing within SendMessage, so the item can live on the stack and the DC
// need only last for this call. Without a parent nothing is drawn.
void DrawOwnerDrawn(HWND button, HDC dc, UINT action) {
  HWND parent = GetParent(button);
  if (parent == nullptr) return;
  const ButtonState& s = StateOf(button);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
  item.itemAction = action;
  item.itemState =
      (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
  item.hwndItem = button;
  item.hDC = dc;
  GetClientRect(button, &item.rcItem);
  SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawPushButton(HWND button, HDC dc) {
  const ButtonState& s = StateOf(button);
  RECT r{};
  GetClientRect(button, &r);
  ControlColors(button, dc, WM_CTLCOLORBTN);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // The black frame takes one pixel on each side, and everything after it uses the smaller
  // rectangle. For an 80 x 24 button, r becomes (1, 1, 79, 23) and the focus rectangle below (4,
  // 4, 76, 20).
  if (TypeOf(button) == BS_DEFPUSHBUTTON) {
    FrameRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  if (s.pushed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    // DrawEdge gets a copy, so that r stays unchanged for the label and the focus rectangle.
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  // One byte more than the length, for the terminator GetWindowText writes; an empty caption still
  // gets a one-byte buffer.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(button)) + 1, '\0');
  GetWindowText(button, text.data(), static_cast<int>(text.size()));
  HFONT font = s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(button) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT label = r;
  if (s.pushed) OffsetRect(&label, 1, 1);
  DrawText(dc, text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (previous != nullptr) SelectObject(dc, previous);
  if (s.focused) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

// Shows a change of state: an owner-drawn button draws it at once, as the platform does.
void Redraw(HWND button, UINT ownerDrawAction) {
  // These types draw at their next WM_PAINT, from whatever the state is by then.
  if (TypeOf(button) != BS_OWNERDRAW) {
    InvalidateRect(button, nullptr, FALSE);
    return;
  }
  // The new state is already stored, so a hidden button shows it when it is next painted.
  if (!IsWindowVisible(button)) return;
  HDC dc = GetDC(button);
  if (dc == nullptr) return;
  DrawOwnerDrawn(button, dc, ownerDrawAction);
  ReleaseDC(button, dc);
}

// The state is stored before the redraw because the drawing reads it. The early return keeps mouse
// moves that change nothing from redrawing, and s must not be used after Redraw, which may run the
// parent's code.
void SetPushed(HWND button, bool pushed) {
  ButtonState& s = StateOf(button);
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(button, ODA_SELECT);
}

// Callers make this their last step, since the parent's handler may destroy the button.
void NotifyClicked(HWND button) {
  HWND parent = GetParent(button);
  if (parent == nullptr) return;
  int id = GetDlgCtrlID(button);
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Ends a mouse or space press without a click. The flags are cleared first, so a WM_CAPTURECHANGED
// caused by ReleaseCapture finds tracking off and does nothing. Capture that has passed to another
// window is left alone.
void StopTracking(HWND button) {
  ButtonState& s = StateOf(button);
  bool wasTracking = s.tracking;
  s.tracking = false;
  s.spaceDown = false;
  SetPushed(button, false);
  if (wasTracking && GetCapture() == button) ReleaseCapture();
}

LRESULT ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // A handle can come back for a new window; nothing of an old one's state may stick to it.
      States()[button] = ButtonState{};
      return DefWindowProc(button, message, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_BUTTON | (TypeOf(button) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as this message; it has to count as
    // a press too, or that click would be lost.
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != button) SetFocus(button);
      // The focus change runs other handlers, which may have destroyed the button.
      if (!IsWindow(button)) return 0;
      SetCapture(button);
      StateOf(button).tracking = true;
      SetPushed(button, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button raises it and dragging back pushes it again; tracking goes on
      // until the release.
      if (StateOf(button).tracking) SetPushed(button, Inside(button, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!StateOf(button).tracking) return 0;
      // A release outside ends the press without a click.
      bool clicked = Inside(button, lParam);
      StopTracking(button);
      if (clicked) NotifyClicked(button);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture: the press is dropped without a click, and there is
      // nothing left for us to release.
      if (StateOf(button).tracking && reinterpret_cast<HWND>(lParam) != button) {
        StateOf(button).tracking = false;
        SetPushed(button, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Auto-repeat sends further key-downs while the key is held; spaceDown lets only the first
      // one through. A mouse press under way keeps the space bar out.
      if (wParam == VK_SPACE && !StateOf(button).spaceDown && !StateOf(button).tracking) {
        StateOf(button).spaceDown = true;
        SetPushed(button, true);
      } else if (wParam == VK_RETURN) {
        NotifyClicked(button);
      }
      return 0;
    case WM_KEYUP:
      // Only a space pressed here clicks. StopTracking clears spaceDown when the focus goes, so a
      // later release does nothing.
      if (wParam == VK_SPACE && StateOf(button).spaceDown) {
        StateOf(button).spaceDown = false;
        SetPushed(button, false);
        NotifyClicked(button);
      }
      return 0;
    case WM_SETFOCUS:
      StateOf(button).focused = true;
      Redraw(button, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      StateOf(button).focused = false;
      StopTracking(button);
      if (IsWindow(button)) Redraw(button, ODA_FOCUS);
      return 0;
    case WM_ENABLE:
      if (!wParam) StopTracking(button);
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      // Only the handle is kept, and it is not deleted here; null brings back the default GUI font
      // when painting.
      StateOf(button).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(StateOf(button).font);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, FALSE);
      return result;
    }
    case BM_GETSTATE: {
      const ButtonState& s = StateOf(button);
      return (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
      // Changes the look alone: no tracking starts and no click is sent.
      SetPushed(button, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
      // Replaces the type bits and keeps every other style bit of the window.
      style = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      SetWindowLong(button, GWL_STYLE, static_cast<LONG>(style));
      if (lParam) InvalidateRect(button, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      NotifyClicked(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(button, &paint);
      if (dc != nullptr) {
        if (TypeOf(button) == BS_OWNERDRAW) {
          DrawOwnerDrawn(button, dc, ODA_DRAWENTIRE);
        } else {
          DrawPushButton(button, dc);
        }
      }
      EndPaint(button, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      States().erase(button);
      return DefWindowProc(button, message, wParam, lParam);
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace

// Does nothing when the class is already there, so it can be called again.
void RegisterButtonClass() {
  WNDCLASS existing{};
  if (GetClassInfo(nullptr, "BUTTON", &existing)) return;
  WNDCLASS buttonClass{};
  buttonClass.style = CS_DBLCLKS;
  buttonClass.lpfnWndProc = ButtonProc;
  buttonClass.lpszClassName = "BUTTON";
  RegisterClass(&buttonClass);
}

}  // namespace platform::win
