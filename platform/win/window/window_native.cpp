// A top-level window's native window and back buffer. Tool windows (tooltips, menus) hold them only
// while shown: a program keeps one hidden tooltip per control, and each would otherwise cost the
// display a window and the program a buffer of the tooltip's default size. The window itself (its
// handle, rectangle, messages, timers and device contexts) lives on unchanged while hidden.
#include <algorithm>

#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

namespace {

bool NativeOnlyWhileShown(HWND topLevel) { return (topLevel->exStyle & WS_EX_TOOLWINDOW) != 0; }

NativeWindowSpec SpecFor(HWND hwnd) {
  NativeWindowSpec spec;
  spec.frame = hwnd->rect;
  spec.caption = (hwnd->style & WS_CAPTION) == WS_CAPTION;
  spec.popup = (hwnd->exStyle & WS_EX_TOOLWINDOW) != 0;
  spec.taskbarEntry = (hwnd->exStyle & WS_EX_APPWINDOW) != 0 || (hwnd->owner == nullptr && !spec.popup);
  spec.shapeable = !spec.caption;
  spec.titleUtf8 = AnsiToUtf8(hwnd->text);
  spec.owner = hwnd->owner != nullptr ? hwnd->owner->native : 0;
  return spec;
}

}  // namespace

// A window without its native window keeps an empty buffer, so that its device contexts still work
// and draw nothing, as on a hidden window.
void ResizeBuffer(HWND topLevel) {
  const int scale = platform::DeviceScale();
  const bool sized = topLevel->native != 0 || !NativeOnlyWhileShown(topLevel);
  int width = sized ? std::clamp<LONG>(topLevel->rect.right - topLevel->rect.left, 0, kMaxBufferExtent / scale) : 0;
  int height = sized ? std::clamp<LONG>(topLevel->rect.bottom - topLevel->rect.top, 0, kMaxBufferExtent / scale) : 0;
  auto old = topLevel->buffer;
  if (old != nullptr && old->width == width && old->height == height && old->scale == scale) return;
  auto buffer = std::make_shared<BackBuffer>();
  buffer->width = width;
  buffer->height = height;
  buffer->scale = scale;
  buffer->pixels.assign(static_cast<std::size_t>(buffer->DeviceWidth()) * buffer->DeviceHeight(), 0);
  if (old != nullptr && old->scale == scale) {
    int rows = std::min(buffer->DeviceHeight(), old->DeviceHeight());
    int columns = std::min(buffer->DeviceWidth(), old->DeviceWidth());
    for (int y = 0; y < rows; ++y) {
      std::copy_n(old->pixels.begin() + static_cast<std::ptrdiff_t>(y) * old->DeviceWidth(), columns,
                  buffer->pixels.begin() + static_cast<std::ptrdiff_t>(y) * buffer->DeviceWidth());
    }
  }
  topLevel->buffer = std::move(buffer);
  topLevel->dirty.clear();
}

void EnsureNative(HWND topLevel) {
  if (topLevel->native == 0 && (!NativeOnlyWhileShown(topLevel) || (topLevel->style & WS_VISIBLE) != 0)) {
    topLevel->native = CurrentBackend().CreateNativeWindow(SpecFor(topLevel));
    // A region set while there was no native window takes shape now.
    if (topLevel->native != 0 && topLevel->region != nullptr) {
      CurrentBackend().SetShape(topLevel->native, &RegionRects(topLevel->region));
    }
  }
  ResizeBuffer(topLevel);
}

void ReleaseNative(HWND topLevel) {
  if (topLevel->native == 0) return;
  if (Ui().grabbedNative == topLevel->native) Ui().grabbedNative = 0;
  CurrentBackend().DestroyNativeWindow(topLevel->native);
  topLevel->native = 0;
}

void HideNative(HWND topLevel) {
  if (!NativeOnlyWhileShown(topLevel)) {
    if (topLevel->native != 0) CurrentBackend().Show(topLevel->native, SW_HIDE);
    return;
  }
  ReleaseNative(topLevel);
  ResizeBuffer(topLevel);
  std::vector<std::uint32_t>().swap(topLevel->presented);
}

}  // namespace platform::win
