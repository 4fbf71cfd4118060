// The desktop back end: native windows and input through SDL2 on X11.
// Implements: top-level windows with or without a frame, task-bar entries (only unowned windows that
//   ask for one), popups for tooltips and menus (on top, never keeping the focus); shapes from
//   rectangle lists (only for windows created shapeable); placement in screen coordinates, corrected
//   after the window manager's first placement; raise and keyboard focus; pointer capture only while
//   a button is held, and a popup menu's hold on the pointer; the screen and the work area (the
//   display's usable bounds); the X server's bell; a monotonic clock; waits that sleep on the X
//   connection and a Wake safe from any thread.
// Does not implement: child windows, painting, timers and the move loop (the window core does them
//   over this interface), message boxes (the window system draws its own), window icons, more than
//   the first display.
#pragma once

#include <memory>
#include <string>

#include "platform/win/backend/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend();

// What a program does first: installs the desktop back end and connects it to the display. On failure
// fills *error with one line for the user (never empty) and installs nothing.
bool InstallDesktopBackend(std::string* error);

}  // namespace platform
