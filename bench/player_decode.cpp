// What libopenmpt alone costs to render a module the way the player plays it (44100 Hz float
// stereo in blocks of one device buffer, recommended ramping, no Amiga resampler): the yardstick
// for the whole player's CPU use. The module is the file named by QUASEL_BENCH_MODULE.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlockFrames = 1024;

std::vector<char> ReadModule() {
  const char* path = std::getenv("QUASEL_BENCH_MODULE");
  if (path == nullptr) return {};
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One iteration is one second of audio, so the CPU time per iteration is the cost per second.
// Paced, each block waits for its moment as a sound card would make it wait: the decoder then
// starts every block with cold caches, as it does in a player.
void RenderModule(benchmark::State& state, bool paced) {
  const std::vector<char> data = ReadModule();
  openmpt_module* module =
      data.empty() ? nullptr
                   : openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent, nullptr,
                                                        openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (module == nullptr) {
    state.SkipWithError("set QUASEL_BENCH_MODULE to a module file");
    return;
  }
  openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, -1);
  openmpt_module_ctl_set_boolean(module, "render.resampler.emulate_amiga", 0);
  std::vector<float> block(2 * kBlockFrames);
  const auto blockTime = std::chrono::microseconds(1'000'000 * kBlockFrames / kRate);
  auto due = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (std::size_t done = 0; done < kRate;) {
      const std::size_t wanted = std::min<std::size_t>(kBlockFrames, kRate - done);
      const std::size_t got = openmpt_module_read_interleaved_float_stereo(module, kRate, wanted, block.data());
      // The player would move on to the next track; here the same one starts again.
      if (got == 0) openmpt_module_set_position_order_row(module, 0, 0);
      done += got;
      benchmark::DoNotOptimize(block.data());
      if (paced) {
        due += blockTime;
        std::this_thread::sleep_until(due);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  openmpt_module_destroy(module);
}
void RenderModuleAlone(benchmark::State& state) { RenderModule(state, false); }
void RenderModulePaced(benchmark::State& state) { RenderModule(state, true); }
BENCHMARK(RenderModuleAlone)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(RenderModulePaced)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
