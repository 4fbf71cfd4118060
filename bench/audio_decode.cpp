// Cost of decoding and mixing one second of a 24-channel XM with notes on every channel, through
// the audio layer's mixing path and through libopenmpt alone, both in blocks of one device buffer;
// and of loading a long module.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/audio/bass.h"
#include "platform/audio/library.h"
#include "platform/audio/testing.h"
#include "tests/support/audio_modules.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlockFrames = 512;
// Four patterns of 64 rows at 120 ms a row: every run plays the whole song once, so that both
// sides decode the same music.
constexpr int kSongSeconds = 31;

audio_test::Song BusySong() {
  audio_test::Song song;
  song.channels = 24;
  song.speed = 6;
  song.orders = {0, 1, 2, 3};
  for (int p = 0; p < 4; ++p) {
    audio_test::Pattern pattern(64, std::vector<audio_test::Cell>(song.channels));
    for (int row = 0; row < 64; ++row) {
      for (int channel = 0; channel < song.channels; ++channel) {
        audio_test::Cell& cell = pattern[row][channel];
        cell.note = static_cast<std::uint8_t>(25 + (row * 5 + channel * 3 + p * 7) % 60);
        cell.instrument = 1;
        cell.volume = static_cast<std::uint8_t>(0x10 + (row + channel) % 0x40);
      }
    }
    song.patterns.push_back(pattern);
  }
  return song;
}

std::vector<std::uint8_t> BusyXm() { return audio_test::WriteXm(BusySong()); }

// On a busy machine the fastest of several runs is the truest figure of the work itself.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void LibopenmptAlone(benchmark::State& state) {
  const std::vector<std::uint8_t> xm = BusyXm();
  const openmpt_module_initial_ctl ctls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
  openmpt_module* module = openmpt_module_create_from_memory2(xm.data(), xm.size(), openmpt_log_func_silent, nullptr,
                                                              nullptr, nullptr, nullptr, nullptr, ctls);
  if (module == nullptr) {
    state.SkipWithError("module not loaded");
    return;
  }
  openmpt_module_ctl_set_boolean(module, "render.resampler.emulate_amiga", 0);
  std::vector<float> block(2 * kBlockFrames);
  for (auto _ : state) {
    for (std::size_t done = 0; done < kRate;) {
      const std::size_t wanted = std::min(kBlockFrames, kRate - done);
      const std::size_t got = openmpt_module_read_interleaved_float_stereo(module, kRate, wanted, block.data());
      if (got == 0) openmpt_module_set_position_order_row(module, 0, 0);
      done += got;
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  openmpt_module_destroy(module);
}
BENCHMARK(LibopenmptAlone)->Unit(benchmark::kMillisecond)->Iterations(kSongSeconds)->ComputeStatistics("min", Fastest);

std::atomic<bool> g_ended{false};

void NoteEnd(HSYNC, DWORD, DWORD, DWORD) { g_ended = true; }

void ThroughTheLayer(benchmark::State& state) {
  const std::vector<std::uint8_t> xm = BusyXm();
  platform::audio::UseOnDemandOutput();
  if (!BASS_Init(-1, kRate, 0, nullptr)) {
    state.SkipWithError("library not opened");
    return;
  }
  const HMUSIC music = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), 17);
  BASS_ChannelSetSync(music, BASS_SYNC_END, 0, NoteEnd, 0);
  BASS_MusicPlay(music);
  std::vector<float> first = platform::audio::RenderOnDemand(kBlockFrames);
  if (std::none_of(first.begin(), first.end(), [](float sample) { return sample != 0.0f; })) {
    state.SkipWithError("the layer gave silence");
    BASS_Free();
    return;
  }
  BASS_MusicPlayEx(music, 0, 17, TRUE);
  // The mixer's Render is what the device's audio thread runs for each buffer.
  platform::audio::Mixer& mixer = platform::audio::TheMixer();
  std::vector<float> block(2 * kBlockFrames);
  for (auto _ : state) {
    for (std::size_t done = 0; done < kRate;) {
      const std::size_t frames = std::min(kBlockFrames, kRate - done);
      mixer.Render(block.data(), frames);
      if (g_ended.exchange(false)) BASS_MusicPlayEx(music, 0, 17, TRUE);
      done += frames;
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRate);
  BASS_Free();
}
BENCHMARK(ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(kSongSeconds)->ComputeStatistics("min", Fastest);

// Loading a module as a track change does, and the first seek by time on it, which measures where
// each order starts: the busy song's patterns played through 60 orders, more than the longest
// embedded module's 57.
std::vector<std::uint8_t> SixtyOrders() {
  audio_test::Song song = BusySong();
  song.orders.clear();
  for (int i = 0; i < 60; ++i) song.orders.push_back(static_cast<std::uint8_t>(i % 4));
  return audio_test::WriteXm(song);
}

void LoadSixtyOrders(benchmark::State& state) {
  const std::vector<std::uint8_t> xm = SixtyOrders();
  platform::audio::UseOnDemandOutput();
  if (!BASS_Init(-1, kRate, 0, nullptr)) {
    state.SkipWithError("library not opened");
    return;
  }
  const bool seek = state.range(0) != 0;
  for (auto _ : state) {
    const HMUSIC music = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), 17);
    if (seek) benchmark::DoNotOptimize(BASS_MusicGetOrderPosition(music, 59));
    BASS_MusicFree(music);
  }
  BASS_Free();
}
BENCHMARK(LoadSixtyOrders)
    ->ArgName("first_seek")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
