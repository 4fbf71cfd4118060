// With a device the ear is behind the decoder by the output's latency: the position and the end
// notification follow the ear.
#include "platform/audio/mixer.h"
#include "tests/unit/audio/on_demand_fixture.h"
#include "tests/unit/audio/sync_recorder.h"

namespace audio_test {
namespace {

constexpr std::size_t kLatency = 1024;
constexpr std::size_t kRowFrames = kShortSongRowFrames;
constexpr std::size_t kSongFrames = kShortSongRows * kRowFrames;

// Drives the mixer directly so that a latency can be set. The ear is then kLatency frames behind
// what has been rendered.
class HeardPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sync records are global, so counts from earlier tests must go first.
    ResetSyncRecords();
    ASSERT_TRUE(mixer_.Open(kRate));
    mixer_.SetLatency(kLatency);
    music_ = mixer_.Load(xm_.data(), xm_.size(), kPlayerFlags);
    ASSERT_NE(music_, 0u);
    ASSERT_NE(mixer_.SetSync(music_, BASS_SYNC_ONETIME | BASS_SYNC_END, RecordSync, 0), 0u);
    ASSERT_TRUE(mixer_.Play(music_));
  }
  void TearDown() override { mixer_.Close(); }

  void Render(std::size_t frames) {
    std::vector<float> samples(2 * frames);
    mixer_.Render(samples.data(), frames);
  }

  std::vector<std::uint8_t> xm_ = ShortXm();
  platform::audio::Mixer mixer_;
  HMUSIC music_ = 0;
};

TEST_F(HeardPositionTest, PositionIsTheRowAtTheEarNotAtTheDecoder) {
  // The decoder is 300 frames into row 1, but the ear is 1024 frames behind and still in row 0.
  // The next 1024 frames bring the ear to those 300 frames.
  Render(kRowFrames + 300);
  EXPECT_EQ(mixer_.Position(music_), Position(0, 0));
  Render(kLatency);
  EXPECT_EQ(mixer_.Position(music_), Position(0, 1));
  Render(2 * kRowFrames);
  EXPECT_EQ(mixer_.Position(music_), Position(0, 3));
}

TEST_F(HeardPositionTest, EndFiresOnceWhenTheLastFrameHasBeenHeard) {
  // The decoder is past the end while the ear is 1024 - 256 = 768 frames short of it, in the last
  // row.
  Render(kSongFrames + 256);
  EXPECT_EQ(g_sync_records[0].calls, 0) << "fired when the decoder ended, ahead of the ear";
  EXPECT_EQ(mixer_.Position(music_), Position(1, 3));
  Render(kLatency);
  EXPECT_EQ(g_sync_records[0].calls, 1);
  Render(kLatency);
  EXPECT_EQ(g_sync_records[0].calls, 1);
}

TEST_F(HeardPositionTest, StoppingOrFreeingBeforeTheEndIsHeardCancelsTheNotification) {
  const std::vector<std::uint8_t> xm = ShortXm();
  const HMUSIC other = mixer_.Load(xm.data(), xm.size(), kPlayerFlags);
  // This sync reports to record 1, so each module's notification is counted apart.
  ASSERT_NE(mixer_.SetSync(other, BASS_SYNC_END, RecordSync, 1), 0u);
  ASSERT_TRUE(mixer_.Play(other));
  Render(kSongFrames + 256);
  // Both modules have been decoded to the end but not heard to it. Freeing cancels one
  // notification and stopping the other.
  ASSERT_TRUE(mixer_.Free(music_));
  ASSERT_TRUE(mixer_.Stop());
  Render(4 * kLatency);
  EXPECT_EQ(g_sync_records[0].calls, 0);
  EXPECT_EQ(g_sync_records[1].calls, 0);
}

TEST_F(HeardPositionTest, PausedOutputStillDrainsSoTheEndIsHeard) {
  Render(kSongFrames + 256);
  ASSERT_TRUE(mixer_.Pause());
  // The 768 frames still on their way to the ear fit into these 1024, so the end is reached
  // despite the pause.
  Render(kLatency);
  EXPECT_EQ(g_sync_records[0].calls, 1);
}

}  // namespace
}  // namespace audio_test
