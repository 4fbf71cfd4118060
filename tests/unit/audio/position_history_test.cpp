#include "platform/audio/position_history.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

DWORD At(const PositionHistory& history, std::uint64_t frame) {
  DWORD position = 0xDEAD;
  EXPECT_TRUE(history.At(frame, &position));
  return position;
}

TEST(PositionHistoryTest, AnswersTheStampInForceAtEachFrame) {
  PositionHistory history;
  DWORD unused = 0;
  EXPECT_FALSE(history.At(0, &unused));
  history.Record(100, 1);
  history.Record(200, 2);
  history.Record(300, 2);
  history.Record(400, 3);
  EXPECT_EQ(At(history, 50), 1u);
  EXPECT_EQ(At(history, 199), 1u);
  EXPECT_EQ(At(history, 200), 2u);
  EXPECT_EQ(At(history, 399), 2u);
  EXPECT_EQ(At(history, 10000), 3u);
}

TEST(PositionHistoryTest, AStampForTheSameFrameReplacesTheNewest) {
  PositionHistory history;
  history.Record(100, 1);
  history.Record(200, 2);
  history.Record(200, 7);
  EXPECT_EQ(At(history, 150), 1u);
  EXPECT_EQ(At(history, 200), 7u);
}

TEST(PositionHistoryTest, DroppingKeepsTheStampStillInForce) {
  PositionHistory history;
  history.Record(100, 1);
  history.Record(200, 2);
  history.Record(300, 3);
  history.DropBefore(250);
  EXPECT_EQ(At(history, 0), 2u);
  EXPECT_EQ(At(history, 300), 3u);
}

TEST(PositionHistoryTest, AFullHistoryForgetsTheOldestFirst) {
  PositionHistory history;
  for (DWORD i = 0; i < 1000; ++i) history.Record(10 * i, i);
  EXPECT_EQ(At(history, 9990), 999u);
  EXPECT_EQ(At(history, 9500), 950u);
  const DWORD oldest = At(history, 0);
  EXPECT_GT(oldest, 900u);
  EXPECT_EQ(At(history, 10 * oldest), oldest);
}

}  // namespace
}  // namespace platform::audio
