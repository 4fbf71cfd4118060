// The window outline path on arbitrary bytes: the bytes as a mask picture file, the region built from
// it with the skin's key, and that region set as the region of a shaped window on the memory back end
// over a rectangular one. The desktop must never be handed more rectangles than the window system
// allows; a region that is set must be exactly the mask's non-white pixels, and the shape the
// desktop got must be that region; a refused one must leave the window as it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/bitmaps.h"
#include "gfx/region_from_bitmap.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/window/window_internal.h"

namespace {

constexpr DWORD kWhiteKey = 0x00FFFFFF;
constexpr DWORD kSkinTolerance = 0x00101010;
// Larger masks cost what their decoding costs, which the picture target covers.
constexpr LONG kMaxMaskPixels = 2048 * 2048;
const RECT kPrevious{0, 0, 3, 2};

const std::string& MaskPath() {
  static const std::string path = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "region_fuzz_XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    return folder + "/mask";
  }();
  return path;
}

bool WriteMask(const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(MaskPath().c_str(), "wb");
  if (!file) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// The mask's pixels as the skin's key sees them, top row first: true where the window is.
std::vector<bool> Inside(HBITMAP mask, LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, mask, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (rows != height) std::abort();
  // Only pure white is cut away: the key's bounds clamp at 255.
  std::vector<bool> inside(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) inside[i] = (pixels[i] & 0x00FFFFFF) != 0x00FFFFFF;
  return inside;
}

// The pixels the rectangles cover, which must lie inside the mask and not overlap.
std::vector<bool> Covered(const std::vector<RECT>& rects, LONG width, LONG height) {
  std::vector<bool> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (const RECT& rect : rects) {
    if (rect.left < 0 || rect.top < 0 || rect.right > width || rect.bottom > height || rect.left >= rect.right ||
        rect.top >= rect.bottom) {
      std::abort();
    }
    for (LONG y = rect.top; y < rect.bottom; ++y) {
      for (LONG x = rect.left; x < rect.right; ++x) {
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        if (covered[at]) std::abort();
        covered[at] = true;
      }
    }
  }
  return covered;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!EqualRect(&a[i], &b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!WriteMask(data, size)) std::abort();
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  CBitmap mask;
  SIZE extent{};
  LoadPictureFile(MaskPath().c_str(), mask, extent);
  if (!mask.GetSafeHandle() || extent.cx * extent.cy > kMaxMaskPixels) return 0;

  HRGN region = CreateRegionFromBitmap(mask, kWhiteKey, kSkinTolerance);
  HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, extent.cx, extent.cy, nullptr, nullptr,
                               nullptr, nullptr);
  if (!window || !SetWindowRgn(window, CreateRectRgnIndirect(&kPrevious), FALSE)) std::abort();
  const platform::MemoryBackend::Window* native = backend.NativeWindow(window->native);
  const std::vector<RECT> previous = native->shape.value();
  if (region) {
    const std::vector<RECT> rects = platform::win::RegionRects(region);
    const std::vector<bool> inside = Inside(mask, extent.cx, extent.cy);
    if (Covered(rects, extent.cx, extent.cy) != inside) std::abort();
    if (SetWindowRgn(window, region, TRUE)) {
      if (!SameRects(native->shape.value(), rects)) std::abort();
    } else {
      if (!SameRects(native->shape.value(), previous) || !SameRects(platform::win::RegionRects(region), rects)) {
        std::abort();
      }
      DeleteObject(region);
    }
    if (native->shape->size() > platform::win::kMaxWindowRegionRects) std::abort();
  }
  DestroyWindow(window);
  return 0;
}
