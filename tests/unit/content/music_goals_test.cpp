// Every track measured the way real tracker modules by people are measured, held to what they are
// like: instruments that change on a channel, few literal repeats, moving dynamics and timbre, a
// stereo image, one loudness across the disk, and room left under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/unit/content/resource_script.h"
#include "tools/compose/catalogue.h"
#include "tools/measure/figures.h"

namespace content_test {
namespace {

using compose::kTracks;

constexpr size_t kTrackLimit = 400 * 1024, kDiskLimit = 3 * 1000 * 1000;
constexpr double kDiskLufs = -16;

std::vector<uint8_t> ModuleBytes(int track) { return ReadResourceFile(std::string("music/") + kTracks[track].file); }

class GoalsTest : public ::testing::TestWithParam<int> {};

TEST_P(GoalsTest, SoundsComposedRatherThanGenerated) {
  const std::vector<uint8_t> bytes = ModuleBytes(GetParam());
  EXPECT_LE(bytes.size(), kTrackLimit);
  const measure::Figures f = measure::Measure(bytes);
  ASSERT_TRUE(f.loaded) << kTracks[GetParam()].file;
  EXPECT_GE(f.score.instruments_per_channel, 1.5);
  EXPECT_LE(f.score.reused_orders, 0.25);
  EXPECT_GE(f.score.unique_blocks, 0.30);
  EXPECT_GE(f.sound.loudness_range_lu, 3.0);
  EXPECT_LE(f.sound.loudness_range_lu, 8.0);
  EXPECT_GE(f.sound.centroid_variation, 0.30);
  EXPECT_GE(f.sound.width_db, -15.0);
  EXPECT_LE(f.sound.width_db, -9.0);
  EXPECT_NEAR(f.sound.integrated_lufs, kDiskLufs, 1.0);
  EXPECT_LE(f.sound.true_peak_dbtp, -1.0);
}

INSTANTIATE_TEST_SUITE_P(AllTracks, GoalsTest, ::testing::Range(0, compose::kTrackCount),
                         [](const ::testing::TestParamInfo<int>& p) { return "Track" + std::to_string(p.param); });

TEST(DiskGoals, InstrumentsChangeOnAverageAndLoudnessIsLevelledByLufs) {
  double instruments = 0, quietest = 0, loudest = -1e9;
  size_t bytes = 0;
  for (int i = 0; i < compose::kTrackCount; ++i) {
    const std::vector<uint8_t> module = ModuleBytes(i);
    bytes += module.size();
    const measure::Figures f = measure::Measure(module);
    ASSERT_TRUE(f.loaded) << kTracks[i].file;
    instruments += f.score.instruments_per_channel;
    quietest = i == 0 ? f.sound.integrated_lufs : std::min(quietest, f.sound.integrated_lufs);
    loudest = std::max(loudest, f.sound.integrated_lufs);
  }
  EXPECT_GE(instruments / compose::kTrackCount, 2.0);
  EXPECT_LE(loudest - quietest, 1.0);
  EXPECT_LE(bytes, kDiskLimit);
}

}  // namespace
}  // namespace content_test
