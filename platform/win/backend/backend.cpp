// The back end in use, installed once at program start (or by a test) and never picked here.
#include "platform/win/backend/backend.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/win/backend/scaled_backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Installed() {
  static auto* backend = new std::unique_ptr<Backend>;
  return *backend;
}

// Read by drawing code that may run before any back end (bitmaps made at start-up).
std::atomic<int> deviceScale{1};

}  // namespace

Backend& CurrentBackend() {
  std::unique_ptr<Backend>& installed = Installed();
  if (installed == nullptr) {
    // A program that reaches the window system before installing a back end is built wrong.
    std::fputs("quasel: the window system was used before a back end was installed\n", stderr);
    std::abort();
  }
  return *installed;
}

void SetBackend(std::unique_ptr<Backend> backend) {
  std::unique_ptr<Backend>& installed = Installed();
  if (installed != nullptr) installed->Close();
  deviceScale.store(1);
  installed = backend == nullptr ? nullptr : std::make_unique<win::ScaledBackend>(std::move(backend));
}

bool HasBackend() { return Installed() != nullptr; }

int DeviceScale() { return deviceScale.load(std::memory_order_relaxed); }

void SetDeviceScaleValue(int scale) { deviceScale.store(std::clamp(scale, 1, kMaxDeviceScale)); }

}  // namespace platform
