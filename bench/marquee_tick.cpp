// One marquee tick: a label made as the player makes its title line, with a text too long for it,
// scrolls one character, repaints over its background slice and the frame is presented; at device
// scale 1 and 2, counting the device pixels presented per tick (only the label's changes).
#include <benchmark/benchmark.h>

#include "bench/player_sized_dialog.h"
#include "bench/presents.h"
#include "platform/mfc/temporary.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"

namespace {

constexpr RECT kTitle{14, 29, 209, 43};
constexpr DWORD kScrollPeriodMs = 100;

void TickAt(benchmark::State& state, int scale) {
  const platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  SetDeviceScale(scale);
  bench::PlayerSizedDialog dialog;
  if (!dialog.Open(state)) return;
  auto* label = new SkinText;
  label->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kTitle, &dialog, 0);
  label->SetBackground(kTitle.left, kTitle.top, kTitle.right, kTitle.bottom, &dialog.m_mainImage);
  label->m_textColor = RGB(0xF1, 0xC3, 0x62);
  label->SetLabelText("Velvet Kazoo Jig, the long harbour mix with every verse kept in (1,234,567 bytes)");
  CFont font;
  font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  label->SetLabelFont(&font);
  dialog.m_texts.Add(label);
  platform::PumpPending();
  platform::AdvanceTime(kScrollPeriodMs);
  if (!label->m_scrolling || label->m_scrollOffset != 1) {
    state.SkipWithError("the label does not scroll");
    dialog.DestroyWindow();
    return;
  }
  const std::size_t presentsBefore = bench::Presents(backend);
  const double pixelsBefore = bench::PresentedPixels(backend);
  for (auto _ : state) {
    platform::AdvanceTime(kScrollPeriodMs);
    // What the program's idle time would do after each burst of messages.
    mfc::DeleteTemporaries(-1);
  }
  const double presents = static_cast<double>(bench::Presents(backend) - presentsBefore);
  state.counters["presents"] = benchmark::Counter(presents, benchmark::Counter::kAvgIterations);
  state.counters["presented_pixels"] =
      benchmark::Counter(bench::PresentedPixels(backend) - pixelsBefore, benchmark::Counter::kAvgIterations);
  if (presents == 0) state.SkipWithError("no tick presented anything");
  dialog.DestroyWindow();
}

void BM_MarqueeTick(benchmark::State& state) { TickAt(state, 1); }
void BM_MarqueeTickScale2(benchmark::State& state) { TickAt(state, 2); }
BENCHMARK(BM_MarqueeTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarqueeTickScale2)->Unit(benchmark::kMicrosecond);

}  // namespace
