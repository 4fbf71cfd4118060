// Every module as libopenmpt plays it: the format and header the catalogue gives, a finite end that
// rendering reaches, no clipping and no long silence. The loudness is held in music_goals_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <libopenmpt/libopenmpt.hpp>
#include <string>

#include "tests/unit/content/resource_script.h"
#include "tools/compose/catalogue.h"

namespace content_test {
namespace {

using compose::kTracks;

constexpr int kRate = 44100;
constexpr double kRenderCapSeconds = 400;  // beyond the longest allowed track: a module that loops stops here

// What one playback yields. Times are in seconds, peak is the largest absolute sample, and
// orders_played counts distinct orders, so a repeated one adds nothing.
struct Rendering {
  bool loaded = false;
  std::string type, warnings;
  int orders = 0, channels = 0, orders_played = 0;
  double duration = 0, rendered = 0, peak = 0, longest_silence = 0;
};

std::vector<uint8_t> ModuleBytes(int track) { return ReadResourceFile(std::string("music/") + kTracks[track].file); }

// Plays the module in half-second blocks until it ends or reaches the cap, gathering peak, silence
// and visited orders on the way. A libopenmpt exception at any point leaves loaded false.
Rendering RenderTrack(int track) {
  Rendering r;
  std::vector<uint8_t> bytes = ModuleBytes(track);
  try {
    openmpt::module module(bytes);
    // Makes reading return 0 frames once the song ends, which is what breaks the loop below before
    // the cap.
    module.ctl_set_text("play.at_end", "stop");
    r.loaded = true;
    r.type = module.get_metadata("type");
    r.warnings = module.get_metadata("warnings");
    r.orders = module.get_num_orders();
    r.channels = module.get_num_channels();
    r.duration = module.get_duration_seconds();
    constexpr size_t kBlock = kRate / 2;  // silence is judged per half second
    std::vector<float> buffer(kBlock * 2);
    std::vector<bool> played(static_cast<size_t>(r.orders));
    double silence = 0;
    size_t frames = 0;
    while (frames < kRenderCapSeconds * kRate) {
      size_t got = module.read_interleaved_stereo(kRate, kBlock, buffer.data());
      if (got == 0) break;
      // The order is sampled once per block, after reading it, so one that starts and ends within
      // the same half second can go unmarked.
      const int order = module.get_current_order();
      if (order >= 0 && order < r.orders) played[static_cast<size_t>(order)] = true;
      double block = 0;
      // got counts frames, and a stereo frame has two samples; the last block may be shorter than
      // the buffer.
      for (size_t i = 0; i < got * 2; ++i) {
        block += static_cast<double>(buffer[i]) * buffer[i];
        r.peak = std::max(r.peak, static_cast<double>(std::fabs(buffer[i])));
      }
      frames += got;
      // A block with an RMS below 0.001 of full scale lengthens the current silence, and a louder
      // one resets it. Three quiet blocks in a row make 1.5 s and pass the 2.0 limit; four make
      // 2.0 and fail.
      silence = std::sqrt(block / (got * 2.0)) < 0.001 ? silence + static_cast<double>(got) / kRate : 0;
      r.longest_silence = std::max(r.longest_silence, silence);
    }
    r.rendered = static_cast<double>(frames) / kRate;
    r.orders_played = static_cast<int>(std::count(played.begin(), played.end(), true));
  } catch (const openmpt::exception&) {
    r.loaded = false;
  }
  return r;
}

// Little-endian 16-bit read without a bounds check; the caller must have checked the size first.
int Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

// The parameter is an index into kTracks.
class TrackTest : public ::testing::TestWithParam<int> {};

TEST_P(TrackTest, HeaderIsTheFormatTheCatalogueGives) {
  const compose::TrackInfo& info = kTracks[GetParam()];
  std::vector<uint8_t> b = ModuleBytes(GetParam());
  // The MOD signature occupies bytes 1080 to 1083, the furthest read in this test, so this one
  // fatal check covers the unchecked indexing in both branches.
  ASSERT_GT(b.size(), 1084u) << info.file;
  if (info.mod) {
    EXPECT_EQ(0, std::memcmp(&b[1080], "M.K.", 4));
    EXPECT_EQ(info.orders, b[950]);  // 20-byte title and 31 sample slots of 30 bytes come first
  } else {
    EXPECT_EQ(0, std::memcmp(&b[0], "Extended Module: ", 17));
    // The version word of the XM header, 1.04, with the minor number in the low byte.
    EXPECT_EQ(0x0104, Le16(b, 58));
    EXPECT_EQ(info.orders, Le16(b, 64));
    EXPECT_EQ(0, Le16(b, 66)) << "restart position";
    EXPECT_EQ(info.channels, Le16(b, 68));
  }
}

// One rendering per track carries every playback check: rendering is the slow part.
TEST_P(TrackTest, PlaysOnceToItsEndCleanlyWithinOneToFiveMinutes) {
  const compose::TrackInfo& info = kTracks[GetParam()];
  const Rendering r = RenderTrack(GetParam());
  ASSERT_TRUE(r.loaded) << info.file;
  EXPECT_EQ(info.mod ? "mod" : "xm", r.type);
  EXPECT_EQ(info.orders, r.orders);
  EXPECT_EQ(info.channels, r.channels);
  EXPECT_EQ("", r.warnings);
  ASSERT_TRUE(std::isfinite(r.duration));
  EXPECT_GE(r.duration, 60);
  EXPECT_LE(r.duration, 300);
  // Reaching the cap means the loop ended by its own condition and not by the module's end.
  EXPECT_LT(r.rendered, kRenderCapSeconds) << "rendering never ended";
  EXPECT_EQ(info.orders, r.orders_played) << "a jump back ended the song before its last orders";
  // The length libopenmpt computes must agree with the frames actually produced, to within one
  // block.
  EXPECT_NEAR(r.duration, r.rendered, 0.5);
  EXPECT_LT(r.peak, 0.95);
  EXPECT_LT(r.longest_silence, 2.0);
}

// Range excludes its end, so the indices run from 0 to kTrackCount - 1 and the tests are named
// Track0, Track1 and so on.
INSTANTIATE_TEST_SUITE_P(AllTracks, TrackTest, ::testing::Range(0, compose::kTrackCount),
                         [](const ::testing::TestParamInfo<int>& p) { return "Track" + std::to_string(p.param); });

}  // namespace
}  // namespace content_test
