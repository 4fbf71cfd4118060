// Test hooks of the window system: live counts for leak checks and observers of what callers hand
// in. The product never includes this header.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/win/gdi.h"
#include "platform/win/shell/shell_internal.h"
#include "platform/win/types.h"

namespace platform {

// Live timers of the UI thread, window and thread timers alike.
int LiveTimers();

// Live GDI objects of one kind (OBJ_BITMAP, OBJ_REGION, OBJ_FONT, OBJ_BRUSH, OBJ_PEN, OBJ_MEMDC,
// OBJ_DC), stock objects excluded.
int LiveGdiObjects(DWORD objectType);

// Called on every ExtCreateRegion that gets well-formed data, with the data size and header it was
// given: shows how a caller batches its rectangles. Null stops it.
using RegionDataObserver = void (*)(DWORD dataSize, const RGNDATAHEADER& header, void* context);
void ObserveRegionData(RegionDataObserver observer, void* context);

// The registry that RegOpenKeyEx reads from now on; null goes back to the desktop's.
void SetRegistryTree(std::shared_ptr<const RegistryTree> tree);

// Called with each command line CreateProcess is given, as given, before anything else is checked, so
// a test sees the exact text (blanks included) that a caller asked to run; null stops the calls.
void SetCommandLineObserver(std::function<void(std::string_view commandLine)> observer);

}  // namespace platform
