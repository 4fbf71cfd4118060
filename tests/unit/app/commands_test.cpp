// The player's commands from outside its buttons: each application command does what its button
// does, from the same state; the keyboard reaches them through the dialog's own loop; a seek for a
// time lands on the order that holds it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/resources/resource.h"
#include "platform/audio/testing.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

// What one can tell of a player from outside: its track, state and place, its texts, its window
// and whether it sounds.
struct Outcome {
  int track;
  PlaybackState state;
  bool moduleStarted;
  DWORD position;
  std::string info;
  bool visible;
  bool sounding;
  // Takes in each field, so a field added here also joins the comparisons between runs; add it to
  // the printing below too, or a mismatch in it shows two outcomes that look equal.
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  // Hex keeps the halves of the position apart: row 10 of order 2 prints as a0002. std::dec then
  // restores the base for whatever is printed next on the stream.
  return out << "track " << o.track << " state " << o.state << " started " << o.moduleStarted << " position "
             << std::hex << o.position << std::dec << " info '" << o.info << "' visible " << o.visible << " sounding "
             << o.sounding;
}

struct CommandCase {
  std::vector<const char*> before;
  const char* button;
  short command;
};

std::vector<const char*> Repeated(const char* button, int times) { return std::vector<const char*>(times, button); }

class CommandTest : public PlayerTest, public testing::WithParamInterface<CommandCase> {
 protected:
  // A fresh player, the buttons of `before`, then `last`: where it ends up.
  Outcome Run(const std::function<void(PlayerDialog&)>& last) {
    // Each run closes the library first, so nothing the previous run or the fixture opened carries
    // over; a player starting on a library already open fails to initialise it.
    BASS_Free();
    EXPECT_TRUE(platform::audio::UseOnDemandOutput());
    auto player = std::make_unique<PlayerDialog>();
    EXPECT_TRUE(player->Create(IDD_QUASEL_DIALOG));
    platform::PumpPending();
    for (const char* button : GetParam().before) {
      player->OnButtonClick(button);
      // 4410 frames are 100 ms at 44100 Hz, so a playing module moves on between presses and a
      // restart would show in the position.
      platform::audio::RenderOnDemand(4410);
      platform::PumpPending();
    }
    last(*player);
    platform::PumpPending();
    float peak = 0;
    // Pulled before the position is read below, so a playing module has gone 100 ms further while
    // a stopped or paused one has not.
    for (float sample : platform::audio::RenderOnDemand(4410)) peak = std::max(peak, std::fabs(sample));
    platform::PumpPending();
    CString info;
    for (int i = 0; i < player->m_texts.GetSize(); ++i) {
      auto* text = static_cast<SkinText*>(player->m_texts.GetAt(i));
      if (text->m_name == "BASS_INFO") info = text->m_text;
    }
    Outcome outcome{player->m_track,
                    player->m_state,
                    player->m_moduleStarted,
                    BASS_ChannelGetPosition(player->m_music),
                    info.GetString(),
                    ::IsWindowVisible(player->m_hWnd) != FALSE,
                    peak > 0.001f};
    player->DestroyWindow();
    return outcome;
  }
};

// Three players go through the same preparation: one ends with the button, one with the command,
// one with nothing. The third tells a command that works from a button and a command that both do
// nothing.
TEST_P(CommandTest, AnApplicationCommandDoesWhatItsButtonDoes) {
  const CommandCase& c = GetParam();
  const Outcome byButton = Run([&](PlayerDialog& player) { player.OnButtonClick(c.button); });
  LRESULT handled = FALSE;
  const Outcome byCommand = Run([&](PlayerDialog& player) {
    // The command sits in the high word of lParam with device bits above it, which the player must
    // mask off: APPCOMMAND_MEDIA_PLAY_PAUSE, 14, goes out as 0x100E in that word.
    handled = player.SendMessage(WM_APPCOMMAND, reinterpret_cast<WPARAM>(player.m_hWnd),
                                 MAKELPARAM(0, static_cast<WORD>(c.command) | FAPPCOMMAND_OEM));
  });
  EXPECT_EQ(byCommand, byButton);
  EXPECT_EQ(handled, TRUE);
  const Outcome untouched = Run([](PlayerDialog&) {});
  // Three cases rightly leave the player as it was: PREV on the first track, NEXT after 13 presses
  // have reached the last track, and PLAY on a player that starts out playing.
  const bool changesNothing = std::string(c.button) == "PREV" && c.before.empty();
  const bool lastTrackNext = std::string(c.button) == "NEXT" && c.before.size() == 13;
  const bool playWhilePlaying = std::string(c.button) == "PLAY" && c.before.empty();
  if (changesNothing || lastTrackNext || playWhilePlaying) {
    EXPECT_EQ(byCommand, untouched) << "the button does nothing here";
  } else {
    EXPECT_NE(byCommand, untouched) << "the command did nothing";
  }
}

// The play/pause command has no button of its own, so its cases name the one it must match: PAUSE
// while playing, PLAY while paused or stopped.
INSTANTIATE_TEST_SUITE_P(Buttons, CommandTest,
                         testing::Values(CommandCase{{}, "PAUSE", APPCOMMAND_MEDIA_PAUSE},
                                         CommandCase{{}, "PLAY", APPCOMMAND_MEDIA_PLAY},
                                         CommandCase{{"PAUSE"}, "PLAY", APPCOMMAND_MEDIA_PLAY},
                                         CommandCase{{"PAUSE", "NEXT"}, "PLAY", APPCOMMAND_MEDIA_PLAY},
                                         CommandCase{{"STOP", "PAUSE"}, "PLAY", APPCOMMAND_MEDIA_PLAY},
                                         CommandCase{{}, "PAUSE", APPCOMMAND_MEDIA_PLAY_PAUSE},
                                         CommandCase{{"PAUSE"}, "PLAY", APPCOMMAND_MEDIA_PLAY_PAUSE},
                                         CommandCase{{"STOP"}, "PLAY", APPCOMMAND_MEDIA_PLAY_PAUSE},
                                         CommandCase{{"PAUSE", "NEXT"}, "PLAY", APPCOMMAND_MEDIA_PLAY_PAUSE},
                                         CommandCase{{}, "STOP", APPCOMMAND_MEDIA_STOP},
                                         CommandCase{{"PAUSE"}, "STOP", APPCOMMAND_MEDIA_STOP},
                                         CommandCase{{}, "NEXT", APPCOMMAND_MEDIA_NEXTTRACK},
                                         CommandCase{{"STOP"}, "NEXT", APPCOMMAND_MEDIA_NEXTTRACK},
                                         CommandCase{Repeated("NEXT", 13), "NEXT", APPCOMMAND_MEDIA_NEXTTRACK},
                                         CommandCase{{"NEXT"}, "PREV", APPCOMMAND_MEDIA_PREVIOUSTRACK},
                                         CommandCase{{}, "PREV", APPCOMMAND_MEDIA_PREVIOUSTRACK},
                                         CommandCase{{}, "QUIT", APPCOMMAND_CLOSE}));

TEST_F(PlayerTest, OtherApplicationCommandsAreLeftUnhandled) {
  Open();
  constexpr short kBrowserBackward = 1;
  EXPECT_EQ(player_.SendMessage(WM_APPCOMMAND, 0, MAKELPARAM(0, kBrowserBackward)), FALSE);
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_EQ(0, player_.m_track);
}

struct KeyCase {
  std::vector<int> keys;
  int track;
  PlaybackState state;
};

// The keys go through the dialog's own loop, as a user's do: a fresh player is run modally with
// the keys waiting for it, and the last key ends it.
class KeyboardTest : public PlayerTest, public testing::WithParamInterface<KeyCase> {
 protected:
  INT_PTR RunKeys(PlayerDialog& player, const std::vector<int>& keys) {
    BASS_Free();
    EXPECT_TRUE(platform::audio::UseOnDemandOutput());
    // The keys are queued before DoModal, which returns only once the dialog ends: a list without
    // a closing key such as Escape or Return would hang the test.
    for (int key : keys) {
      backend_->PressKey(key);
      backend_->ReleaseKey(key);
    }
    return player.DoModal();
  }
};

TEST_P(KeyboardTest, SpaceLeftRightAndTheMediaKeysRunTheTransportAndEscapeStillEnds) {
  std::vector<int> keys = GetParam().keys;
  keys.push_back(VK_ESCAPE);
  auto player = std::make_unique<PlayerDialog>();
  EXPECT_EQ(RunKeys(*player, keys), IDCANCEL);
  EXPECT_EQ(player->m_track, GetParam().track);
  EXPECT_EQ(player->m_state, GetParam().state);
}

// RIGHT, RIGHT, LEFT goes from track 0 to 1, 2 and back to 1; SPACE, RIGHT shows that a track
// change keeps the pause.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardTest,
    testing::Values(KeyCase{{}, 0, Playing}, KeyCase{{VK_SPACE}, 0, Paused}, KeyCase{{VK_SPACE, VK_SPACE}, 0, Playing},
                    KeyCase{{VK_RIGHT}, 1, Playing}, KeyCase{{VK_RIGHT, VK_RIGHT, VK_LEFT}, 1, Playing},
                    KeyCase{{VK_LEFT}, 0, Playing}, KeyCase{{VK_SPACE, VK_RIGHT}, 1, Paused},
                    KeyCase{{VK_SPACE, VK_RIGHT, VK_SPACE}, 1, Playing}, KeyCase{{VK_MEDIA_PLAY_PAUSE}, 0, Paused},
                    KeyCase{{VK_MEDIA_STOP}, 0, Stopped}, KeyCase{{VK_MEDIA_STOP, VK_MEDIA_PLAY_PAUSE}, 0, Playing},
                    KeyCase{{VK_MEDIA_NEXT_TRACK, VK_MEDIA_NEXT_TRACK, VK_MEDIA_PREV_TRACK}, 1, Playing}));

TEST_F(KeyboardTest, AHeldKeyRunsItsCommandOnce) {
  auto player = std::make_unique<PlayerDialog>();
  BASS_Free();
  ASSERT_TRUE(platform::audio::UseOnDemandOutput());
  for (int key : {VK_SPACE, VK_RIGHT}) {
    // Presses without a release between them are what a held key sends. Four toggles would end in
    // Playing and four steps on track 4; Paused and track 1 show that only the first press
    // counted.
    for (int i = 0; i < 4; ++i) backend_->PressKey(key);
    backend_->ReleaseKey(key);
  }
  backend_->PressKey(VK_ESCAPE);
  EXPECT_EQ(player->DoModal(), IDCANCEL);
  EXPECT_EQ(player->m_state, Paused);
  EXPECT_EQ(player->m_track, 1);
}

TEST_F(KeyboardTest, ReturnStillEndsThePlayerAsOk) {
  auto player = std::make_unique<PlayerDialog>();
  EXPECT_EQ(RunKeys(*player, {VK_RETURN}), IDOK);
}

TEST_F(PlayerTest, ASeekForATimeLandsOnTheStartOfTheOrderHoldingIt) {
  Open();
  const HMUSIC music = player_.m_music;
  const DWORD orders = BASS_MusicGetLength(music);
  ASSERT_GT(orders, 3u);
  // Byte offset of the order's start, turned into seconds and then into the microseconds that the
  // seek message takes in lParam.
  auto microsecondsAt = [music](DWORD order) {
    return static_cast<LPARAM>(BASS_ChannelBytes2Seconds(music, BASS_MusicGetOrderPosition(music, order)) * 1e6);
  };
  for (DWORD order : {3u, orders - 1, 1u}) {
    // Just inside the order, and just before the next one starts.
    for (LPARAM time : {microsecondsAt(order) + 1000, microsecondsAt(order + 1) - 1000}) {
      // Goes back to order 0 for each time, since none of the targets is 0 and a seek inside the
      // playing order moves nothing.
      SeekTo(0, 0);
      Play(50);
      player_.SendMessage(PlayerDialog::kSeekMessage, 0, time);
      Play(1);
      EXPECT_EQ(Position() & 0xFFFF, order) << "at " << time << " us";
      EXPECT_LT(Position() >> 16, 2u) << "from the order's start";
    }
  }
  // Within the order already playing nothing moves, as with the bar.
  SeekTo(2, 10);
  Play(20);
  player_.SendMessage(PlayerDialog::kSeekMessage, 0, microsecondsAt(2));
  Play(1);
  // 0x000A0002: row 10 has survived, though the time asked for was the order's start; a real seek
  // would have put the row back near 0.
  EXPECT_EQ(Position(), 2u | (10u << 16));
}

}  // namespace
}  // namespace app_test
