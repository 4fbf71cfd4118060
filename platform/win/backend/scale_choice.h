// Which device scale the desktop asks for. Private to the window system.
#pragma once

namespace platform::win {

// QUASEL_SCALE (a whole number 1 to 4) if it is one; else GDK_SCALE (a whole number of at least 1,
// capped at 4); else the X resource Xft.dpi rounded to the nearest multiple of 96 (at least 1,
// at most 4); else 1. Null or unreadable values count as unset.
int ChooseDeviceScale(const char* quaselScale, const char* gdkScale, const char* xftDpi);

}  // namespace platform::win
