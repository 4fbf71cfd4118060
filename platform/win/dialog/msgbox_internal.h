// The window system's own message box: its button sets, its layout and the modal window that
// shows it. Private to the window system.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace platform::win {

struct MessageBoxButton {
  int id;  // also the answer it gives
  const char* label;
};

// The buttons of one MB_ type, left to right; the first is the default.
struct MessageBoxButtonSet {
  std::vector<MessageBoxButton> buttons;
  int cancelAnswer;    // what Escape and the close box give; 0 when only a button answers the box
  int fallbackAnswer;  // when no box can be shown
};
// MB_OK's set for a type that names no known set.
const MessageBoxButtonSet& ButtonSetOf(UINT type);

// In the box's client pixels.
struct MessageBoxLayout {
  SIZE client{};
  RECT icon{};  // empty for a box without an icon
  RECT text{};
  std::vector<RECT> buttons;  // one for each button of the set, in its order
};
// Lays the box out for the font selected into `dc`: the text wraps at `maxTextWidth`, and the box
// grows to hold it and the row of buttons.
MessageBoxLayout LayOutMessageBox(HDC dc, const std::string& textAnsi, bool hasIcon, const MessageBoxButtonSet& set,
                                  int maxTextWidth);

// True when the MB_ICON part of `type` names a symbol.
bool HasMessageBoxIcon(UINT type);
// Draws the symbol of an MB_ICON type in `r`; nothing for a type without one.
void DrawMessageBoxIcon(HDC dc, const RECT& r, UINT icon);

// Shows the box modally, owned by `owner`'s top-level window (disabled meanwhile). The button
// chosen; 0 when the box ended without a choice (the program quitting), -1 when it could not be made.
int RunMessageBox(HWND owner, const std::string& textAnsi, const std::string& captionAnsi, UINT type);

}  // namespace platform::win
