/*
 * Checks that the window reopens where it was left, and that a bad or off-screen place in the
 * state file is passed over. Some tests write the file by hand, open the window or call
 * RestorePlacement, and compare the window's corner; others end the player and read the file back
 * through the profile functions.
 */
#include <filesystem>
#include <string>

#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

constexpr RECT kScreen = {0, 0, 1024, 768};
// Where the window opens when the state file has no place for it.
constexpr POINT kFirstPlace = {0, 0};

struct PlacementCase {
  const char* why;
  const char* file;  // null: no file at all
  POINT expected;
};

// The window is 272 x 187.
const PlacementCase kPlacementCases[] = {
    {"no file", nullptr, kFirstPlace},
    {"the last place", "[window]\nx=300\ny=250\n", {300, 250}},
    {"names in any case, other sections around", "[volume]\nlevel=3\n[Window]\nY=40\nX=500\n[other]\n", {500, 40}},
    {"half off the right edge still shows its middle", "[window]\nx=800\ny=100\n", {800, 100}},
    {"its middle off the right edge", "[window]\nx=900\ny=100\n", kFirstPlace},
    {"above the screen", "[window]\nx=100\ny=-100\n", kFirstPlace},
    {"a screen that is gone", "[window]\nx=3000\ny=2000\n", kFirstPlace},
    {"one coordinate missing", "[window]\nx=300\n", kFirstPlace},
    {"not a number", "[window]\nx=3oo\ny=250\n", kFirstPlace},
    {"empty", "[window]\nx=\ny=250\n", kFirstPlace},
    {"far too large", "[window]\nx=99999999999999999999\ny=250\n", kFirstPlace},
    {"not a profile at all",
     "\x7f"
     "ELF\x01\x02\x00\x00garbage",
     kFirstPlace},
};

class PlacementTest : public PlayerTest {
 protected:
  POINT Where() {
    CRect rect;
    player_.GetWindowRect(&rect);
    return {rect.left, rect.top};
  }
};

TEST_F(PlacementTest, TheWindowOpensWhereItLastWas) {
  WriteState("[window]\nx=300\ny=250\n");
  backend_->SetScreen(kScreen, kScreen);
  Open();
  EXPECT_EQ(300, Where().x);
  EXPECT_EQ(250, Where().y);
  // Nothing else of the start changes: the first track plays from its start.
  EXPECT_EQ(0, player_.m_track);
  EXPECT_EQ(Playing, player_.m_state);
  EXPECT_EQ(0u, BASS_ChannelGetPosition(player_.m_music) & 0xFFFF);
}

// A place counts when the window's middle is on the screen: x 800 puts it at 800 + 136 = 936,
// inside 1024, while 900 gives 1036; y -100 gives about -7.
TEST_F(PlacementTest, OnlyAPlaceOnTheScreenIsTaken) {
  backend_->SetScreen(kScreen, kScreen);
  Open();
  for (const PlacementCase& c : kPlacementCases) {
    // Clears what the last case wrote, so that a null file really means none.
    std::filesystem::remove_all(stateHome_ + "/quasel");
    if (c.file != nullptr) WriteState(c.file);
    // A rejected place leaves the window where it stands, so each case starts from the first place
    // and not from the previous case's result.
    player_.SetWindowPos(nullptr, kFirstPlace.x, kFirstPlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    player_.RestorePlacement();
    EXPECT_EQ(c.expected.x, Where().x) << c.why;
    EXPECT_EQ(c.expected.y, Where().y) << c.why;
  }
}

TEST_F(PlacementTest, TheEndWritesThePlaceCleanlyAndKeepsTheFilesOtherSettings) {
  WriteState("[volume]\nlevel=3\n[window]\nx=abc\n");
  backend_->SetScreen(kScreen, kScreen);
  Open();
  // x=abc is no number, so the window opened at the first place; the end must replace that value
  // and add the missing y.
  EXPECT_EQ(0, Where().x);
  player_.SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  player_.DestroyWindow();
  char level[8];
  ::GetPrivateProfileString("volume", "level", "", level, sizeof level, StateFile().c_str());
  EXPECT_STREQ("3", level);
  EXPECT_EQ(400, static_cast<int>(::GetPrivateProfileInt("window", "x", -1, StateFile().c_str())));
  EXPECT_EQ(300, static_cast<int>(::GetPrivateProfileInt("window", "y", -1, StateFile().c_str())));
}

TEST_F(PlacementTest, TheStateFolderIsMadeAndDefaultsToTheHomeFolder) {
  unsetenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::string savedHome = home != nullptr ? home : "";
  // HOME points into the test's folder, so the default path is made there and TearDown removes it
  // with the rest.
  setenv("HOME", stateHome_.c_str(), 1);
  EXPECT_EQ(stateHome_ + "/.local/state/quasel/state.ini", PlayerDialog::StateFile());
  Open();
  player_.DestroyWindow();
  // No place was stored, so the window closed at 0; -1 would mean that no value was written.
  EXPECT_EQ(0, static_cast<int>(::GetPrivateProfileInt("window", "x", -1, PlayerDialog::StateFile().c_str())));
  // A relative XDG_STATE_HOME is ignored, as the base directory rules say.
  setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(stateHome_ + "/.local/state/quasel/state.ini", PlayerDialog::StateFile());
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace app_test
