// A skinned dialog of the player's size on the memory back end, with the player's main image
// loaded: what the painting benchmarks draw on.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>

#include "gfx/bitmaps.h"
#include "skin/skin_dialog.h"

namespace bench {

// A captionless popup dialog with no items, as a template in memory.
// clang-format off
alignas(4) inline constexpr WORD kPlayerSizedTemplate[] = {
    LOWORD(WS_POPUP | WS_VISIBLE), HIWORD(WS_POPUP | WS_VISIBLE), 0, 0,  // style, extended style
    0, 0, 0, 181, 152,                                                   // items, x, y, cx, cy
    0, 0, 0,                                                             // no menu, class or title
};
// clang-format on

class PlayerSizedDialog : public SkinDialog {
 public:
  PlayerSizedDialog() : SkinDialog(0, nullptr) {}

  // Creates the window at 272 x 187 and loads the main image; false (with the benchmark skipped)
  // when either fails.
  bool Open(benchmark::State& state) {
    if (!CreateIndirect(kPlayerSizedTemplate)) {
      state.SkipWithError("the dialog could not be created");
      return false;
    }
    MoveWindow(0, 0, 272, 187, TRUE);
    const std::filesystem::path main =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "app/resources/bitmaps/main.bmp";
    SIZE size{};
    LoadPictureFile(main.string().c_str(), m_mainImage, size);
    if (!m_mainImage.GetSafeHandle()) {
      state.SkipWithError("the main image could not be read");
      return false;
    }
    return true;
  }
};

}  // namespace bench
