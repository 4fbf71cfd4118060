// PlayPause from the desktop meeting the end of a module, and a track change: the bus thread
// posts the command while the rendering thread posts the end, in either order, and the window's
// thread may be changing the track meanwhile. The player, the desktop's view of it and
// the output must agree afterwards, whichever came first.
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "platform/audio/testing.h"
#include "tests/support/player_fixture.h"
#include "tests/unit/bus/bus_fixture.h"

namespace bus_test {
namespace {

constexpr int kTrack = 3;
constexpr std::size_t kChunk = 512;
constexpr int kChunksPastTheEnd = 32;
constexpr int kChunksBeforeCommand = kChunksPastTheEnd;
constexpr auto kChunkPause = std::chrono::microseconds(200);

void SpinFor(int steps) {
  for (std::atomic<int> i = 0; i < steps; ++i) {
  }
}

class PlayPauseRaceTest : public app_test::PlayerTest {
 protected:
  void TearDown() override {
    PlayerTest::TearDown();
    CloseMediaControls(controls_);
  }
  // The last position reached before the module ends, from its last order in small steps.
  DWORD LastPositionBeforeTheEnd() {
    player_.m_track = kTrack;
    player_.LoadTrack(kTrack);
    const DWORD last = BASS_MusicGetLength(player_.m_music) - 1;
    BASS_MusicPlayEx(player_.m_music, last, -1, TRUE);
    DWORD position = last;
    for (int i = 0; i < 20000 && player_.m_track == kTrack; ++i) {
      position = BASS_ChannelGetPosition(player_.m_music);
      platform::audio::RenderOnDemand(kChunk);
      platform::PumpPending();
    }
    return position;
  }
  bool Silent() {
    for (float sample : platform::audio::RenderOnDemand(kChunk)) {
      if (sample != 0.0f) return false;
    }
    return true;
  }
  HMEDIACONTROLS controls_ = nullptr;
};

TEST_F(PlayPauseRaceTest, PlayerDesktopAndOutputAgreeWhicheverCameFirst) {
  controls_ = OpenMediaControls("quasel", "Quasel", "quasel");
  ASSERT_NE(controls_, nullptr);
  player_.m_mediaControls = controls_;
  Open();
  const DWORD nearEnd = LastPositionBeforeTheEnd();
  Client desktop("quasel");
  // Connected once: the race is between a call and the end, not the connection's set-up.
  Client remote("quasel");
  std::mt19937 random(5);
  int endCameFirst = 0;
  int commandCameFirst = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    player_.m_track = kTrack;
    player_.m_state = Playing;
    player_.LoadTrack(kTrack);
    BASS_MusicPlayEx(player_.m_music, nearEnd, -1, TRUE);
    platform::PumpPending();
    const int chunksBefore = static_cast<int>(random() % kChunksBeforeCommand);
    const int spin = static_cast<int>(random() % 2000);
    std::atomic<int> rendered{0};
    // The output renders far faster than the ear hears, but not so fast that a call on the bus
    // cannot overtake it.
    std::thread renderer([&rendered] {
      for (int i = 0; i < kChunksPastTheEnd; ++i) {
        platform::audio::RenderOnDemand(kChunk);
        rendered.store(i + 1);
        std::this_thread::sleep_for(kChunkPause);
      }
    });
    std::thread caller([&] {
      while (rendered.load() < chunksBefore) std::this_thread::yield();
      SpinFor(spin);
      EXPECT_TRUE(remote.Call(kPlayer, "PlayPause"));
    });
    // Every third round the window's own thread changes the track meanwhile, as NEXT does: the
    // end of the module it lets go must then not count.
    const bool trackChange = round % 3 == 2;
    if (trackChange) {
      while (rendered.load() < static_cast<int>(random() % kChunksBeforeCommand)) std::this_thread::yield();
      player_.OnButtonClick("NEXT");
    }
    caller.join();
    renderer.join();
    platform::PumpPending();

    // One toggle from playing: paused, on this track or, if its end was acted on, the next.
    ASSERT_EQ(player_.m_state, Paused);
    ASSERT_TRUE(player_.m_track == kTrack || player_.m_track == kTrack + 1) << player_.m_track;
    if (trackChange) {
      ASSERT_EQ(player_.m_track, kTrack + 1);
      ASSERT_TRUE(player_.m_moduleStarted) << "the pause came after the change";
    } else {
      // An end acted on before the pause started the next track; one after it loaded the next
      // track paused, not started.
      const bool endFirst = player_.m_track == kTrack + 1 && player_.m_moduleStarted;
      ++(endFirst ? endCameFirst : commandCameFirst);
    }
    ASSERT_EQ(desktop.String(kPlayer, "PlaybackStatus"), "Paused");
    ASSERT_EQ(desktop.Metadata("xesam:trackNumber"), std::to_string(player_.m_track + 1));
    ASSERT_EQ(desktop.Bool(kPlayer, "CanGoPrevious"), true);
    ASSERT_TRUE(Silent());

    // And the next PlayPause plays the track the player and the desktop show.
    ASSERT_TRUE(desktop.Call(kPlayer, "PlayPause"));
    platform::PumpPending();
    ASSERT_EQ(player_.m_state, Playing);
    ASSERT_EQ(desktop.String(kPlayer, "PlaybackStatus"), "Playing");
    ASSERT_EQ(desktop.Metadata("xesam:trackNumber"), std::to_string(player_.m_track + 1));
    ASSERT_TRUE(player_.m_moduleStarted);
  }
  // Both orders of the race came up, or the test proved nothing about it.
  EXPECT_GT(endCameFirst, 0);
  EXPECT_GT(commandCameFirst, 0);
}

}  // namespace
}  // namespace bus_test
