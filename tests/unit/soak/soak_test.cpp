// Two laps through all fourteen tracks to their ends, with random commands in between, checking
// after every step that what the window shows is what the library is playing.
#include <malloc.h>

#include <random>
#include <string>

#include "app/resources/resource.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

constexpr int kTrackbarMove = 4;
constexpr int kTrackbarEnd = 8;

std::string StringResource(UINT id) {
  CString text;
  text.LoadString(id);
  return text.GetString();
}

std::string Format(const char* format, DWORD position) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(position & 0xFFFF), static_cast<int>(position >> 16));
  return text;
}

class SoakTest : public PlayerTest {
 protected:
  void DragPositionTo(int percent) {
    player_.SetTrackbarPos("POSITION", percent);
    player_.OnTrackbarNotify("POSITION", kTrackbarMove, percent);
    ASSERT_TRUE(player_.m_positionDragging);
    ASSERT_EQ("-> ", Text("BASS_INFO").substr(0, 3));
    player_.OnTrackbarNotify("POSITION", kTrackbarEnd, percent);
    platform::PumpPending();
  }

  // The labels and the bar against the library's own position, after a timer tick has refreshed them.
  void CheckAgreement(int expectedTrack, const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(expectedTrack, player_.m_track);
    ASSERT_NE(0u, player_.m_music);
    ASSERT_FALSE(player_.m_positionDragging);
    EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST + expectedTrack), Text("SNG_TITLE"));
    EXPECT_EQ(StringResource(IDS_TITLE_FIRST + expectedTrack), Text("SNG_AUTHOR"));
    DWORD position = Position();
    DWORD length = BASS_MusicGetLength(player_.m_music);
    ASSERT_GT(length, 0u);
    switch (player_.m_state) {
      case Playing:
        Tick();
        position = Position();
        EXPECT_EQ(Format("%03d : %03d", position), Text("BASS_INFO"));
        break;
      case Paused:
        EXPECT_EQ(Format("%03d : %03d", position), Text("BASS_INFO"));
        break;
      case Stopped:
        EXPECT_EQ("----", Text("BASS_INFO"));
        break;
    }
    EXPECT_EQ(static_cast<int>((position & 0xFFFF) * 100 / length), Bar());
  }

  // Renders a little and checks that the position moves exactly when the player says it plays.
  void PlayABit(int ms, int expectedTrack, const std::string& step) {
    DWORD before = Position();
    Play(ms);
    if (player_.m_track != expectedTrack) return;
    if (player_.m_state == Playing) {
      EXPECT_NE(before, Position()) << step << ": playing but not moving";
    } else {
      EXPECT_EQ(before, Position()) << step << ": moving while not playing";
    }
  }

  void RandomCommand(std::mt19937& random, int& track) {
    static const char* const kCommands[] = {"PLAY", "PAUSE", "STOP", "NEXT", "PREV", "SEEK"};
    std::string command = kCommands[random() % 6];
    if (command == "SEEK") {
      // Only while playing: after a drag while paused or stopped the player keeps "-> NNN" and the
      // dragged bar until its next track-info update, by design, which the agreement check does not model.
      if (player_.m_state != Playing) return;
      DragPositionTo(static_cast<int>(random() % 101));
    } else {
      Click(command.c_str());
      if (command == "NEXT" && track < PlayerDialog::kTrackCount - 1) ++track;
      if (command == "PREV" && track > 0) --track;
    }
    CheckAgreement(track, command);
    PlayABit(static_cast<int>(random() % 600) + 600, track, command);
    CheckAgreement(track, command + " then render");
  }

  // Plays `track` from wherever it is to its end (fast: the last order by a drag), and checks the
  // advance to the following one.
  void PlayToTheEnd(int track) {
    if (player_.m_state != Playing) Click("PLAY");
    ASSERT_EQ(Playing, player_.m_state);
    DragPositionTo(100);
    CheckAgreement(track, "drag to the last order");
    PlayUntilTrackChanges(600);
    int following = (track + 1) % PlayerDialog::kTrackCount;
    ASSERT_EQ(following, player_.m_track) << "after the end of track " << track;
    ASSERT_EQ(Playing, player_.m_state);
    CheckAgreement(following, "advanced at the end");
  }
};

TEST_F(SoakTest, TwoLapsWithRandomCommandsKeepTheWindowInStepWithTheMusic) {
  Open();
  std::mt19937 random(20261222);
  std::size_t memoryAfterLap[2] = {0, 0};
  for (int lap = 0; lap < 2; ++lap) {
    for (int track = 0; track < PlayerDialog::kTrackCount; ++track) {
      int current = track;
      int commands = static_cast<int>(random() % 5);
      for (int i = 0; i < commands; ++i) ASSERT_NO_FATAL_FAILURE(RandomCommand(random, current));
      while (current < track) {
        Click("NEXT");
        ++current;
      }
      while (current > track) {
        Click("PREV");
        --current;
      }
      ASSERT_NO_FATAL_FAILURE(CheckAgreement(track, "back on the lap's track"));
      ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(track));
    }
    memoryAfterLap[lap] = mallinfo2().uordblks;
  }
  // The second lap frees what it allocates; a little slack for caches that settle late.
  EXPECT_LE(memoryAfterLap[1], memoryAfterLap[0] + 256 * 1024);
}

}  // namespace
}  // namespace app_test
