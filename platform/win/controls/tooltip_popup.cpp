// The tip itself: sized to its text, placed below and to the right of the pointer and kept on the
// screen, drawn in the info colours with a one-pixel frame.
#include <algorithm>

#include "platform/win/commctrl.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

constexpr int kFrame = 1;
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 2;
constexpr POINT kBelowPointer{2, 20};  // clear of the arrow pointer's image

// The font is null until WM_SETFONT sets one. MeasureText and PaintTip both get theirs here, so
// the tip is measured in the font it is drawn in.
HFONT FontOf(const TooltipState& state) {
  return state.font != nullptr ? state.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Shared by measuring and painting, so that lines break at the same places in both. A maxWidth of
// zero or less, such as the initial -1, turns wrapping off, and DT_NOPREFIX draws an ampersand as
// it is.
UINT TextFormat(const TooltipState& state) { return DT_NOPREFIX | DT_LEFT | (state.maxWidth > 0 ? DT_WORDBREAK : 0); }

SIZE MeasureText(HWND tip, const TooltipState& state, const std::string& text) {
  SIZE size{0, 0};
  HDC dc = GetDC(tip);
  if (dc == nullptr) return size;
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(FontOf(state)));
  // With DT_WORDBREAK the calculation wraps at this width and grows the height; without it the
  // rectangle starts at zero width and is widened to fit the text.
  RECT bounds{0, 0, state.maxWidth > 0 ? state.maxWidth : 0, 0};
  DrawText(dc, text.c_str(), -1, &bounds, TextFormat(state) | DT_CALCRECT);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(tip, dc);
  size.cx = bounds.right - bounds.left;
  size.cy = bounds.bottom - bounds.top;
  return size;
}

}  // namespace

void ShowTip(HWND tip, const TooltipState& state, const std::string& text, bool keepPlace) {
  // The window text also carries the tip's text to PaintTip, which reads it back from there.
  SetWindowText(tip, text.c_str());
  SIZE textSize = MeasureText(tip, state, text);
  // Text of 100 x 13 gives a window of 108 x 19: 100 + 2 * (1 + 3) by 13 + 2 * (1 + 2).
  int width = textSize.cx + 2 * (kFrame + kPaddingX);
  int height = textSize.cy + 2 * (kFrame + kPaddingY);
  POINT cursor{};
  GetCursorPos(&cursor);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = cursor.x + kBelowPointer.x;
  int y = cursor.y + kBelowPointer.y;
  RECT current{};
  if (keepPlace && GetWindowRect(tip, &current)) {
    x = current.left;
    y = current.top;
  }
  if (x + width > screenWidth) x = screenWidth - width;
  // On a screen 768 high, with the pointer at 760 and a tip 19 high, 780 + 19 does not fit, so y
  // becomes 760 - 19 - 1 = 740.
  if (y + height > screenHeight) y = cursor.y - height - kFrame;  // above the pointer instead
  // Clamped last, so that a tip larger than the screen keeps its left and top edges visible.
  x = std::max(x, 0);
  y = std::max(y, 0);
  SetWindowPos(tip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, TRUE);
}

void PaintTip(HWND tip, const TooltipState& state) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(tip, &paint);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(tip, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The extra character is for the terminator, which GetWindowText counts in the size it is given.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(tip)) + 1, '\0');
  GetWindowText(tip, text.data(), static_cast<int>(text.size()));
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(FontOf(state)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT textArea = client;
  // The same inset that ShowTip added around the measured text; the two must change together or
  // the text is clipped.
  InflateRect(&textArea, -(kFrame + kPaddingX), -(kFrame + kPaddingY));
  DrawText(dc, text.c_str(), -1, &textArea, TextFormat(state));
  if (previous != nullptr) SelectObject(dc, previous);
  EndPaint(tip, &paint);
}

}  // namespace platform::win
