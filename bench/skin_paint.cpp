// One full paint of a skinned dialog of the player's size: the 272 × 187 main image stretched over
// the client area, eight owner-drawn buttons repainting on top of it, and the frame presented.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gfx/bitmaps.h"
#include "platform/win/backend/memory_backend.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace {

// A captionless popup dialog with no items, as a template in memory.
// clang-format off
alignas(4) constexpr WORD kTemplate[] = {
    LOWORD(WS_POPUP | WS_VISIBLE), HIWORD(WS_POPUP | WS_VISIBLE), 0, 0,  // style, extended style
    0, 0, 0, 181, 152,                                                   // items, x, y, cx, cy
    0, 0, 0,                                                             // no menu, class or title
};
// clang-format on

class PlayerSizedDialog : public SkinDialog {
 public:
  PlayerSizedDialog() : SkinDialog(0, nullptr) {}
};

void BM_FullDialogPaint(benchmark::State& state) {
  platform::InstallMemoryBackend();
  const std::filesystem::path main =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "app/resources/bitmaps/main.bmp";
  PlayerSizedDialog dialog;
  if (!dialog.CreateIndirect(kTemplate)) {
    state.SkipWithError("the dialog could not be created");
    return;
  }
  dialog.MoveWindow(0, 0, 272, 187, TRUE);
  SIZE size{};
  LoadPictureFile(main.string().c_str(), dialog.m_mainImage, size);
  if (!dialog.m_mainImage.GetSafeHandle()) {
    state.SkipWithError("the main image could not be read");
    return;
  }
  for (int i = 0; i < 8; ++i) {
    auto* button = new SkinButton;
    button->m_index = i;
    button->CButton::Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10 + 30 * i, 150, 36 + 30 * i, 176}, &dialog,
                            1000 + i);
    dialog.m_buttons.Add(button);
  }
  platform::PumpPending();
  for (auto _ : state) {
    dialog.Invalidate(FALSE);
    platform::PumpPending();
  }
  dialog.DestroyWindow();
}
BENCHMARK(BM_FullDialogPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
