// One full paint of a skinned dialog of the player's size: the 272 × 187 main image stretched over
// the client area, eight owner-drawn buttons repainting on top of it, and the frame presented; at
// device scale 1 and 2.
#include <benchmark/benchmark.h>

#include "bench/player_sized_dialog.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"

namespace {

void PaintAt(benchmark::State& state, int scale) {
  platform::InstallMemoryBackend();
  SetDeviceScale(scale);
  bench::PlayerSizedDialog dialog;
  if (!dialog.Open(state)) return;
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

void BM_FullDialogPaint(benchmark::State& state) { PaintAt(state, 1); }
void BM_FullDialogPaintScale2(benchmark::State& state) { PaintAt(state, 2); }
BENCHMARK(BM_FullDialogPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDialogPaintScale2)->Unit(benchmark::kMicrosecond);

}  // namespace
