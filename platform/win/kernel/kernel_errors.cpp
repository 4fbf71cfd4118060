// The last-error code, kept per thread as the platform does.
#include "platform/win/kernel.h"

namespace {
thread_local DWORD lastError = 0;
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }
