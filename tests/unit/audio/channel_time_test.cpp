// A module's time through the on-demand output: its length and the start of each order, and the
// time being heard as it plays, pauses, stops and jumps.
#include "tests/unit/audio/on_demand_fixture.h"

namespace audio_test {
namespace {

// Two channels of 4-byte float samples.
constexpr QWORD kBytesPerFrame = 8;
constexpr QWORD kRowBytes = kShortSongRowFrames * kBytesPerFrame;

class ChannelTimeTest : public OnDemandTest {
 protected:
  void SetUp() override {
    OnDemandTest::SetUp();
    music_ = Load(ShortXm());
    ASSERT_NE(music_, 0u);
  }
  // The time at the ear in bytes, so it compares directly with frames pulled times kBytesPerFrame.
  QWORD Heard() const { return BASS_ChannelGetPosition(music_, BASS_POS_BYTE); }
  HMUSIC music_ = 0;
};

TEST_F(ChannelTimeTest, LengthAndOrderStartsAreTheSongsOwn) {
  EXPECT_EQ(BASS_ChannelGetLength(music_, BASS_POS_BYTE), kShortSongRows * kRowBytes);
  EXPECT_EQ(BASS_ChannelGetLength(music_, BASS_POS_MUSIC_ORDER), 2u);
  EXPECT_EQ(BASS_MusicGetOrderPosition(music_, 0), 0u);
  EXPECT_EQ(BASS_MusicGetOrderPosition(music_, 1), 4 * kRowBytes);
  // One past the last order gives the end of the song, the same value as its length.
  EXPECT_EQ(BASS_MusicGetOrderPosition(music_, 2), kShortSongRows * kRowBytes);
  EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(music_, kRowBytes), 0.04);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(music_, 0.04), kRowBytes);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(music_, -1.0), 0u);
}

TEST_F(ChannelTimeTest, HeardTimeRunsWithTheOutputAndHoldsWhileItDoesNot) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  EXPECT_EQ(Heard(), 0u);
  Pull(1000);
  EXPECT_EQ(Heard(), 1000 * kBytesPerFrame);
  ASSERT_TRUE(BASS_Pause());
  // Frames pulled during the pause do not count: 1000 before it and 500 after it make 1500.
  Pull(5000);
  EXPECT_EQ(Heard(), 1000 * kBytesPerFrame);
  ASSERT_TRUE(BASS_Start());
  Pull(500);
  EXPECT_EQ(Heard(), 1500 * kBytesPerFrame);
  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 0), -1, TRUE));
  Pull(100);
  // The time follows the place in the song, not the amount played: order 1 starts after four rows,
  // and 100 frames have run since.
  EXPECT_EQ(Heard(), 4 * kRowBytes + 100 * kBytesPerFrame);
  EXPECT_EQ(BASS_ChannelGetPosition(music_, BASS_POS_MUSIC_ORDER), Position(1, 0));
  // A whole song's length pulled from order 1 runs well past the end.
  Pull(kShortSongRows * kShortSongRowFrames);
  EXPECT_EQ(Heard(), kShortSongRows * kRowBytes) << "the end holds the time there";
}

TEST_F(ChannelTimeTest, BadHandlesAndModesGiveZero) {
  // The neighbouring number was never handed out as a handle. The mode 7 below fails on a good
  // handle instead.
  EXPECT_EQ(BASS_ChannelGetLength(music_ + 1, BASS_POS_BYTE), 0u);
  EXPECT_EQ(BASS_ChannelGetPosition(music_ + 1, BASS_POS_BYTE), 0u);
  EXPECT_EQ(BASS_ChannelGetLength(music_, 7), 0u);
  EXPECT_EQ(BASS_MusicGetOrderPosition(music_ + 1, 0), 0u);
  EXPECT_EQ(BASS_ChannelBytes2Seconds(music_ + 1, kRowBytes), 0.0);
}

}  // namespace
}  // namespace audio_test
