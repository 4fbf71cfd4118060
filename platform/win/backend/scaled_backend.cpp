/*
 * Converts between system pixels and device pixels on the way through to the wrapped back end.
 * Frames and shapes are multiplied going in, and event positions are divided coming out.
 */
#include "platform/win/backend/scaled_backend.h"

namespace platform::win {
namespace {

// Plain division truncates towards zero and would put -1 in pixel 0; at scale 2 this gives -1.
LONG FloorDiv(LONG value, int scale) { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); }
LONG CeilDiv(LONG value, int scale) { return -FloorDiv(-value, scale); }

}  // namespace

RECT ScaledUp(const RECT& r, int scale) {
  return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

POINT ScaledDown(POINT p, int scale) { return POINT{FloorDiv(p.x, scale), FloorDiv(p.y, scale)}; }

RECT ScaledDownInside(const RECT& r, int scale) {
  // The near edges round up and the far edges down: 1 to 7 at scale 2 becomes 1 to 3.
  return RECT{CeilDiv(r.left, scale), CeilDiv(r.top, scale), FloorDiv(r.right, scale), FloorDiv(r.bottom, scale)};
}

NativeId ScaledBackend::CreateNativeWindow(const NativeWindowSpec& spec) {
  NativeWindowSpec device = spec;
  device.frame = ScaledUp(spec.frame, DeviceScale());
  return inner_->CreateNativeWindow(device);
}

bool ScaledBackend::SetShape(NativeId id, const std::vector<RECT>* rects) {
  const int scale = DeviceScale();
  // Null carries no rectangles to scale, so it is handed on unchanged.
  if (rects == nullptr || scale == 1) return inner_->SetShape(id, rects);
  std::vector<RECT> device;
  device.reserve(rects->size());
  for (const RECT& r : *rects) device.push_back(ScaledUp(r, scale));
  return inner_->SetShape(id, &device);
}

bool ScaledBackend::WaitEvent(NativeEvent& event, int timeoutMs) {
  if (!inner_->WaitEvent(event, timeoutMs)) return false;
  event.screen = ScaledDown(event.screen, DeviceScale());
  return true;
}

}  // namespace platform::win
