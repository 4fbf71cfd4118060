// Switching the device scale: each top-level window is rebuilt on the desktop at the new size,
// its top-left corner staying where it was on the screen as far as the screen allows.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/paint/surface.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace {

// Where a window whose top-left corner was at `topLeft` (system pixels at scale `from`) goes at
// scale `to`: the same device pixel, moved in so that a window that fits on the screen stays on it.
POINT Rescaled(POINT topLeft, SIZE size, int from, int to, const RECT& screen) {
  POINT place{topLeft.x * from / to, topLeft.y * from / to};
  place.x = std::max<LONG>(screen.left, std::min<LONG>(place.x, screen.right - size.cx));
  place.y = std::max<LONG>(screen.top, std::min<LONG>(place.y, screen.bottom - size.cy));
  return place;
}

}  // namespace

int GetDeviceScale() { return platform::DeviceScale(); }

BOOL SetDeviceScale(int scale) {
  const int from = platform::DeviceScale();
  if (scale < 1 || scale > platform::kMaxDeviceScale) return FALSE;
  if (scale == from) return TRUE;
  platform::SetDeviceScaleValue(scale);
  const RECT screen = platform::CurrentBackend().ScreenBounds();
  const std::vector<HWND> tops = platform::win::Ui().desktop.children;
  for (HWND top : tops) {
    if (!platform::win::Alive(top) || top->native == 0) continue;
    const SIZE size{top->rect.right - top->rect.left, top->rect.bottom - top->rect.top};
    const POINT place = Rescaled({top->rect.left, top->rect.top}, size, from, scale, screen);
    SetWindowPos(top, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!platform::win::Alive(top)) continue;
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
