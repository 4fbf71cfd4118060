// The object behind HMENU. Private to the window system.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/types.h"

struct HMENU__;

namespace platform::win {

struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  UINT id = 0;
  std::string text;  // ANSI
  HMENU__* submenu = nullptr;
};

// A menu from the bytes of a menu resource (the standard form); null for damaged or other data.
HMENU MenuFromResource(const BYTE* data, std::size_t size);

// Null when the handle is not a live menu.
HMENU__* LiveMenu(HMENU menu);
std::vector<MenuItem>* MenuItems(HMENU menu);

}  // namespace platform::win
