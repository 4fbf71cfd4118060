// The player's 20 ms position tick while track 0 plays: the heard position read, the position
// text and bar updated, the labels and bar repainted and the frame presented. Between ticks, 20 ms
// of audio is rendered on demand, untimed, so that every tick sees the music move on. At device
// scale 1 and 2, counting the device pixels presented per tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/player_dialog.h"
#include "app/resources/resource.h"
#include "bench/presents.h"
#include "platform/audio/testing.h"
#include "platform/mfc/temporary.h"
#include "platform/win/backend/memory/memory_backend.h"

namespace {

constexpr std::size_t kFramesPerTick = 44100 * 20 / 1000;

// The player writes its window's place into $XDG_STATE_HOME at exit; a benchmark leaves the user's alone.
class PrivateStateHome {
 public:
  PrivateStateHome() {
    std::string folder = (std::filesystem::temp_directory_path() / "bench-state-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return;
    folder_ = folder;
    setenv("XDG_STATE_HOME", folder_.c_str(), 1);
  }
  ~PrivateStateHome() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool Ready() const { return !folder_.empty(); }

 private:
  std::string folder_;
};

void TickAt(benchmark::State& state, int scale) {
  const PrivateStateHome stateHome;
  if (!stateHome.Ready()) {
    state.SkipWithError("no private state folder");
    return;
  }
  const platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  SetDeviceScale(scale);
  if (!platform::audio::UseOnDemandOutput()) {
    state.SkipWithError("the audio library is already open");
    return;
  }
  {
    PlayerDialog player;
    if (!player.Create(IDD_QUASEL_DIALOG)) {
      state.SkipWithError("the player could not be created");
      BASS_Free();
      return;
    }
    platform::PumpPending();
    const DWORD start = BASS_ChannelGetPosition(player.m_music);
    platform::audio::RenderOnDemand(10 * kFramesPerTick);
    if (player.m_state != Playing || BASS_ChannelGetPosition(player.m_music) == start) {
      state.SkipWithError("the player does not play");
      player.DestroyWindow();
      BASS_Free();
      return;
    }
    const std::size_t presentsBefore = bench::Presents(backend);
    const double pixelsBefore = bench::PresentedPixels(backend);
    for (auto _ : state) {
      state.PauseTiming();
      platform::audio::RenderOnDemand(kFramesPerTick);
      platform::PumpPending();  // a module's end, if it came, is handled here
      mfc::DeleteTemporaries(-1);
      state.ResumeTiming();
      // Sent rather than timed by the clock, which stands still here, so the labels' own scroll
      // timers never come due in the measured part.
      player.SendMessage(WM_TIMER, PlayerDialog::kPositionTimer, 0);
      platform::PumpPending();
      mfc::DeleteTemporaries(-1);  // as the program's idle time does after each burst
    }
    const double presents = static_cast<double>(bench::Presents(backend) - presentsBefore);
    state.counters["presents"] = benchmark::Counter(presents, benchmark::Counter::kAvgIterations);
    state.counters["presented_pixels"] =
        benchmark::Counter(bench::PresentedPixels(backend) - pixelsBefore, benchmark::Counter::kAvgIterations);
    if (player.m_state != Playing) state.SkipWithError("the player stopped playing");
    if (presents == 0) state.SkipWithError("no tick presented anything");
    player.DestroyWindow();
  }
  BASS_Free();
}

void BM_PlayerTimerTick(benchmark::State& state) { TickAt(state, 1); }
void BM_PlayerTimerTickScale2(benchmark::State& state) { TickAt(state, 2); }
BENCHMARK(BM_PlayerTimerTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerTimerTickScale2)->Unit(benchmark::kMicrosecond);

}  // namespace
