// The player window on the memory back end, with the audio library rendering only when a test
// pulls frames, so that positions and module ends come exactly when the test makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/player_dialog.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"

namespace app_test {

class PlayerTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Creates the player's window, which runs its whole initialisation.
  void Open();
  void Click(const char* button);
  // Pulls `ms` of output through the library (module ends included) and dispatches what follows.
  void Play(int ms);
  // Plays until the player has moved to another track, at most `seconds` of output.
  void PlayUntilTrackChanges(int seconds);
  // One timer tick of the player.
  void Tick();
  // Moves the current module to `order`, `row` as a seek does.
  void SeekTo(int order, int row);

  std::string Text(const char* label) const;
  SkinText* Label(const char* label) const;
  int Bar() { return player_.GetTrackbarPos("POSITION"); }
  DWORD Position() const { return BASS_ChannelGetPosition(player_.m_music); }
  // Peak sample of the next `ms` of output.
  float Loudness(int ms);
  // The state file in the test's state folder, and writing it whole.
  std::string StateFile() const { return stateHome_ + "/quasel/state.ini"; }
  void WriteState(const char* text);

  platform::MemoryBackend* backend_ = nullptr;
  // The player's state folder ($XDG_STATE_HOME) for this test alone, removed afterwards.
  std::string stateHome_;
  PlayerDialog player_;
};

}  // namespace app_test
