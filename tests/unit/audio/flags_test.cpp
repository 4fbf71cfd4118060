// The module flags reach libopenmpt: ramping changes how notes start, FastTracker 2 handling
// changes how a MOD is resampled and leaves an XM alone.
#include "tests/unit/audio/on_demand_fixture.h"

namespace audio_test {
namespace {

class FlagsTest : public OnDemandTest {
 protected:
  // Loads the module afresh for each call, so two results from the same bytes can differ only
  // through the flags. It is freed before returning, which keeps it out of the next call's sound.
  std::vector<float> Play(const std::vector<std::uint8_t>& bytes, DWORD flags) {
    const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), flags);
    EXPECT_TRUE(BASS_MusicPlay(music));
    std::vector<float> samples = Pull(2 * kShortSongRowFrames);
    BASS_MusicFree(music);
    return samples;
  }
};

TEST_F(FlagsTest, EachFlagChangesTheSoundWhereItApplies) {
  // In each case flags and other_flags differ by exactly one flag, so a difference in sound
  // belongs to that flag.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    DWORD flags;
    DWORD other_flags;
    bool differs;
  } cases[] = {
      {"ramping on an XM", ShortXm(), BASS_MUSIC_RAMP, 0, true},
      {"ramping on a MOD", ShortMod(), BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD, BASS_MUSIC_FT2MOD, true},
      {"FastTracker 2 rules on a MOD", ShortMod(), BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD, BASS_MUSIC_RAMP, true},
      {"FastTracker 2 rules on an XM", ShortXm(), BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD, BASS_MUSIC_RAMP, false},
  };
  for (const auto& c : cases) {
    const std::vector<float> one = Play(c.bytes, c.flags);
    const std::vector<float> other = Play(c.bytes, c.other_flags);
    // Two silent results would be equal and would let the last case pass for nothing.
    ASSERT_TRUE(AnyNonZero(one)) << c.what;
    EXPECT_EQ(one != other, c.differs) << c.what;
  }
}

TEST_F(FlagsTest, PlayingAtAPositionReplacesTheFlagsUnlessMinusOne) {
  const std::vector<std::uint8_t> xm = ShortXm();
  const std::vector<float> ramped = Play(xm, BASS_MUSIC_RAMP);
  const std::vector<float> unramped = Play(xm, 0);
  const HMUSIC music = Load(xm);
  // Flags of 0 replace the ones given at loading, so the sound must match the unramped reference.
  ASSERT_TRUE(BASS_MusicPlayEx(music, Position(0, 0), 0, TRUE));
  ExpectSameSound(Pull(2 * kShortSongRowFrames), unramped);
  ASSERT_TRUE(BASS_MusicPlayEx(music, Position(0, 0), BASS_MUSIC_RAMP, TRUE));
  // Nothing is pulled between these two calls. The second restarts the song, and its -1 must keep
  // the ramping set by the first.
  ASSERT_TRUE(BASS_MusicPlayEx(music, Position(0, 0), -1, TRUE));
  ExpectSameSound(Pull(2 * kShortSongRowFrames), ramped);
}

}  // namespace
}  // namespace audio_test
