// How a program's embedded resource data reaches the kernel: the object that quasel_add_resources
// generates calls RegisterResources before main.
#pragma once

#include <cstddef>

namespace platform {

// Parses a compiled resource file (.res) whose bytes stay valid for the life of the program and adds its
// resources to the program's table. A damaged file contributes the resources before the damage; false
// when nothing in it could be read.
bool RegisterResources(const unsigned char* data, std::size_t size);

}  // namespace platform
