// Arbitrary bytes as a module: whatever loads is played for a moment (eight device-sized pulls, a
// tenth of a second) through the on-demand output, with a jump to its middle order half way and an
// end notification armed on the way, and then freed. Every pull must come back whole, the position
// heard must lie inside the song, and the one-time notification must not come twice.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/bass.h"
#include "platform/audio/testing.h"

namespace {

constexpr DWORD kRate = 44100;
constexpr DWORD kPlayerFlags = BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD;
constexpr std::size_t kPullFrames = 512;
constexpr std::size_t kPulls = 8;

int ends_heard = 0;

// Runs on the pulling thread, inside RenderOnDemand.
void CountEnd(HSYNC, DWORD, DWORD, DWORD) { ++ends_heard; }

void Pull() {
  if (platform::audio::RenderOnDemand(kPullFrames).size() != 2 * kPullFrames) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!platform::audio::UseOnDemandOutput() || !BASS_Init(-1, kRate, 0, nullptr)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HMUSIC music = BASS_MusicLoad(TRUE, data, 0, static_cast<DWORD>(size), kPlayerFlags);
  if (music == 0) return 0;
  ends_heard = 0;
  if (BASS_ChannelSetSync(music, BASS_SYNC_END | BASS_SYNC_ONETIME, 0, CountEnd, 0) == 0) std::abort();
  if (!BASS_MusicPlay(music)) std::abort();
  const DWORD orders = BASS_MusicGetLength(music);
  for (std::size_t pull = 0; pull < kPulls; ++pull) {
    if (pull == kPulls / 2) BASS_MusicPlayEx(music, orders / 2, -1, TRUE);
    Pull();
    if (LOWORD(BASS_ChannelGetPosition(music)) >= orders) std::abort();
  }
  if (ends_heard > 1 || !BASS_MusicFree(music)) std::abort();
  return 0;
}
