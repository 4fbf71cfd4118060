/*
 * Drives the player through its buttons, its position bar, its timer and the ends of its modules,
 * and checks track, state, labels, sound and position. Positions hold still while no frames are
 * pulled, so exact comparisons are possible; a timer tick refreshes the display but does not move
 * the music. A position is one number with the order in the low word and the row in the high word.
 */
#include <string>

#include "app/resources/resource.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

std::string StringResource(UINT id) {
  CString text;
  text.LoadString(id);
  return text.GetString();
}

TEST_F(PlayerTest, StartsPlayingTheFirstTrackWithItsTexts) {
  Open();
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_EQ(0, player_.m_track);
  ASSERT_NE(0u, player_.m_music);
  EXPECT_EQ(15u, BASS_MusicGetLength(player_.m_music));
  // The upper label takes the author string, the lower one the title.
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST), Text("SNG_TITLE"));
  EXPECT_EQ(StringResource(IDS_TITLE_FIRST), Text("SNG_AUTHOR"));
  EXPECT_EQ("000 / 000", Text("BASS_INFO"));
  EXPECT_GT(Loudness(1000), 0.01f);
}

// The separator tells what wrote the text: the slash form comes with PLAY, the colon form with a
// tick or a pause. A tick must not overwrite the dashes that STOP leaves.
TEST_F(PlayerTest, InfoTextFollowsPlayTickPauseAndStop) {
  Open();
  SeekTo(5, 12);
  Click("PAUSE");
  EXPECT_EQ("005 : 012", Text("BASS_INFO"));
  Click("PLAY");
  EXPECT_EQ("005 / 012", Text("BASS_INFO"));
  Tick();
  EXPECT_EQ("005 : 012", Text("BASS_INFO"));
  Click("PAUSE");
  EXPECT_EQ("005 : 012", Text("BASS_INFO"));
  Click("STOP");
  EXPECT_EQ("----", Text("BASS_INFO"));
  Tick();
  EXPECT_EQ("----", Text("BASS_INFO"));
}

// Stopped or paused, the player lets its position timer go; playing again brings it back.
TEST_F(PlayerTest, ThePositionTimerRunsOnlyWhilePlaying) {
  Open();
  auto timerRuns = [this] {
    // KillTimer succeeds only for a timer that exists, which makes it a probe; the timer it
    // removed is set again, so asking does not change what the test observes.
    if (!::KillTimer(player_.m_hWnd, PlayerDialog::kPositionTimer)) return false;
    ::SetTimer(player_.m_hWnd, PlayerDialog::kPositionTimer, 20, nullptr);
    return true;
  };
  EXPECT_TRUE(timerRuns());
  Click("STOP");
  // The tick lets a timer still set fire once more, so one that is dropped only at its next firing
  // passes too.
  Tick();
  EXPECT_FALSE(timerRuns());
  Click("PLAY");
  EXPECT_TRUE(timerRuns());
  Click("PAUSE");
  Tick();
  EXPECT_FALSE(timerRuns());
  Click("NEXT");
  Tick();
  EXPECT_FALSE(timerRuns());
  Click("PLAY");
  SeekTo(3, 7);
  Tick();
  EXPECT_EQ("003 : 007", Text("BASS_INFO"));
  Click("STOP");
  Tick();
  Click("NEXT");
  // Asked without a tick: a tick could let go of a timer that NEXT had wrongly started and so hide
  // it.
  EXPECT_FALSE(timerRuns());
}

TEST_F(PlayerTest, PlayWhilePlayingChangesNothing) {
  Open();
  Play(1500);
  Tick();
  std::string info = Text("BASS_INFO");
  DWORD before = Position();
  ASSERT_NE(0u, before);
  Click("PLAY");
  // No restart, and no UpdateTrackInfo either (it would write the slash form).
  EXPECT_EQ(before, Position());
  EXPECT_EQ(info, Text("BASS_INFO"));
  EXPECT_EQ(Playing, player_.m_state);
}

TEST_F(PlayerTest, PauseResumesWhereItStoppedAndStopRestartsFromTheBeginning) {
  Open();
  Play(1500);
  Click("PAUSE");
  DWORD paused = Position();
  ASSERT_NE(0u, paused);
  // Exactly zero: a paused output gives silence, and pulling its frames must not move the
  // position.
  EXPECT_EQ(0.0f, Loudness(200));
  EXPECT_EQ(paused, Position());
  Click("PLAY");
  EXPECT_EQ(paused, Position());
  EXPECT_GT(Loudness(500), 0.01f);

  Click("STOP");
  EXPECT_EQ(Stopped, player_.m_state);
  EXPECT_EQ(0.0f, Loudness(200));
  Click("PLAY");
  EXPECT_EQ(0u, Position());
  EXPECT_EQ("000 / 000", Text("BASS_INFO"));
  EXPECT_GT(Loudness(500), 0.01f);
}

// After a track change while paused, and after PAUSE while stopped, PLAY must start the module
// itself: resuming the output alone would show Playing and play nothing.
TEST_F(PlayerTest, PlayAfterAPauseThatNeverStartedTheModulePlaysItFromTheBeginning) {
  Open();
  Play(500);
  Click("PAUSE");
  Click("NEXT");
  EXPECT_EQ(1, player_.m_track);
  EXPECT_EQ(Paused, player_.m_state);
  EXPECT_EQ(0.0f, Loudness(200));
  Click("PLAY");
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_GT(Loudness(1500), 0.01f);
  EXPECT_NE(0u, Position());

  Click("STOP");
  Click("PAUSE");
  EXPECT_EQ(Paused, player_.m_state);
  Click("PLAY");
  EXPECT_EQ(0u, Position());
  EXPECT_GT(Loudness(1500), 0.01f);
}

TEST_F(PlayerTest, TrackChangesKeepTheStateAndStopAtBothEnds) {
  Open();
  Click("PREV");
  EXPECT_EQ(0, player_.m_track);
  Click("STOP");
  Click("NEXT");
  EXPECT_EQ(1, player_.m_track);
  EXPECT_EQ(Stopped, player_.m_state);
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST + 1), Text("SNG_TITLE"));
  EXPECT_EQ(StringResource(IDS_TITLE_FIRST + 1), Text("SNG_AUTHOR"));
  EXPECT_EQ("----", Text("BASS_INFO"));
  EXPECT_EQ(0.0f, Loudness(200));
  // Twenty presses from track 1 would lead to 21; the player stays at 13, the last, and LoadTrack
  // refuses 14 and -1 without touching the labels.
  for (int i = 0; i < 20; ++i) player_.OnButtonClick("NEXT");
  EXPECT_EQ(13, player_.m_track);
  player_.LoadTrack(14);
  player_.LoadTrack(-1);
  EXPECT_EQ(13, player_.m_track);
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST + 13), Text("SNG_TITLE"));
}

struct SeekCase {
  int percent;
  int target;
  const char* text;
};

// The percentage is taken of the last order, 14, and not of the 15 orders: 50 gives 7, 100 gives
// 14. Each case starts at order 3, which is none of the targets, so a seek really happens, and the
// comparison with the whole position also demands row 0.
TEST_F(PlayerTest, ReleasingTheThumbSeeksToTheOrderOfItsPercentage) {
  Open();
  for (SeekCase c : {SeekCase{50, 7, "-> 007"}, SeekCase{100, 14, "-> 014"}, SeekCase{0, 0, "-> 000"}}) {
    SeekTo(3, 9);
    player_.SetTrackbarPos("POSITION", c.percent);
    player_.OnTrackbarNotify("POSITION", 8, c.percent);
    EXPECT_EQ(c.text, Text("BASS_INFO")) << c.percent;
    EXPECT_EQ(static_cast<DWORD>(c.target), Position()) << c.percent;
    EXPECT_FALSE(player_.m_positionDragging);
  }
  // Already in the target order: no seek, so the row stays.
  SeekTo(7, 20);
  player_.SetTrackbarPos("POSITION", 50);
  player_.OnTrackbarNotify("POSITION", 8, 50);
  EXPECT_EQ(7u | (20u << 16), Position());
}

// Here the scale is all 15 orders: 7 * 100 / 15 = 46.7 shows as 46 and 14 * 100 / 15 = 93.3 as 93,
// so the bar does not reach 100 in the last order.
TEST_F(PlayerTest, TheBarShowsTheOrderInTruncatedPercent) {
  Open();
  SeekTo(7, 0);
  Tick();
  EXPECT_EQ(46, Bar());
  SeekTo(14, 3);
  Tick();
  EXPECT_EQ(93, Bar());
  EXPECT_EQ("014 : 003", Text("BASS_INFO"));
}

TEST_F(PlayerTest, ADragLeavesTheBarAloneWhileATrackChangeRewritesTheLabels) {
  Open();
  player_.SetTrackbarPos("POSITION", 60);
  // Code 4 starts a drag and, unlike 8, gives no release, so the bar belongs to the user from here
  // on. 60 percent of 14 is 8.4, cut to order 8.
  player_.OnTrackbarNotify("POSITION", 4, 60);
  EXPECT_TRUE(player_.m_positionDragging);
  EXPECT_EQ("-> 008", Text("BASS_INFO"));
  Play(500);
  Tick();
  EXPECT_EQ(60, Bar());
  EXPECT_EQ("-> 008", Text("BASS_INFO"));

  SeekTo(14, 0);
  PlayUntilTrackChanges(60);
  ASSERT_EQ(1, player_.m_track);
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST + 1), Text("SNG_TITLE"));
  EXPECT_EQ(StringResource(IDS_TITLE_FIRST + 1), Text("SNG_AUTHOR"));
  EXPECT_EQ("000 / 000", Text("BASS_INFO"));
  EXPECT_EQ(60, Bar());
}

TEST_F(PlayerTest, TheEndOfTrackFiveActsAsNextAndTheEndOfTrackThirteenGoesBackToTheFirst) {
  Open();
  for (int i = 0; i < 5; ++i) Click("NEXT");
  ASSERT_EQ(5, player_.m_track);
  SeekTo(2, 0);
  PlayUntilTrackChanges(60);
  EXPECT_EQ(6, player_.m_track);
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST + 6), Text("SNG_TITLE"));

  // Seven presses lead from 6 to 13, the last track, whose end wraps round to 0, where a press of
  // NEXT would stay.
  for (int i = 0; i < 7; ++i) Click("NEXT");
  ASSERT_EQ(13, player_.m_track);
  SeekTo(34, 0);
  PlayUntilTrackChanges(60);
  EXPECT_EQ(0, player_.m_track);
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_EQ(StringResource(IDS_AUTHOR_FIRST), Text("SNG_TITLE"));
  EXPECT_GT(Loudness(1000), 0.01f);
}

TEST_F(PlayerTest, AnEndThatArrivesAfterTheModuleWasReplacedIsIgnored) {
  Open();
  HMUSIC first = player_.m_music;
  Click("NEXT");
  // The message carries the handle of the module that ended. Track 0's handle is no longer the
  // current one; were it obeyed, the player would skip on to track 2.
  player_.SendMessage(PlayerDialog::kTrackEndMessage, first, 0);
  EXPECT_EQ(1, player_.m_track);
}

TEST_F(PlayerTest, ClosingTheWindowSilencesTheOutputAndForgetsThePlayer) {
  Open();
  EXPECT_EQ(&player_, thePlayer.load());
  HMUSIC music = player_.m_music;
  player_.SendMessage(WM_CLOSE);
  platform::PumpPending();
  EXPECT_EQ(0.0f, Loudness(200));
  player_.DestroyWindow();
  EXPECT_EQ(nullptr, thePlayer.load());
  EXPECT_EQ(0u, BASS_MusicGetLength(music));
  // A notification that comes late finds no player.
  PlayerDialog::OnTrackEnd(0, music, 0, 0);
  platform::PumpPending();
}

TEST_F(PlayerTest, WithoutTheAudioLibraryTheWindowOpensWithItsPlaceholders) {
  // The library is already open, so the player's own start fails.
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
  Open();
  ASSERT_EQ(1u, backend_->MessageBoxes().size());
  EXPECT_EQ("Couldn't initialize BASS SOUND SYSTEM", backend_->MessageBoxes()[0].textUtf8);
  EXPECT_EQ("BASS Error", backend_->MessageBoxes()[0].captionUtf8);
  EXPECT_EQ(0x30u, backend_->MessageBoxes()[0].type);
  EXPECT_EQ("Velvet Kazoo Jig", Text("SNG_TITLE"));
  EXPECT_EQ("Wobbert Quillon", Text("SNG_AUTHOR"));
  EXPECT_EQ("Wobbert Quillon", Text("BASS_INFO"));
  EXPECT_EQ(0x0062C3F1u, Label("BASS_INFO")->m_textColor);
  EXPECT_EQ(0u, player_.m_music);
  // With no module loaded, these must leave the handle at 0 and raise no second box, which the
  // count at the end checks.
  for (const char* command : {"PLAY", "PAUSE", "STOP", "PREV"}) Click(command);
  player_.OnTrackbarNotify("POSITION", 8, 50);
  Tick();
  EXPECT_EQ(0u, player_.m_music);
  EXPECT_TRUE(player_.IsWindowVisible());
  EXPECT_EQ(1u, backend_->MessageBoxes().size());
}

}  // namespace
}  // namespace app_test
