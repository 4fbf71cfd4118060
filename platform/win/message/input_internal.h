// Input state private to the message folder.
#pragma once

#include "platform/win/types.h"

namespace platform::win {

// A dying window (or one inside it) no longer counts as the first press of a double click.
void ForgetPressesWithin(HWND hwnd);

}  // namespace platform::win
