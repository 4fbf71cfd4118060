// What the mixer tells an output that holds frames ahead of the ear: when to hold them (a pause),
// when they may no longer be heard (a stop, a start from silence, a jump), and that nothing is
// rendered for it while paused, since silence queued then would be heard first on resuming.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/mixer.h"
#include "tests/support/audio_modules.h"

namespace platform::audio {
namespace {

class OutputStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mixer_.Open(44100));
    mixer_.SetStateListener([this] { ++changes_; });
    module_ = audio_test::ShortXm();
    first_ = mixer_.Load(module_.data(), module_.size(), 0);
    second_ = mixer_.Load(module_.data(), module_.size(), 0);
    ASSERT_NE(0u, first_);
    ASSERT_NE(0u, second_);
  }
  void TearDown() override {
    mixer_.SetStateListener(nullptr);
    mixer_.Close();
  }

  std::uint64_t Discards() const { return mixer_.State().discards; }

  Mixer mixer_;
  int changes_ = 0;
  std::vector<std::uint8_t> module_;
  HMUSIC first_ = 0;
  HMUSIC second_ = 0;
};

TEST_F(OutputStateTest, StartsFromSilenceStopsAndJumpsDiscardWhatIsQueuedButNotWhileAnotherModuleSounds) {
  const std::uint64_t before = Discards();
  ASSERT_TRUE(mixer_.Play(first_));
  EXPECT_EQ(before + 1, Discards()) << "a start from silence";
  ASSERT_TRUE(mixer_.Play(first_));
  EXPECT_EQ(before + 1, Discards()) << "playing what plays already";
  ASSERT_TRUE(mixer_.Play(second_));
  EXPECT_EQ(before + 1, Discards()) << "the first module sounds in the queue";
  ASSERT_TRUE(mixer_.PlayAt(second_, 1, -1, true));
  EXPECT_EQ(before + 1, Discards()) << "a jump while the first module sounds";
  ASSERT_TRUE(mixer_.Stop());
  EXPECT_EQ(before + 2, Discards()) << "a stop";
  EXPECT_FALSE(mixer_.State().running);
  ASSERT_TRUE(mixer_.PlayAt(first_, 1, -1, true));
  EXPECT_EQ(before + 3, Discards()) << "a jump with nothing else sounding";
  EXPECT_FALSE(mixer_.PlayAt(first_, 99, -1, true));
  EXPECT_EQ(before + 3, Discards()) << "a jump that fails changes nothing";
}

TEST_F(OutputStateTest, APauseHoldsTheQueueAndRendersNothingUntilTheStart) {
  ASSERT_TRUE(mixer_.Play(first_));
  std::vector<float> frames(2 * 512, 1.0f);
  ASSERT_TRUE(mixer_.RenderQueued(frames.data(), 512, 512));
  const int changesBefore = changes_;
  const std::uint64_t discards = Discards();
  ASSERT_TRUE(mixer_.Pause());
  EXPECT_GT(changes_, changesBefore);
  EXPECT_FALSE(mixer_.State().running);
  EXPECT_EQ(discards, Discards()) << "a pause keeps what is queued";
  const DWORD position = mixer_.Position(first_);
  std::fill(frames.begin(), frames.end(), 1.0f);
  EXPECT_FALSE(mixer_.RenderQueued(frames.data(), 512, 1024));
  EXPECT_EQ(1.0f, frames[0]) << "nothing written while paused";
  EXPECT_EQ(position, mixer_.Position(first_));
  ASSERT_TRUE(mixer_.Start());
  EXPECT_TRUE(mixer_.State().running);
  EXPECT_TRUE(mixer_.RenderQueued(frames.data(), 512, 1024));
}

}  // namespace
}  // namespace platform::audio
