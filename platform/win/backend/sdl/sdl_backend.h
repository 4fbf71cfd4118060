// The desktop back end: native windows, input and message boxes through SDL2 on X11.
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
