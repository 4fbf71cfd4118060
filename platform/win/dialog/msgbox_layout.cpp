// Where a message box puts its icon, its text and its buttons.
#include <algorithm>
#include <cstring>

#include "platform/win/dialog/msgbox_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
// Added on both sides of a label.
constexpr int kButtonPadding = 8;
constexpr int kButtonGap = 8;
// Room for a short caption in the desktop's title bar.
constexpr int kMinClientWidth = 180;

}  // namespace

MessageBoxLayout LayOutMessageBox(HDC dc, const std::string& textAnsi, bool hasIcon, const MessageBoxButtonSet& set,
                                  int maxTextWidth) {
  MessageBoxLayout layout;
  RECT text{0, 0, std::max(maxTextWidth, 1), 0};
  // DT_CALCRECT draws nothing: it replaces the rectangle, whose width was the wrapping limit, with
  // the extent of the wrapped text.
  DrawText(dc, textAnsi.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int textWidth = text.right - text.left;
  // Empty text still takes the height of one line.
  const int textHeight = std::max<int>(text.bottom - text.top, metrics.tmHeight);

  // All buttons share the width of the widest: a 40-pixel label stays at the minimum of 75, a
  // 60-pixel one makes each button 76.
  int buttonWidth = kButtonMinWidth;
  for (const MessageBoxButton& button : set.buttons) {
    SIZE label{};
    GetTextExtentPoint32(dc, button.label, static_cast<int>(std::strlen(button.label)), &label);
    buttonWidth = std::max<int>(buttonWidth, label.cx + 2 * kButtonPadding);
  }
  const int count = static_cast<int>(set.buttons.size());
  // Three buttons of 75 take 3 * 75 + 2 * 8 = 241 pixels, which needs a box at least 265 wide.
  const int rowWidth = count * buttonWidth + (count - 1) * kButtonGap;

  const int iconWidth = hasIcon ? kIconSize + kIconGap : 0;
  const int contentHeight = std::max(hasIcon ? kIconSize : 0, textHeight);
  const int width =
      std::max({kMargin + iconWidth + textWidth + kMargin, kMargin + rowWidth + kMargin, kMinClientWidth});
  // With an icon and one 13-pixel line of text the height is 12 + 32 + 12 + 23 + 12 = 91.
  layout.client = SIZE{width, kMargin + contentHeight + kMargin + kButtonHeight + kMargin};
  if (hasIcon) layout.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  // Text shorter than the icon stands in the middle of it.
  const int textTop = kMargin + (contentHeight - textHeight) / 2;
  // In that box the text starts at 12 + (32 - 13) / 2 = 21.
  layout.text = RECT{kMargin + iconWidth, textTop, kMargin + iconWidth + textWidth, textTop + textHeight};

  // Counted from the bottom edge; in the 91-pixel box this is 56, one margin below the icon.
  const int buttonTop = layout.client.cy - kMargin - kButtonHeight;
  // The row is centred, so a box widened by its text leaves equal space on both sides.
  int left = (width - rowWidth) / 2;
  for (int i = 0; i < count; ++i) {
    layout.buttons.push_back(RECT{left, buttonTop, left + buttonWidth, buttonTop + kButtonHeight});
    left += buttonWidth + kButtonGap;
  }
  return layout;
}

}  // namespace platform::win
