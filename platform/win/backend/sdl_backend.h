// The desktop back end: native windows, input and message boxes through SDL2 on X11.
#pragma once

#include <memory>

#include "platform/win/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace platform
