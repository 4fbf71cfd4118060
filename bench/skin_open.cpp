// Opening a crowded skin on the memory back end: the dialog's window is made, the skin file with
// 1,000 or 10,000 buttons (each with its own tooltip; the loader reads 3,498 of the 10,000) is
// loaded, the window painted and presented, and everything destroyed again. Counted once open: the
// native windows, and the pixels the windows hold (back buffers, copies of what was presented, and
// the back end's own copies), which a desktop back end would hold as window surfaces.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/window/window_internal.h"
#include "skin/skin_dialog.h"

namespace {

// A captionless popup dialog with no items, as a template in memory.
// clang-format off
alignas(4) constexpr WORD kTemplate[] = {
    LOWORD(WS_POPUP | WS_VISIBLE), HIWORD(WS_POPUP | WS_VISIBLE), 0, 0,  // style, extended style
    0, 0, 0, 100, 60,                                                    // items, x, y, cx, cy
    0, 0, 0,                                                             // no menu, class or title
};
// clang-format on

double PixelMegabytes(const platform::MemoryBackend& backend) {
  std::size_t pixels = 0;
  for (HWND top : platform::win::Ui().desktop.children) {
    pixels += (top->buffer != nullptr ? top->buffer->pixels.size() : 0) + top->presented.size();
  }
  for (platform::NativeId id : backend.NativeWindows()) pixels += backend.NativeWindow(id)->presented.size();
  return static_cast<double>(pixels * sizeof(std::uint32_t)) / (1 << 20);
}

void BM_OpenCrowdedSkin(benchmark::State& state) {
  const std::string path = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                            ("tests/inputs/skins/buttons/buttons_" + std::to_string(state.range(0)) + ".ini"))
                               .string();
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("the skin file is missing");
    return;
  }
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  int buttons = 0;
  std::size_t natives = 0;
  double megabytes = 0;
  for (auto _ : state) {
    SkinDialog dialog(0, nullptr);
    if (!dialog.CreateIndirect(kTemplate)) {
      state.SkipWithError("the dialog could not be created");
      return;
    }
    dialog.m_skinFile = path.c_str();
    dialog.LoadSkin();
    platform::PumpPending();
    buttons = static_cast<int>(dialog.m_buttons.GetSize());
    natives = backend.NativeWindows().size();
    megabytes = PixelMegabytes(backend);
    dialog.DestroyWindow();
  }
  state.counters["buttons"] = buttons;
  state.counters["native_windows"] = static_cast<double>(natives);
  state.counters["pixel_MB"] = megabytes;
}
BENCHMARK(BM_OpenCrowdedSkin)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
