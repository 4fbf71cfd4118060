// Popup menu windows: layout from the items' texts, painting in the platform's menu look.
#include <algorithm>
#include <string>

#include "platform/win/commctrl.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/menu.h"
#include "platform/win/menu/menu_object.h"
#include "platform/win/menu/menu_popup.h"
#include "platform/win/user.h"

namespace platform::win {
namespace {

// Lays out, shows, paints and closes the window of one popup level. OpenPopupLevel measures the
// items, stores their rectangles in the level, creates the window and puts the level's address in
// the window's user data. Painting finds the level again through that address, while ItemAtPoint
// reads the stored rectangles directly, so drawing and hit testing agree. The level must therefore
// stay at the same address until ClosePopupLevel has cut the link.
constexpr char kPopupClass[] = "QuaselPopupMenu";
constexpr int kBorder = 3;
constexpr int kSeparatorHeight = 7;
constexpr int kItemPadding = 4;   // above and below the text
constexpr int kCheckColumn = 24;  // left of the text: the check mark
constexpr int kArrowColumn = 22;  // right of the text: the submenu arrow
constexpr int kMinimumWidth = 120;
constexpr COLORREF kBackground = RGB(242, 242, 242);
constexpr COLORREF kFrame = RGB(150, 150, 150);
constexpr COLORREF kHighlight = RGB(0, 120, 215);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kGrayedText = RGB(140, 140, 140);
constexpr COLORREF kSeparator = RGB(200, 200, 200);

// Null until OpenPopupLevel has stored the address and again once ClosePopupLevel has cleared it,
// so callers must check.
PopupLevel* LevelOf(HWND hwnd) { return reinterpret_cast<PopupLevel*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Gives the text as it appears on screen, for measuring: "&Open" becomes "Open" and "A && B"
// becomes "A & B". An '&' at the very end is kept.
std::string WithoutPrefixMarks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A small right-pointing triangle, drawn as shrinking vertical lines.
void DrawArrow(HDC dc, int right, int centreY, COLORREF color) {
  for (int i = 0; i < 4; ++i) {
    RECT line{right - 8 + i, centreY - 3 + i, right - 7 + i, centreY + 4 - i};
    FillColor(dc, line, color);
  }
}

void DrawCheck(HDC dc, int left, int centreY, COLORREF color) {
  // Offsets from the left end of the mark: down to the corner at (2, 2), then up to (7, -3). Each
  // point is drawn 1 pixel wide and 2 high to thicken the stroke.
  static constexpr int kStroke[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, -1}, {6, -2}, {7, -3}};
  for (const auto& point : kStroke) {
    RECT dot{left + point[0], centreY + point[1], left + point[0] + 1, centreY + point[1] + 2};
    FillColor(dc, dot, color);
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  PopupLevel* level = LevelOf(hwnd);
  std::vector<MenuItem>* items = level == nullptr ? nullptr : MenuItems(level->menu);
  RECT client;
  GetClientRect(hwnd, &client);
  FillColor(dc, client, kFrame);
  // Filling all but the outermost pixel with the background leaves a frame 1 pixel wide.
  RECT inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  FillColor(dc, inside, kBackground);
  if (items != nullptr) {
    HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // Items can be added or removed after the layout was made, so the loop stops at the shorter of
    // the two lists.
    for (std::size_t i = 0; i < items->size() && i < level->itemRects.size(); ++i) {
      const MenuItem& item = (*items)[i];
      RECT rect = level->itemRects[i];
      int centreY = (rect.top + rect.bottom) / 2;
      if (item.flags & MF_SEPARATOR) {
        FillColor(dc, RECT{rect.left + kCheckColumn / 2, centreY, rect.right - 4, centreY + 1}, kSeparator);
        continue;
      }
      bool grayed = item.flags & (MF_GRAYED | MF_DISABLED);
      bool hot = static_cast<int>(i) == level->hot;
      // A grayed item still shows a highlight, but a pale one, since the keyboard can stop on it.
      if (hot) FillColor(dc, rect, grayed ? RGB(220, 220, 220) : kHighlight);
      COLORREF color = grayed ? kGrayedText : hot ? kHighlightText : kText;
      SetTextColor(dc, color);
      RECT textRect{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom};
      // DrawText handles the '&' marks itself, so it gets the raw text and not the stripped one
      // used for measuring.
      DrawText(dc, item.text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      if (item.flags & MF_CHECKED) DrawCheck(dc, rect.left + 8, centreY, color);
      if (item.submenu != nullptr) DrawArrow(dc, rect.right - 4, centreY, color);
    }
    SelectObject(dc, previousFont);
  }
  EndPaint(hwnd, &paint);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, because Paint covers the whole client area; erasing
      // first would only add flicker.
      return 1;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterPopupClass() {
  // Set only on success, so a failed registration is tried again when the next popup opens.
  static bool registered = false;
  if (registered) return true;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = PopupProc;
  windowClass.hInstance = GetModuleHandle(nullptr);
  windowClass.lpszClassName = kPopupClass;
  registered = RegisterClass(&windowClass) != 0;
  return registered;
}

}  // namespace

bool OpenPopupLevel(PopupLevel& level, HMENU menu, int x, int y, UINT alignFlags, HWND owner) {
  std::vector<MenuItem>* items = MenuItems(menu);
  if (items == nullptr || !RegisterPopupClass()) return false;
  level.menu = menu;
  level.hot = -1;
  level.itemRects.clear();

  HDC measure = CreateCompatibleDC(nullptr);
  HGDIOBJ previousFont = SelectObject(measure, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC metrics{};
  GetTextMetrics(measure, &metrics);
  // At least 13 + 2 * 4 = 21 pixels, however small the font.
  int itemHeight = std::max<int>(metrics.tmHeight, 13) + 2 * kItemPadding;
  int textWidth = 0;
  for (const MenuItem& item : *items) {
    std::string shown = WithoutPrefixMarks(item.text);
    SIZE extent{};
    GetTextExtentPoint32(measure, shown.c_str(), static_cast<int>(shown.size()), &extent);
    textWidth = std::max<int>(textWidth, extent.cx);
  }
  SelectObject(measure, previousFont);
  DeleteDC(measure);

  // Text 200 pixels wide gives 200 + 24 + 22 + 6 = 252; text of 50 would give 102 and is raised to
  // 120.
  int width = std::max(kMinimumWidth, textWidth + kCheckColumn + kArrowColumn + 2 * kBorder);
  int top = kBorder;
  // Stacks the rectangles without gaps. With 21-pixel items, an item, a separator and an item span
  // 3 to 24, 24 to 31 and 31 to 52, and the window becomes 55 high.
  for (const MenuItem& item : *items) {
    int height = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : itemHeight;
    level.itemRects.push_back(RECT{kBorder, top, width - kBorder, top + height});
    top += height;
  }
  int height = top + kBorder;

  // Left and top alignment are 0 and need no branch: (x, y) is then already the top-left corner.
  if (alignFlags & TPM_RIGHTALIGN) {
    x -= width;
  } else if (alignFlags & TPM_CENTERALIGN) {
    x -= width / 2;
  }
  if (alignFlags & TPM_BOTTOMALIGN) {
    y -= height;
  } else if (alignFlags & TPM_VCENTERALIGN) {
    y -= height / 2;
  }
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Shifts the popup back onto the screen: at x 1800 with a width of 252, a 1920-pixel screen
  // moves it to 1668. The outer max wins for a popup larger than the screen, so its left and top
  // edges stay visible. A screen size of 0 leaves the position alone.
  if (screenWidth > 0) x = std::max(0, std::min(x, screenWidth - width));
  if (screenHeight > 0) y = std::max(0, std::min(y, screenHeight - height));

  level.frame = RECT{x, y, x + width, y + height};
  level.window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, x, y, width, height, owner,
                                nullptr, GetModuleHandle(nullptr), nullptr);
  if (level.window == nullptr) return false;
  // Comes before the window is shown, since a paint without the level would draw only the empty
  // frame.
  SetWindowLongPtr(level.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&level));
  // Shows the popup without activating it, so the window that was active keeps the focus.
  ShowWindow(level.window, SW_SHOWNA);
  UpdateWindow(level.window);
  return true;
}

void ClosePopupLevel(PopupLevel& level) {
  // The window may already be gone, for instance destroyed together with its owner.
  if (level.window != nullptr && IsWindow(level.window)) {
    // Cut the link first, so messages sent during destruction no longer reach the level.
    SetWindowLongPtr(level.window, GWLP_USERDATA, 0);
    DestroyWindow(level.window);
  }
  level.window = nullptr;
}

void SetHotItem(PopupLevel& level, int item) {
  // Mouse moves within one item arrive here repeatedly and need no repaint.
  if (level.hot == item) return;
  level.hot = item;
  if (level.window != nullptr) {
    InvalidateRect(level.window, nullptr, FALSE);
    // Paints at once instead of waiting for the queue to run empty.
    UpdateWindow(level.window);
  }
}

// `item` is left untouched when the point is outside. Separators count as items here, so the
// caller decides what can be chosen.
bool ItemAtPoint(const PopupLevel& level, POINT screen, int& item) {
  if (!PtInRect(&level.frame, screen)) return false;
  // The popup has no system border or caption, so its client area starts at the frame's top-left
  // corner.
  POINT client{screen.x - level.frame.left, screen.y - level.frame.top};
  item = -1;
  for (std::size_t i = 0; i < level.itemRects.size(); ++i) {
    // PtInRect leaves out the right and bottom edges, so a point on the line between two items
    // belongs only to the lower one.
    if (PtInRect(&level.itemRects[i], client)) item = static_cast<int>(i);
  }
  return true;
}

}  // namespace platform::win
