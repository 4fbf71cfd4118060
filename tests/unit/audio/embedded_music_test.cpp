// The program's own fourteen modules play through the layer: the length the player divides by
// is each track's order count, and each one sounds and comes to an end that is notified once.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/unit/audio/on_demand_fixture.h"
#include "tests/unit/audio/sync_recorder.h"

namespace audio_test {
namespace {

constexpr DWORD kTrackOrders[14] = {15, 20, 35, 4, 6, 3, 13, 8, 11, 7, 57, 18, 6, 35};
// Longer than any single pattern can last, so that a module that never ends is caught.
constexpr std::size_t kLongestOrderFrames = 60 * kRate;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(OnDemandTest, EveryEmbeddedModuleHasItsOrdersSoundsAndEndsOnce) {
  int tracks_found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUASEL_MUSIC_DIR)) {
    const std::string name = entry.path().filename().string();
    const int track = std::stoi(name.substr(0, 2));
    ASSERT_TRUE(track >= 0 && track < 14) << name;
    ++tracks_found;
    ResetSyncRecords();

    const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
    const HMUSIC music = Load(bytes);
    ASSERT_NE(music, 0u) << name;
    EXPECT_EQ(BASS_MusicGetLength(music), kTrackOrders[track]) << name;
    ASSERT_NE(BASS_ChannelSetSync(music, BASS_SYNC_ONETIME | BASS_SYNC_END, 0, RecordSync, 0), 0u);
    ASSERT_TRUE(BASS_MusicPlay(music));
    EXPECT_TRUE(AnyNonZero(Pull(kRate))) << name;

    const DWORD last_order = kTrackOrders[track] - 1;
    ASSERT_TRUE(BASS_MusicPlayEx(music, Position(last_order, 0), kPlayerFlags, TRUE)) << name;
    for (std::size_t pulled = 0; g_sync_records[0].calls == 0 && pulled < kLongestOrderFrames; pulled += kRate) {
      Pull(kRate);
      EXPECT_EQ(BASS_ChannelGetPosition(music) & 0xFFFF, last_order) << name;
    }
    EXPECT_EQ(g_sync_records[0].calls, 1) << name;
    EXPECT_FALSE(AnyNonZero(Pull(kRate))) << name;
    EXPECT_EQ(g_sync_records[0].calls, 1) << name;
    ASSERT_TRUE(BASS_MusicFree(music));
  }
  EXPECT_EQ(tracks_found, 14);
}

}  // namespace
}  // namespace audio_test
