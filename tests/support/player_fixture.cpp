/*
 * Gives each test a private state folder, an in-memory window back end and an audio output that
 * renders only on request. Time moves in two separate ways: pulling frames advances the music, and
 * advancing the clock fires timers. The helpers that pull frames or press a button also dispatch
 * pending messages, so their effects have landed when they return.
 */
#include "tests/support/player_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/resources/resource.h"
#include "platform/audio/testing.h"

namespace app_test {

void PlayerTest::SetUp() {
  std::string folder = (std::filesystem::temp_directory_path() / "player-state-XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(folder.data()));
  stateHome_ = folder;
  // Set before a window is created, since the player reads its state file from here when it opens.
  setenv("XDG_STATE_HOME", stateHome_.c_str(), 1);
  backend_ = &platform::InstallMemoryBackend();
  ASSERT_TRUE(platform::audio::UseOnDemandOutput());
}

void PlayerTest::TearDown() {
  // The window goes before the library and the folder: destroying it writes the state file, which
  // the removal below then takes away.
  if (player_.m_hWnd) player_.DestroyWindow();
  BASS_Free();
  std::error_code ignored;
  if (!stateHome_.empty()) std::filesystem::remove_all(stateHome_, ignored);
}

void PlayerTest::Open() {
  ASSERT_TRUE(player_.Create(IDD_QUASEL_DIALOG));
  platform::PumpPending();
}

void PlayerTest::Click(const char* button) {
  player_.OnButtonClick(button);
  platform::PumpPending();
}

void PlayerTest::Play(int ms) {
  platform::audio::RenderOnDemand(static_cast<std::size_t>(44100) * ms / 1000);
  platform::PumpPending();
}

void PlayerTest::PlayUntilTrackChanges(int seconds) {
  int track = player_.m_track;
  for (int i = 0; i < seconds * 10 && player_.m_track == track; ++i) Play(100);
}

void PlayerTest::Tick() { platform::AdvanceTime(20); }

void PlayerTest::SeekTo(int order, int row) {
  // Order in the low word, row in the high word: order 5, row 12 is 0x000C0005.
  BASS_MusicPlayEx(player_.m_music, static_cast<DWORD>(order) | (static_cast<DWORD>(row) << 16), -1, TRUE);
}

SkinText* PlayerTest::Label(const char* label) const {
  for (int i = 0; i < player_.m_texts.GetSize(); ++i) {
    auto* text = static_cast<SkinText*>(player_.m_texts.GetAt(i));
    if (text->m_name == label) return text;
  }
  return nullptr;
}

std::string PlayerTest::Text(const char* label) const {
  SkinText* text = Label(label);
  return text ? std::string(text->m_text.GetString()) : "(none)";
}

float PlayerTest::Loudness(int ms) {
  std::vector<float> frames = platform::audio::RenderOnDemand(static_cast<std::size_t>(44100) * ms / 1000);
  float peak = 0;
  for (float sample : frames) peak = std::max(peak, std::fabs(sample));
  platform::PumpPending();
  return peak;
}

void PlayerTest::WriteState(const char* text) {
  std::filesystem::create_directories(stateHome_ + "/quasel");
  std::ofstream(StateFile(), std::ios::binary) << text;
}

}  // namespace app_test
