// What waking alone costs on this machine: a thread that sleeps to a fixed period and does nothing
// else, at the player's periods: its 20 ms position timer (the window's thread), one request of
// 4096 frames at 44100 Hz (the audio thread on PulseAudio) and the 100 ms step of a marquee (the
// window's thread while paused). The first two together are a floor under the player's CPU while
// playing, the third under its CPU while paused, that no work of its own can go below.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// One iteration is one second of sleeping to `periodUs`, so the CPU time per iteration is the
// cost per second.
void WakeEvery(benchmark::State& state) {
  const auto period = std::chrono::microseconds(state.range(0));
  const auto wakes = static_cast<int>(std::chrono::seconds(1) / period);
  auto due = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int i = 0; i < wakes; ++i) {
      due += period;
      std::this_thread::sleep_until(due);
    }
  }
}
BENCHMARK(WakeEvery)
    ->Arg(20'000)
    ->Arg(1'000'000LL * 4096 / 44100)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
