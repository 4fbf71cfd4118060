// Playing the fixture modules through the on-demand output: positions row by row, the end,
// seeking, pausing and stopping.
#include <thread>

#include "tests/unit/audio/on_demand_fixture.h"
#include "tests/unit/audio/sync_recorder.h"

namespace audio_test {
namespace {

constexpr std::size_t kRowFrames = kShortSongRowFrames;
constexpr std::size_t kSongFrames = kShortSongRows * kRowFrames;
constexpr DWORD kEndOnce = BASS_SYNC_ONETIME | BASS_SYNC_END;

// One module format under test. The bytes come from a function rather than a stored vector, so
// each test builds its own copy when it asks for one.
struct Format {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
};

class PlaybackTest : public OnDemandTest, public ::testing::WithParamInterface<Format> {
 protected:
  // The base opens the library first, since Load needs it. The records are program-wide and still
  // hold the counts of the test that ran before, so they are cleared before a sync can be set.
  void SetUp() override {
    OnDemandTest::SetUp();
    ResetSyncRecords();
    music_ = Load(GetParam().bytes());
    ASSERT_NE(music_, 0u);
  }
  HMUSIC music_ = 0;
};

// The module is two orders of four rows, so row 5 of the song is Position(1, 1).
TEST_P(PlaybackTest, PositionFollowsEveryRowThenTheModuleEndsOnceAndFallsSilent) {
  ASSERT_EQ(BASS_MusicGetLength(music_), 2u);
  ASSERT_NE(BASS_ChannelSetSync(music_, kEndOnce, 0, RecordSync, 0), 0u);
  ASSERT_TRUE(BASS_MusicPlay(music_));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 0));

  std::size_t pulled = 0;
  for (std::size_t row = 0; row < kShortSongRows; ++row) {
    // Each check stands half a row past a row's start, well away from the border where the
    // position changes. The first pull is half a row long and the later ones are a full row.
    const std::size_t middle = row * kRowFrames + kRowFrames / 2;
    EXPECT_TRUE(AnyNonZero(Pull(middle - pulled))) << "row " << row;
    pulled = middle;
    EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(row / 4, row % 4)) << "row " << row;
  }
  // The loop leaves off 7.5 rows in. This pull stops 256 frames short of the end and the next one
  // crosses it by 256, so the notification is pinned to a window of 512 frames.
  Pull(kSongFrames - 256 - pulled);
  EXPECT_EQ(g_sync_records[0].calls, 0) << "ended before its last row was heard";
  Pull(256 + 256);
  EXPECT_EQ(g_sync_records[0].calls, 1);
  EXPECT_EQ(g_sync_records[0].channel, music_);

  // Past the end the output is silent, the one-time sync stays at one call, and the position holds
  // at the last row instead of wrapping to the start.
  EXPECT_FALSE(AnyNonZero(Pull(4 * kRowFrames)));
  EXPECT_EQ(g_sync_records[0].calls, 1);
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 3));
}

TEST_P(PlaybackTest, SeekingStartsAtTheTargetRow) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  Pull(kRowFrames / 2);
  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 2), kPlayerFlags, TRUE));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 2));
  EXPECT_TRUE(AnyNonZero(Pull(kRowFrames / 2)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 2));
  // From half way through row 2, one row's worth of frames lands half way through row 3.
  Pull(kRowFrames);
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 3));

  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(0, 1), kPlayerFlags, TRUE));
  Pull(kRowFrames / 2);
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 1));
}

TEST_P(PlaybackTest, SeekingOutsideTheModuleIsRefused) {
  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 1), kPlayerFlags, TRUE));
  // A MOD pattern has 64 rows by format, although this one plays just the first four before moving
  // on, so the first row out of range differs. Comparing with a std::string compares the text, not
  // the pointers.
  const DWORD rows = GetParam().name == std::string("xm") ? 4 : 64;
  // The orders are 0 and 1, so order 2 is the first one outside.
  EXPECT_FALSE(BASS_MusicPlayEx(music_, Position(2, 0), kPlayerFlags, TRUE));
  EXPECT_FALSE(BASS_MusicPlayEx(music_, Position(0, rows), kPlayerFlags, TRUE));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 1));
}

TEST_P(PlaybackTest, PauseFreezesTheSoundAndStartResumesExactlyThere) {
  const std::vector<std::uint8_t> bytes = GetParam().bytes();
  // The same module played without a pause is the yardstick. Its 2 rows + 300 frames equal the two
  // pieces heard below, 1 row + 100 and 1 row + 200. It is freed first so that it does not sound
  // along with music_.
  const HMUSIC reference = Load(bytes);
  ASSERT_TRUE(BASS_MusicPlay(reference));
  const std::vector<float> expected = Pull(2 * kRowFrames + 300);
  ASSERT_TRUE(BASS_MusicFree(reference));

  ASSERT_TRUE(BASS_MusicPlay(music_));
  std::vector<float> heard = Pull(kRowFrames + 100);
  ASSERT_TRUE(BASS_Pause());
  // This silence is left out of heard: a pause that swallowed or repeated frames would shift the
  // second piece against the reference.
  EXPECT_FALSE(AnyNonZero(Pull(3 * kRowFrames)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 1));
  ASSERT_TRUE(BASS_Start());
  const std::vector<float> rest = Pull(kRowFrames + 200);
  heard.insert(heard.end(), rest.begin(), rest.end());
  ExpectSameSound(heard, expected);
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 2));
}

TEST_P(PlaybackTest, SeekingWhilePausedWaitsForStartAtTheTarget) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  Pull(kRowFrames / 2);
  ASSERT_TRUE(BASS_Pause());
  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 2), kPlayerFlags, TRUE));
  // The seek is accepted and the position reports the target at once, but playing does not lift
  // the pause; BASS_Start does.
  EXPECT_FALSE(AnyNonZero(Pull(kRowFrames)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 2));
  ASSERT_TRUE(BASS_Start());
  EXPECT_TRUE(AnyNonZero(Pull(kRowFrames / 2)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(1, 2));
}

TEST_P(PlaybackTest, StopSilencesAndStartDoesNotBringTheModuleBack) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  EXPECT_TRUE(AnyNonZero(Pull(kRowFrames)));
  ASSERT_TRUE(BASS_Stop());
  EXPECT_FALSE(AnyNonZero(Pull(kRowFrames)));
  // Unlike after a pause, starting the output is not enough here: the module has to be played
  // again before it is heard.
  ASSERT_TRUE(BASS_Start());
  EXPECT_FALSE(AnyNonZero(Pull(kRowFrames)));

  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(0, 0), kPlayerFlags, TRUE));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 0));
  EXPECT_TRUE(AnyNonZero(Pull(kRowFrames / 2)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 0));
}

TEST_P(PlaybackTest, PlayAfterTheEndStartsFromTheBeginning) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  // The extra 1024 frames carry playback past the end, and the silent pull that follows proves it
  // before the module is played again.
  Pull(kSongFrames + 1024);
  ASSERT_FALSE(AnyNonZero(Pull(256)));
  ASSERT_TRUE(BASS_MusicPlay(music_));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 0));
  EXPECT_TRUE(AnyNonZero(Pull(kRowFrames / 2)));
}

TEST_P(PlaybackTest, EndNotificationRunsOnTheRenderingThread) {
  ASSERT_NE(BASS_ChannelSetSync(music_, kEndOnce, 0, RecordSync, 1), 0u);
  // Row 3 of order 1 is the last row, so pulling two rows' worth of frames is sure to cross the
  // end.
  ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 3), kPlayerFlags, TRUE));
  std::thread::id renderer;
  std::thread thread([&renderer] {
    renderer = std::this_thread::get_id();
    Pull(2 * kRowFrames);
  });
  thread.join();
  ASSERT_EQ(g_sync_records[1].calls, 1);
  // The thread id is a plain field that RecordSync writes under this mutex, so it is read under it
  // too. The renderer variable needs no lock after the join.
  std::lock_guard lock(g_sync_records[1].mutex);
  EXPECT_EQ(g_sync_records[1].thread, renderer);
}

TEST_P(PlaybackTest, RepeatingSyncFiresAtEveryEndAndOneTimeSyncOnlyAtTheFirst) {
  ASSERT_NE(BASS_ChannelSetSync(music_, kEndOnce, 0, RecordSync, 0), 0u);
  ASSERT_NE(BASS_ChannelSetSync(music_, BASS_SYNC_END, 0, RecordSync, 1), 0u);
  // Both passes reach the end, so the one-time sync counts 1 and the repeating one 2.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(BASS_MusicPlayEx(music_, Position(1, 3), kPlayerFlags, TRUE));
    Pull(2 * kRowFrames);
  }
  EXPECT_EQ(g_sync_records[0].calls, 1);
  EXPECT_EQ(g_sync_records[1].calls, 2);
}

// The generator names the cases after their format, which GoogleTest accepts because the names are
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Formats, PlaybackTest, ::testing::Values(Format{"xm", ShortXm}, Format{"mod", ShortMod}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnDemandTest, LengthIsTheNumberOfOrders) {
  Song song = ShortSong();
  // Five entries that use two patterns between them: the length counts the entries, repeats
  // included.
  song.orders = {1, 0, 1, 1, 0};
  const HMUSIC music = Load(WriteXm(song));
  ASSERT_NE(music, 0u);
  EXPECT_EQ(BASS_MusicGetLength(music), 5u);
}

}  // namespace
}  // namespace audio_test
