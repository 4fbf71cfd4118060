// The output volume: 100 passes libopenmpt's sound through unchanged, lower values scale it.
#include <libopenmpt/libopenmpt.h>

#include "tests/unit/audio/on_demand_fixture.h"

namespace audio_test {
namespace {

constexpr std::size_t kFrames = 3 * kShortSongRowFrames;

// The fixture module as libopenmpt renders it on its own, with the settings the player's flags
// ask for.
std::vector<float> DecodeDirectly(const std::vector<std::uint8_t>& bytes) {
  openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent,
                                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(module, nullptr);
  if (module == nullptr) return {};
  // The Amiga resampler would colour the MOD fixture's sound and make it differ from the player's.
  openmpt_module_ctl_set_boolean(module, "render.resampler.emulate_amiga", 0);
  std::vector<float> samples(2 * kFrames);
  std::size_t done = 0;
  // One read may return fewer frames than asked for, so reading goes on until the count is
  // reached; 0 means the module has ended. The buffer offset is doubled because each frame holds a
  // left and a right sample.
  while (done < kFrames) {
    const std::size_t got =
        openmpt_module_read_interleaved_float_stereo(module, kRate, kFrames - done, samples.data() + 2 * done);
    if (got == 0) break;
    done += got;
  }
  openmpt_module_destroy(module);
  // A short render is reported here; the samples it did not fill stay 0.
  EXPECT_EQ(done, kFrames);
  return samples;
}

class VolumeTest : public OnDemandTest {
 protected:
  // The volume is set before the module plays, so the rendering starts at that level instead of
  // gliding to it. The module is freed afterwards so that it does not mix into the next rendering,
  // but the volume stays in force.
  std::vector<float> PlayAtVolume(const std::vector<std::uint8_t>& bytes, DWORD volume) {
    EXPECT_TRUE(BASS_SetVolume(volume));
    const HMUSIC music = Load(bytes);
    EXPECT_TRUE(BASS_MusicPlay(music));
    std::vector<float> samples = Pull(kFrames);
    BASS_MusicFree(music);
    return samples;
  }
};

TEST_F(VolumeTest, FullVolumeIsLibopenmptsOwnSound) {
  for (const auto& bytes : {ShortXm(), ShortMod()}) {
    const std::vector<float> direct = DecodeDirectly(bytes);
    // Two silent renderings would also match, so the reference has to hold sound first.
    ASSERT_TRUE(AnyNonZero(direct));
    ExpectSameSound(PlayAtVolume(bytes, 100), direct);
  }
}

TEST_F(VolumeTest, VolumeScalesLinearly) {
  const std::vector<float> full = PlayAtVolume(ShortXm(), 100);
  for (DWORD volume : {0u, 25u, 50u}) {
    std::vector<float> expected = full;
    // At volume 25 each sample is a quarter of its full value; at 0 the expected sound is pure
    // silence.
    for (float& sample : expected) sample *= static_cast<float>(volume) / 100.0f;
    ExpectSameSound(PlayAtVolume(ShortXm(), volume), expected);
  }
}

TEST_F(VolumeTest, VolumeAbove100IsRefusedAndKeepsTheOldOne) {
  // Leaves the volume at 50. The module loaded below sets none of its own, so it matches this
  // rendering if the refused 101 changed nothing.
  const std::vector<float> half = PlayAtVolume(ShortXm(), 50);
  EXPECT_FALSE(BASS_SetVolume(101));
  const HMUSIC music = Load(ShortXm());
  ASSERT_TRUE(BASS_MusicPlay(music));
  ExpectSameSound(Pull(kFrames), half);
}

// A change while the music sounds glides instead of stepping; 0 is silence once it has landed.
TEST_F(VolumeTest, AChangeWhilePlayingGlidesToSilence) {
  EXPECT_TRUE(BASS_SetVolume(100));
  const HMUSIC music = Load(ShortXm());
  ASSERT_TRUE(BASS_MusicPlay(music));
  const std::vector<float> before = Pull(kShortSongRowFrames);
  ASSERT_TRUE(AnyNonZero(before));
  EXPECT_TRUE(BASS_SetVolume(0));
  // 441 frames, or 10 ms, in which the glide has to land; what is pulled after them must be
  // silent.
  const std::vector<float> glide = Pull(kRate / 100);
  const std::vector<float> after = Pull(kShortSongRowFrames);
  BASS_MusicFree(music);
  // Eight samples are the first four stereo frames after the change, where a gliding volume is
  // still above 0.
  EXPECT_TRUE(AnyNonZero({glide.begin(), glide.begin() + 8})) << "the volume stepped to 0";
  EXPECT_FALSE(AnyNonZero(after));
}

}  // namespace
}  // namespace audio_test
