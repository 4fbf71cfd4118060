// Test helpers over the memory back end: install it, pump what is pending, advance virtual time.
#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform {
namespace {

// Points at the back end that SetBackend owns, kept because AdvanceTime needs SetNow, which is
// declared on MemoryBackend.
MemoryBackend* installed = nullptr;

}  // namespace

MemoryBackend& InstallMemoryBackend() {
  if (HasBackend()) win::ResetWindowSystem();
  auto backend = std::make_unique<MemoryBackend>();
  MemoryBackend& result = *backend;
  SetBackend(std::move(backend));
  installed = &result;
  win::ResetWindowSystem();
  return result;
}

int PumpPending(int* quitCode) {
  int dispatched = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // WM_QUIT is taken off the queue but neither dispatched nor counted.
      if (quitCode != nullptr) *quitCode = static_cast<int>(msg.wParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++dispatched;
  }
  return dispatched;
}

void AdvanceTime(DWORD ms) {
  if (installed == nullptr) return;
  DWORD target = installed->NowMs() + ms;
  PumpPending();
  while (std::optional<DWORD> deadline = win::NextTimerDeadline()) {
    // The signed difference survives a wrap of the 32-bit clock: deadline 5 minus target
    // 0xFFFFFFF0 is 21, so that timer is still to come.
    if (static_cast<std::int32_t>(*deadline - target) > 0) break;
    // An overdue deadline is dispatched at the current time, since the clock must not run
    // backwards.
    if (static_cast<std::int32_t>(*deadline - installed->NowMs()) > 0) installed->SetNow(*deadline);
    PumpPending();
  }
  installed->SetNow(target);
  PumpPending();
}

}  // namespace platform
