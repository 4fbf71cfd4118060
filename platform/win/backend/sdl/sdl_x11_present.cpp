#include "platform/win/backend/sdl/sdl_x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <bit>

namespace platform::win {
namespace {

constexpr int kHostByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
constexpr unsigned long kRed = 0xff0000;
constexpr unsigned long kGreen = 0xff00;
constexpr unsigned long kBlue = 0xff;

// Whether the server stores pixels of `depth` in 32-bit units, as our buffer holds them.
bool ThirtyTwoBitsPerPixel(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
  }
  if (formats != nullptr) XFree(formats);
  return found;
}

}  // namespace

bool X11Present::Bind(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return false;
  }
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
  const Visual* visual = attributes.visual;
  // SDL prefers a DirectColor visual where the server has one, with a colormap of its own; its
  // framebuffer sends such a window the very pixel values we do. Depth 32 would take our unused
  // fourth byte for alpha, which SDL's conversion makes opaque.
  const bool colourVisual = visual != nullptr && (visual->c_class == TrueColor || visual->c_class == DirectColor);
  if (!colourVisual || visual->red_mask != kRed || visual->green_mask != kGreen || visual->blue_mask != kBlue ||
      attributes.depth != 24 || ImageByteOrder(display) != kHostByteOrder ||
      !ThirtyTwoBitsPerPixel(display, attributes.depth)) {
    return false;
  }
  GC gc = XCreateGC(display, info.info.x11.window, 0, nullptr);
  if (gc == nullptr) return false;
  display_ = display;
  window_ = info.info.x11.window;
  gc_ = gc;
  depth_ = attributes.depth;
  return true;
}

void X11Present::Release() {
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  *this = X11Present();
}

void X11Present::Put(const std::uint32_t* pixels, int width, int height, int stridePixels, const SDL_Rect* rects,
                     int count) const {
  XImage image{};
  image.width = width;
  image.height = height;
  image.format = ZPixmap;
  // XPutImage only reads the pixels.
  image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
  image.byte_order = kHostByteOrder;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = kHostByteOrder;
  image.bitmap_pad = 32;
  image.depth = depth_;
  image.bytes_per_line = stridePixels * 4;
  image.bits_per_pixel = 32;
  image.red_mask = kRed;
  image.green_mask = kGreen;
  image.blue_mask = kBlue;
  if (XInitImage(&image) == 0) return;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XPutImage(display_, window_, gc_, &image, r.x, r.y, r.x, r.y, r.w, r.h);
  }
}

}  // namespace platform::win
