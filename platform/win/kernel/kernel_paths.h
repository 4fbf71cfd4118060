// How names from the platform's calls become paths of this system. Private to the window system.
#pragma once

#include <string>

namespace platform::win {

// The name with every backslash read as the separator '/'.
std::string NativePath(const char* name);

}  // namespace platform::win
