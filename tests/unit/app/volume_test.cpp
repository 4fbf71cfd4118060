// The output level from the listener's side: the wheel anywhere over the window and the + - M keys
// change it in steps within 0 to 100 %, the output follows, the info line shows it for a second
// while the position timer leaves the line alone, the desktop sets it, and it is kept between runs.
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/resources/resource.h"
#include "platform/audio/testing.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

class VolumeTest : public PlayerTest {
 protected:
  // Turns the wheel by `notches` at a point of the window's client area.
  void Wheel(POINT client, int notches) {
    POINT screen = client;
    ::ClientToScreen(player_.m_hWnd, &screen);
    backend_->MoveMouse(screen);
    backend_->TurnWheel(notches * WHEEL_DELTA);
    platform::PumpPending();
  }
  // Runs a fresh player modally with `keys` waiting for it (the dialog's own loop sees them, as a
  // user's), ended by Escape; its level at the end. It starts at full, with no state kept.
  int LevelAfterKeys(const std::vector<int>& keys) {
    std::filesystem::remove(StateFile());
    BASS_Free();
    EXPECT_TRUE(platform::audio::UseOnDemandOutput());
    auto player = std::make_unique<PlayerDialog>();
    for (int key : keys) {
      backend_->PressKey(key);
      backend_->ReleaseKey(key);
    }
    backend_->PressKey(VK_ESCAPE);
    EXPECT_EQ(player->DoModal(), IDCANCEL);
    return player->m_volume;
  }
};

TEST_F(VolumeTest, TheWheelAnywhereOverTheWindowStepsTheLevelWithinItsBounds) {
  Open();
  // The background, a button, the info line and the position bar: the controls pass it on.
  const POINT places[] = {{240, 100}, {108, 95}, {160, 76}, {100, 142}};
  ASSERT_EQ(::ChildWindowFromPoint(player_.m_hWnd, places[0]), player_.m_hWnd) << "not the background";
  for (std::size_t i = 1; i < std::size(places); ++i) {
    ASSERT_NE(::ChildWindowFromPoint(player_.m_hWnd, places[i]), player_.m_hWnd) << "no control at " << i;
  }
  struct Step {
    int notches;
    int expected;
  };
  const Step steps[] = {{1, 100}, {-1, 95}, {-3, 80}, {2, 90}, {-30, 0}, {-1, 0}, {1, 5}, {40, 100}};
  for (const POINT& place : places) {
    for (const Step& step : steps) {
      Wheel(place, step.notches);
      EXPECT_EQ(player_.m_volume, step.expected) << step.notches << " at " << place.x << "," << place.y;
    }
  }
  // What the wheel sets is what the output plays at: silence at 0, sound again above it.
  Wheel(places[0], -20);
  Loudness(50);
  EXPECT_EQ(Loudness(200), 0.0f);
  Wheel(places[0], 1);
  Loudness(50);
  EXPECT_GT(Loudness(200), 0.0f);
}

TEST_F(VolumeTest, AFineWheelsPartTurnsAddUpToSteps) {
  Open();
  Wheel(POINT{240, 100}, 0);
  for (int i = 0; i < 3; ++i) backend_->TurnWheel(-WHEEL_DELTA / 4);
  platform::PumpPending();
  EXPECT_EQ(player_.m_volume, 100);
  backend_->TurnWheel(-WHEEL_DELTA / 4);
  platform::PumpPending();
  EXPECT_EQ(player_.m_volume, 95);
}

TEST_F(VolumeTest, PlusMinusAndTheKeypadStepTheLevelAndMMutesAndGivesItBack) {
  struct Case {
    std::vector<int> keys;
    int expected;
  };
  const Case cases[] = {
      {{VK_OEM_MINUS}, 95},
      {{VK_SUBTRACT, VK_SUBTRACT}, 90},
      {{VK_OEM_MINUS, VK_OEM_PLUS}, 100},
      {{VK_OEM_MINUS, VK_OEM_MINUS, VK_ADD}, 95},
      {{VK_OEM_PLUS}, 100},
      {{'M'}, 0},
      {{'M', 'M'}, 100},
      {{VK_OEM_MINUS, 'M', 'M'}, 95},
      // A change while muted starts from silence, and M then has nothing to give back.
      {{'M', VK_OEM_PLUS}, 5},
      {{'M', VK_OEM_PLUS, 'M'}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelAfterKeys(c.keys), c.expected) << c.keys.size() << " keys, the last " << c.keys.back();
  }
}

TEST_F(VolumeTest, AHeldMinusGoesOnAndAHeldMMutesOnce) {
  for (int i = 0; i < 3; ++i) backend_->PressKey(VK_OEM_MINUS);
  backend_->ReleaseKey(VK_OEM_MINUS);
  for (int i = 0; i < 3; ++i) backend_->PressKey('M');
  backend_->ReleaseKey('M');
  backend_->PressKey('M');
  backend_->ReleaseKey('M');
  EXPECT_EQ(LevelAfterKeys({}), 85);
}

bool IsPosition(const std::string& text) {
  return text.size() == 9 && std::isdigit(text[0]) && text.substr(3, 3) == " : " && std::isdigit(text[8]);
}

TEST_F(VolumeTest, TheInfoLineShowsTheLevelForASecondWhileThePositionTimerLeavesItAlone) {
  Open();
  Tick();
  const std::string before = Text("BASS_INFO");
  ASSERT_TRUE(IsPosition(before)) << before;
  auto playFor = [this](int ms) {
    for (int i = 0; i < ms / 20; ++i) {
      Play(20);
      Tick();
    }
  };
  Wheel(POINT{240, 100}, -4);
  EXPECT_EQ(Text("BASS_INFO"), "VOL 080");
  playFor(900);
  EXPECT_EQ(Text("BASS_INFO"), "VOL 080");
  // The desktop's change shows too, and starts the second again.
  player_.SendMessage(PlayerDialog::kVolumeMessage, 0, 50);
  EXPECT_EQ(Text("BASS_INFO"), "VOL 050");
  playFor(900);
  EXPECT_EQ(Text("BASS_INFO"), "VOL 050");
  playFor(200);
  const std::string after = Text("BASS_INFO");
  EXPECT_TRUE(IsPosition(after)) << after;
  EXPECT_NE(after, before) << "the position went on underneath";
}

TEST_F(VolumeTest, WhatChangesUnderTheLevelIsShownOnceItsSecondIsOver) {
  Open();
  Wheel(POINT{240, 100}, -1);
  Click("STOP");
  EXPECT_EQ(Text("BASS_INFO"), "VOL 095");
  platform::AdvanceTime(1000);
  EXPECT_EQ(Text("BASS_INFO"), "----");
}

TEST_F(VolumeTest, TheDesktopsLevelIsHeldWithinItsBounds) {
  Open();
  const std::pair<LPARAM, int> cases[] = {{50, 50}, {0, 0}, {250, 100}, {-3, 0}, {33, 33}};
  for (const auto& [wanted, expected] : cases) {
    player_.SendMessage(PlayerDialog::kVolumeMessage, 0, wanted);
    EXPECT_EQ(player_.m_volume, expected) << wanted;
  }
}

TEST_F(VolumeTest, TheLevelIsKeptBetweenRunsAndTheOutputStartsAtIt) {
  Open();
  Wheel(POINT{240, 100}, -7);
  ASSERT_EQ(player_.m_volume, 65);
  player_.DestroyWindow();
  // A fresh start's first moments, the same music each time: their peak against full is the level.
  auto startPeak = [this](int* level) {
    BASS_Free();
    EXPECT_TRUE(platform::audio::UseOnDemandOutput());
    auto player = std::make_unique<PlayerDialog>();
    EXPECT_TRUE(player->Create(IDD_QUASEL_DIALOG));
    platform::PumpPending();
    *level = player->m_volume;
    const float peak = Loudness(300);
    player->DestroyWindow();
    return peak;
  };
  int level = 0;
  const float kept = startPeak(&level);
  EXPECT_EQ(level, 65);
  WriteState("[sound]\nvolume=100\n");
  const float full = startPeak(&level);
  EXPECT_EQ(level, 100);
  ASSERT_GT(full, 0.0f);
  EXPECT_NEAR(kept / full, 0.65f, 0.01f);
}

TEST_F(VolumeTest, ABrokenStateFileGivesFullVolumeAndIsRewrittenCleanly) {
  struct Case {
    const char* file;
    int expected;
  };
  const Case cases[] = {
      {"[sound]\nvolume=40\n", 40},
      {"[Sound]\nVOLUME=0\n", 0},
      {"[sound]\nvolume=abc\n", 100},
      {"[sound]\nvolume=150\n", 100},
      {"[sound]\nvolume=-5\n", 100},
      {"[sound]\nvolume=\n", 100},
      {"[sound]\nvolume=50x\n", 100},
      {"[sound]\nvolume=99999999999999999999\n", 100},
      {"\x7f"
       "ELF\x01\x02\x00\x00garbage\n[sound\nvolume=7\n",
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteState(c.file);
    auto player = std::make_unique<PlayerDialog>();
    ASSERT_TRUE(player->Create(IDD_QUASEL_DIALOG));
    EXPECT_EQ(player->m_volume, c.expected);
    player->DestroyWindow();
    EXPECT_EQ(static_cast<int>(::GetPrivateProfileInt("sound", "volume", -1, StateFile().c_str())), c.expected);
    EXPECT_EQ(PlayerDialog::SavedVolume(), c.expected);
  }
}

}  // namespace
}  // namespace app_test
