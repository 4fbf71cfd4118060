// The icon the desktop shows for a top-level window: every size of the icon groups it was given.
#include <algorithm>

#include "platform/win/kernel/resource_icon.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

NativeIcon ToNative(const HICON__& image) {
  NativeIcon icon;
  icon.width = image.width;
  icon.height = image.height;
  icon.argb.resize(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t alpha = i < image.alpha.size() ? image.alpha[i] : 255;
    icon.argb[i] = alpha << 24 | (image.pixels[i] & 0x00FFFFFF);
  }
  return icon;
}

// The images of both icons, one per size: the big icon's where both hold a size.
void AddImages(HICON source, std::vector<NativeIcon>& icons) {
  if (source == nullptr) return;
  auto add = [&](const HICON__& image) {
    bool known = std::any_of(icons.begin(), icons.end(), [&](const NativeIcon& icon) {
      return icon.width == image.width && icon.height == image.height;
    });
    if (!known && image.width > 0 && image.pixels.size() == static_cast<std::size_t>(image.width) * image.height) {
      icons.push_back(ToNative(image));
    }
  };
  add(*source);
  for (const HICON__& image : source->family) add(image);
}

}  // namespace

void ShowNativeIcon(HWND topLevel) {
  if (topLevel == nullptr || topLevel->native == 0) return;
  std::vector<NativeIcon> icons;
  AddImages(topLevel->bigIcon, icons);
  AddImages(topLevel->smallIcon, icons);
  std::sort(icons.begin(), icons.end(), [](const NativeIcon& a, const NativeIcon& b) { return a.width < b.width; });
  CurrentBackend().SetIcon(topLevel->native, icons);
}

}  // namespace platform::win
