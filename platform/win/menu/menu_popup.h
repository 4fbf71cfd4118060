// The windows of a tracked popup menu: one per open level, laid out and painted in the platform's
// menu look. TrackPopupMenu (menu_popup_track.cpp) drives them. Private to the window system.
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace platform::win {

struct PopupLevel {
  HMENU menu = nullptr;
  HWND window = nullptr;
  RECT frame{};                 // screen coordinates
  std::vector<RECT> itemRects;  // client coordinates, one per item
  int hot = -1;                 // highlighted item, -1 for none
};

// Measures the menu's items, places the level at (x, y) aligned by the TPM_ flags and kept on the
// screen, and shows its window (owned by `owner`). False when the window cannot be made.
bool OpenPopupLevel(PopupLevel& level, HMENU menu, int x, int y, UINT alignFlags, HWND owner);
void ClosePopupLevel(PopupLevel& level);
void SetHotItem(PopupLevel& level, int item);
// The item under a screen point, -1 when the point is on the level but on no item; false when the
// point is outside the level.
bool ItemAtPoint(const PopupLevel& level, POINT screen, int& item);

}  // namespace platform::win
