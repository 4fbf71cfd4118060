// The STATIC class: text (left, centred, right, word-wrapped) and icons.
#include <string>
#include <unordered_map>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Draws static text and icons, and supplies the colour lookup that the button code uses as well.
// StaticProc keeps a font and an icon per window in a map, from WM_NCCREATE until WM_NCDESTROY;
// setters store the handle and invalidate, and WM_PAINT draws from what is stored. Paint first
// asks the parent for colours through ControlColors, then draws either the icon or the caption.
struct StaticState {
  HFONT font = nullptr;
  HICON icon = nullptr;
};

std::unordered_map<HWND, StaticState>& States() {
  static auto* states = new std::unordered_map<HWND, StaticState>;
  return *states;
}

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)); }

// Types other than centre and right come out left-aligned. SS_CENTER with SS_NOPREFIX, for
// example, gives word break, tab expansion, DT_CENTER and DT_NOPREFIX.
UINT TextFormat(DWORD style) {
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      format |= DT_CENTER;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT;
      break;
    default:
      format |= DT_LEFT;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

void Paint(HWND control, HDC dc) {
  RECT client{};
  GetClientRect(control, &client);
  // Comes before any text, as this call also sets the DC's text and background colours.
  HBRUSH background = ControlColors(control, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, background);
  const StaticState& s = States()[control];
  DWORD style = StyleOf(control);
  // An icon control never draws its caption; with no icon set, only the background shows.
  if ((style & SS_TYPEMASK) == SS_ICON) {
    if (s.icon != nullptr) DrawIcon(dc, 0, 0, s.icon);
    return;
  }
  std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
  GetWindowText(control, text.data(), static_cast<int>(text.size()));
  HFONT font = s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  SetBkMode(dc, TRANSPARENT);
  // Has to follow ControlColors, so that grey replaces the text colour the parent chose.
  if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), -1, &client, TextFormat(style));
  if (previous != nullptr) SelectObject(dc, previous);
}

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // A handle can come back for a new window; nothing of an old one's state may stick to it.
      States()[control] = StaticState{};
      return DefWindowProc(control, message, wParam, lParam);
    case WM_NCHITTEST:
      // Plain labels let the mouse through to the window under them.
      return (StyleOf(control) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETFONT:
      States()[control].font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(control, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(States()[control].font);
    case STM_SETICON: {
      // The old icon goes back to the sender; it is not destroyed here.
      HICON previous = States()[control].icon;
      States()[control].icon = reinterpret_cast<HICON>(wParam);
      InvalidateRect(control, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(States()[control].icon);
    case WM_SETTEXT: {
      // The default procedure handles the new text first; the repaint then reads it back with
      // GetWindowText.
      LRESULT result = DefWindowProc(control, message, wParam, lParam);
      InvalidateRect(control, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(control, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since Paint fills the whole client area itself; erasing
      // before that could flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(control, &paint);
      if (dc != nullptr) Paint(control, dc);
      // Closes BeginPaint even when it gave no DC.
      EndPaint(control, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      States().erase(control);
      return DefWindowProc(control, message, wParam, lParam);
    default:
      return DefWindowProc(control, message, wParam, lParam);
  }
}

}  // namespace

// Leaves an already registered class as it is, so a second call is harmless.
void RegisterStaticClass() {
  WNDCLASS existing{};
  if (GetClassInfo(nullptr, "STATIC", &existing)) return;
  WNDCLASS staticClass{};
  staticClass.lpfnWndProc = StaticProc;
  staticClass.lpszClassName = "STATIC";
  RegisterClass(&staticClass);
}

// Sends the given WM_CTLCOLOR message to the parent, which may set colours on the DC and return a
// background brush. Callers do not delete that brush.
HBRUSH ControlColors(HWND control, HDC dc, UINT ctlColorMessage) {
  HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  if (parent != nullptr) {
    brush = reinterpret_cast<HBRUSH>(
        SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  }
  // With no parent or no brush in reply, the system button colours apply, replacing any colours
  // the parent set on the DC.
  if (brush == nullptr) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    brush = GetSysColorBrush(COLOR_BTNFACE);
  }
  return brush;
}

}  // namespace platform::win
