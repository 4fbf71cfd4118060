/*
 * Checks the record that maps output frames to song positions and song time. Tests feed it stamps
 * in rising frame order, each with an output frame, a position, a song frame and a run length,
 * then ask what was in force at some frame. A lookup takes the newest stamp at or before the
 * frame, or the oldest one held if the frame lies before them all. Song time advances with the
 * frames inside a run and stops at the run's end.
 */
#include "platform/audio/position_history.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

// The start value is larger than the positions recorded here, so a lookup that writes nothing also
// fails the caller's comparison.
DWORD At(const PositionHistory& history, std::uint64_t frame) {
  DWORD position = 0xDEAD;
  EXPECT_TRUE(history.At(frame, &position));
  return position;
}

TEST(PositionHistoryTest, AnswersTheStampInForceAtEachFrame) {
  PositionHistory history;
  DWORD unused = 0;
  EXPECT_FALSE(history.At(0, &unused));
  history.Record(100, 1, 100, 0);
  history.Record(200, 2, 200, 0);
  history.Record(300, 2, 300, 0);
  history.Record(400, 3, 400, 0);
  EXPECT_EQ(At(history, 50), 1u);
  EXPECT_EQ(At(history, 199), 1u);
  EXPECT_EQ(At(history, 200), 2u);
  EXPECT_EQ(At(history, 399), 2u);
  EXPECT_EQ(At(history, 10000), 3u);
}

TEST(PositionHistoryTest, AStampForTheSameFrameReplacesTheNewest) {
  PositionHistory history;
  history.Record(100, 1, 100, 0);
  history.Record(200, 2, 200, 0);
  history.Record(200, 7, 200, 0);
  EXPECT_EQ(At(history, 150), 1u);
  EXPECT_EQ(At(history, 200), 7u);
}

TEST(PositionHistoryTest, DroppingKeepsTheStampStillInForce) {
  PositionHistory history;
  history.Record(100, 1, 100, 0);
  history.Record(200, 2, 200, 0);
  history.Record(300, 3, 300, 0);
  // The stamp at 200 is still in force at frame 250, so it must survive; the one at 100 goes, and
  // frame 0 then answers 2 instead of 1.
  history.DropBefore(250);
  EXPECT_EQ(At(history, 0), 2u);
  EXPECT_EQ(At(history, 300), 3u);
}

TEST(PositionHistoryTest, AFullHistoryForgetsTheOldestFirst) {
  PositionHistory history;
  for (DWORD i = 0; i < 1000; ++i) history.Record(10 * i, i, 10 * i, 0);
  EXPECT_EQ(At(history, 9990), 999u);
  EXPECT_EQ(At(history, 9500), 950u);
  // Frame 0 lies before all that is left, so it yields the oldest stamp kept. With 950 still
  // present, that must be one of 901 to 950.
  const DWORD oldest = At(history, 0);
  EXPECT_GT(oldest, 900u);
  EXPECT_EQ(At(history, 10 * oldest), oldest);
}

// A run of the song then a pause (no frames rendered for it from 1300 to 2000), then a jump back.
TEST(PositionHistoryTest, SongTimeFollowsEachRunAndHoldsWhereItStopped) {
  PositionHistory history;
  EXPECT_EQ(history.SongFrameAt(0), 0u);
  history.Record(1000, 1, 50, 256);
  history.Record(1256, 1, 306, 44);
  history.Record(2000, 1, 350, 100);
  history.Record(2100, 0, 0, 100);
  EXPECT_EQ(history.SongFrameAt(900), 50u);
  EXPECT_EQ(history.SongFrameAt(1100), 150u);
  // The second stamp gives 306 + 43 = 349. Its run of 44 frames ends at 350, which is where frame
  // 1800 stays.
  EXPECT_EQ(history.SongFrameAt(1299), 349u);
  EXPECT_EQ(history.SongFrameAt(1800), 350u) << "ran on through the pause";
  EXPECT_EQ(history.SongFrameAt(2050), 400u);
  EXPECT_EQ(history.SongFrameAt(2150), 50u);
  EXPECT_EQ(At(history, 2150), 0u);
}

TEST(PositionHistoryTest, AContinuingRunAtTheSamePositionTakesNoNewStamp) {
  PositionHistory history;
  // Each run starts where the last one ended, in output and in song, so they merge into one run of
  // 10000 frames. Frame 5000 gives 7 + 4900 = 4907, and frames past the end stay at 7 + 10000.
  for (std::uint64_t i = 0; i < 1000; ++i) history.Record(100 + 10 * i, 4, 7 + 10 * i, 10);
  history.DropBefore(5000);
  EXPECT_EQ(history.SongFrameAt(100), 7u) << "one stamp for the whole run, kept because it is in force";
  EXPECT_EQ(history.SongFrameAt(5000), 4907u);
  EXPECT_EQ(history.SongFrameAt(20000), 10007u);
}

}  // namespace
}  // namespace platform::audio
