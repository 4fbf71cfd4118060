// The module's end arriving on a rendering thread while the window's thread clicks, seeks or
// destroys the player: exactly one advance per end acted on, and none once the window is gone.
#include <atomic>
#include <memory>
#include <random>
#include <thread>

#include "app/resources/resource.h"
#include "platform/audio/testing.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

constexpr int kTrack = 3;
constexpr std::size_t kChunk = 512;
constexpr int kChunksPastTheEnd = 32;
// The end comes within the first few chunks after LastPositionBeforeTheEnd.
constexpr int kChunksBeforeCommand = 6;

std::atomic<int> endsSeen{0};

// Lets the renderer get a varying head start, so that each order of the race comes up.
void SpinFor(int steps) {
  for (std::atomic<int> i = 0; i < steps; ++i) {
  }
}

void CountEnd(HSYNC, DWORD, DWORD, DWORD) { endsSeen.fetch_add(1); }

// The last position reached before the module ended, from its last order in small steps.
DWORD LastPositionBeforeTheEnd(PlayerDialog& player) {
  int track = player.m_track;
  DWORD last = BASS_MusicGetLength(player.m_music) - 1;
  BASS_MusicPlayEx(player.m_music, last, -1, TRUE);
  DWORD position = last;
  for (int i = 0; i < 20000 && player.m_track == track; ++i) {
    position = BASS_ChannelGetPosition(player.m_music);
    platform::audio::RenderOnDemand(kChunk);
    platform::PumpPending();
  }
  return position;
}

class EndRaceTest : public PlayerTest {
 protected:
  // Puts the player on kTrack, playing, one step before its end, with the ends counted.
  void ArmNearTheEnd(DWORD nearEnd) {
    player_.m_track = kTrack;
    player_.m_state = Playing;
    player_.LoadTrack(kTrack);
    BASS_MusicPlayEx(player_.m_music, nearEnd, -1, TRUE);
    endsSeen = 0;
    BASS_ChannelSetSync(player_.m_music, BASS_SYNC_END, 0, &CountEnd, 0);
  }
};

struct RaceCase {
  const char* command;
  // The track expected afterwards, from the number of ends the library delivered.
  int (*expectedTrack)(int ends);
};

TEST_F(EndRaceTest, CommandsMeetingTheEndAdvanceExactlyOncePerEndActedOn) {
  Open();
  player_.m_track = kTrack;
  player_.LoadTrack(kTrack);
  DWORD nearEnd = LastPositionBeforeTheEnd(player_);
  const RaceCase cases[] = {
      {"NEXT", [](int) { return kTrack + 1; }},
      {"PREV", [](int) { return kTrack - 1; }},
      {"STOP", [](int ends) { return kTrack + ends; }},
      {"SEEK", [](int ends) { return kTrack + ends; }},
  };
  std::mt19937 random(7);
  int endsActedOn = 0;
  int endsMissedByTheCommand = 0;
  for (int round = 0; round < 3000; ++round) {
    const RaceCase& race = cases[round % 4];
    SCOPED_TRACE(race.command);
    ArmNearTheEnd(nearEnd);
    // The command waits for a random number of chunks, before or after the one that holds the end,
    // then for a random moment more: every order of the race comes up whatever the machine's speed.
    const int chunksBefore = static_cast<int>(random() % kChunksBeforeCommand);
    const int spin = static_cast<int>(random() % 2000);
    std::atomic<int> rendered{0};
    std::thread renderer([&rendered] {
      for (int i = 0; i < kChunksPastTheEnd; ++i) {
        platform::audio::RenderOnDemand(kChunk);
        rendered.store(i + 1);
      }
    });
    while (rendered.load() < chunksBefore) std::this_thread::yield();
    SpinFor(spin);
    if (std::string(race.command) == "SEEK") {
      player_.SetTrackbarPos("POSITION", 0);
      player_.OnTrackbarNotify("POSITION", 4, 0);
      player_.OnTrackbarNotify("POSITION", 8, 0);
    } else {
      player_.OnButtonClick(race.command);
    }
    renderer.join();
    platform::PumpPending();
    int ends = endsSeen.load();
    ASSERT_LE(ends, 1);
    ASSERT_EQ(race.expectedTrack(ends), player_.m_track) << "round " << round << ", ends " << ends;
    const bool endMatters = race.expectedTrack(1) != race.expectedTrack(0);
    endsActedOn += endMatters && ends == 1;
    endsMissedByTheCommand += endMatters && ends == 0;
  }
  // Both orders of the race happened, or the test proved nothing about it.
  EXPECT_GT(endsActedOn, 0);
  EXPECT_GT(endsMissedByTheCommand, 0);
}

TEST_F(EndRaceTest, NothingTouchesThePlayerDestroyedWhileItsEndIsProduced) {
  std::mt19937 random(11);
  DWORD nearEnd = 0;
  for (int round = 0; round < 300; ++round) {
    auto player = std::make_unique<PlayerDialog>();
    ASSERT_TRUE(player->Create(IDD_QUASEL_DIALOG));
    platform::PumpPending();
    player->m_track = kTrack;
    player->LoadTrack(kTrack);
    if (round == 0) nearEnd = LastPositionBeforeTheEnd(*player);
    player->m_track = kTrack;
    player->LoadTrack(kTrack);
    BASS_MusicPlayEx(player->m_music, nearEnd, -1, TRUE);
    int spin = static_cast<int>(random() % 2000);
    std::thread renderer([] {
      for (int i = 0; i < kChunksPastTheEnd; ++i) platform::audio::RenderOnDemand(kChunk);
    });
    SpinFor(spin);
    player->DestroyWindow();
    renderer.join();
    ASSERT_EQ(nullptr, thePlayer.load());
    ASSERT_EQ(0u, player->m_music);
    player.reset();
    // Whatever was posted or still due finds no window and no module.
    platform::audio::RenderOnDemand(kChunk * kChunksPastTheEnd);
    platform::PumpPending();
  }
}

}  // namespace
}  // namespace app_test
