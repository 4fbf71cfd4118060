// Switching the device scale: each top-level window is rebuilt on the desktop at the new size.
#include "platform/win/gdi.h"
#include "platform/win/paint/surface.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

int GetDeviceScale() { return platform::DeviceScale(); }

BOOL SetDeviceScale(int scale) {
  if (scale < 1 || scale > platform::kMaxDeviceScale) return FALSE;
  if (scale == platform::DeviceScale()) return TRUE;
  platform::SetDeviceScaleValue(scale);
  for (HWND top : platform::win::Ui().desktop.children) {
    if (top->native == 0) continue;
    platform::CurrentBackend().SetFrame(top->native, top->rect);
    if (top->region != nullptr) {
      platform::CurrentBackend().SetShape(top->native, &platform::win::RegionRects(top->region));
    }
    platform::win::ResizeBuffer(top);
    platform::win::ForgetPresented(top);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return TRUE;
}
