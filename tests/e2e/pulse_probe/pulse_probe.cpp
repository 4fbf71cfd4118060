// Plays a fixture module that sounds on every frame, pauses it for half a second part-way through
// and plays it to its end, printing what the library reported: the position heard when the pause
// came, whether the position held still while paused, and when the end was notified after the
// start that resumed it. The caller records the server's output
// and compares it with these figures. Exit status: 0 when the library behaved, 1 otherwise.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "platform/audio/bass.h"
#include "tests/support/audio_modules.h"

namespace {

using namespace std::chrono_literals;

std::atomic<int> g_ends{0};
std::atomic<std::int64_t> g_endNs{0};

void OnEnd(HSYNC, DWORD, DWORD, DWORD) {
  g_endNs = std::chrono::steady_clock::now().time_since_epoch().count();
  ++g_ends;
}

int Fail(const char* what) {
  std::fprintf(stderr, "pulse_probe: %s\n", what);
  BASS_Free();
  return 1;
}

}  // namespace

int main() {
  if (!BASS_Init(-1, 44100, 0, nullptr)) return Fail("BASS_Init failed");
  audio_test::Song song = audio_test::ShortSong();
  song.orders = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  const std::vector<std::uint8_t> xm = audio_test::WriteXm(song);
  const HMUSIC music = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), BASS_MUSIC_RAMP);
  if (music == 0) return Fail("BASS_MusicLoad failed");
  if (BASS_ChannelSetSync(music, BASS_SYNC_ONETIME | BASS_SYNC_END, 0, OnEnd, 0) == 0) {
    return Fail("BASS_ChannelSetSync failed");
  }
  if (!BASS_MusicPlay(music)) return Fail("BASS_MusicPlay failed");

  std::this_thread::sleep_for(900ms);
  const DWORD heard = BASS_ChannelGetPosition(music);
  if (!BASS_Pause()) return Fail("BASS_Pause failed");
  std::this_thread::sleep_for(500ms);
  const DWORD held = BASS_ChannelGetPosition(music);
  const int rows = static_cast<int>((heard & 0xFFFF) * 4 + (heard >> 16));
  std::printf("paused at row %d, frame %d\n", rows, rows * audio_test::kShortSongRowFrames);
  if (held != heard) return Fail("the position moved while paused");
  if (!BASS_Start()) return Fail("BASS_Start failed");
  const auto resumed = std::chrono::steady_clock::now();

  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       g_ends == 0 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  if (g_ends != 1) return Fail("the end notification did not fire exactly once");
  const auto ended = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(g_endNs.load()));
  std::printf("end notified %lld ms after the start\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - resumed).count()));
  std::this_thread::sleep_for(200ms);
  BASS_Free();
  std::printf("song frames %d\n", static_cast<int>(song.orders.size()) * 4 * audio_test::kShortSongRowFrames);
  return 0;
}
