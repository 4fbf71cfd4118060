// Plays a fixture module of about 1.3 s through the default output device and reports what the
// library saw. With --no-device it only checks that BASS_Init refuses when no device opens.
// Exit status: 0 when everything behaved, 1 otherwise.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/audio/bass.h"
#include "tests/support/audio_modules.h"

namespace {

std::atomic<int> g_ends{0};
std::atomic<std::int64_t> g_end_ms{0};
std::atomic<bool> g_closed_from_audio_thread{false};
std::atomic<bool> g_ended_on_main_thread{false};
std::thread::id g_main_thread;
std::chrono::steady_clock::time_point g_start;

void OnEnd(HSYNC, DWORD, DWORD, DWORD) {
  // Closing the device from its own thread would wait for itself: it must be refused.
  if (BASS_Free()) g_closed_from_audio_thread = true;
  if (std::this_thread::get_id() == g_main_thread) g_ended_on_main_thread = true;
  g_end_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
  ++g_ends;
}

int Fail(const char* what) {
  std::fprintf(stderr, "audio_probe: %s\n", what);
  BASS_Free();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool expect_no_device = argc > 1 && std::strcmp(argv[1], "--no-device") == 0;
  const BOOL opened = BASS_Init(-1, 44100, 0, nullptr);
  if (expect_no_device) return opened ? Fail("BASS_Init succeeded without a device") : 0;
  if (!opened) return Fail("BASS_Init failed");

  audio_test::Song song = audio_test::ShortSong();
  song.orders = {0, 1, 0, 1, 0, 1, 0, 1};
  const std::vector<std::uint8_t> xm = audio_test::WriteXm(song);
  const HMUSIC music = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), 17);
  if (music == 0) return Fail("BASS_MusicLoad failed");
  if (BASS_ChannelSetSync(music, 0x80000002, 0, OnEnd, 0) == 0) return Fail("BASS_ChannelSetSync failed");
  g_main_thread = std::this_thread::get_id();
  g_start = std::chrono::steady_clock::now();
  if (!BASS_MusicPlay(music)) return Fail("BASS_MusicPlay failed");

  // The disk driver writes each buffer as soon as it is rendered, so the file's size is how far the
  // decoder has got. Measured here, the position trails it by about 3900 frames on average with the
  // correction for the output's two buffers and by about 2100 without it (more on a busy machine).
  const char* disk_file = std::getenv("SDL_DISKAUDIOFILE");
  double lag_sum = 0;
  int lag_samples = 0;
  DWORD middle = 0;
  for (int ms = 0; ms < 1000; ms += 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const DWORD position = BASS_ChannelGetPosition(music);
    if (ms == 600) middle = position;
    std::error_code error;
    const auto written = disk_file ? std::filesystem::file_size(disk_file, error) : 0;
    if (disk_file == nullptr || error) continue;
    const double heard_row_start = ((position & 0xFFFF) * 4.0 + (position >> 16)) * audio_test::kShortSongRowFrames;
    lag_sum += static_cast<double>(written) / (2 * sizeof(float)) - heard_row_start;
    ++lag_samples;
  }
  // Half-way through the song the ear must be in order 3 or 4 (each order lasts 160 ms).
  std::printf("position after 600 ms: order %u, row %u\n", middle & 0xFFFF, middle >> 16);
  if ((middle & 0xFFFF) < 3 || (middle & 0xFFFF) > 4) return Fail("the position does not follow the output");
  if (lag_samples > 0) {
    const double lag = lag_sum / lag_samples;
    std::printf("the position trails what was written by %.0f frames on average\n", lag);
    if (lag < 3000) return Fail("the position is not corrected for the output's buffering");
    if (lag > 9000) return Fail("the position trails the output by more than its buffering");
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (g_ends == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (g_ends != 1) return Fail("the end notification did not fire exactly once");
  if (g_closed_from_audio_thread) return Fail("BASS_Free succeeded on the output thread");
  if (g_ended_on_main_thread) return Fail("the end notification ran on the program's thread, not the output's");
  // The output is paced in real time, the disk driver a few percent fast: the end cannot be
  // heard long before the song's 1280 ms have played.
  std::printf("end notified after %lld ms\n", static_cast<long long>(g_end_ms.load()));
  if (g_end_ms < 1100) return Fail("the end notification came before the song was heard");
  BASS_Free();
  BASS_Free();
  std::printf("played to the end\n");
  return 0;
}
