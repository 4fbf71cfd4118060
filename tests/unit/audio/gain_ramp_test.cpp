// The volume's glide: no frame moves the gain further than the glide allows, it lands exactly on
// the new level and holds there.
#include "platform/audio/gain_ramp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace audio_test {
namespace {

using platform::audio::GainRamp;

constexpr std::size_t kGlide = 220;

// The gain applied to each frame of `frames` frames of full-scale input.
std::vector<float> GainsOver(GainRamp& ramp, std::size_t frames) {
  std::vector<float> out(2 * frames, 1.0f);
  ramp.Apply(out.data(), frames);
  std::vector<float> gains;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    EXPECT_EQ(out[2 * frame], out[2 * frame + 1]);
    gains.push_back(out[2 * frame]);
  }
  return gains;
}

float LargestStep(float from, const std::vector<float>& gains) {
  float largest = 0.0f;
  for (float gain : gains) {
    largest = std::max(largest, std::abs(gain - from));
    from = gain;
  }
  return largest;
}

TEST(GainRampTest, GlidesWithinTheAllowedStepAndLands) {
  struct Case {
    float from, to;
  };
  for (const Case c : {Case{1.0f, 0.0f}, Case{0.0f, 1.0f}, Case{0.8f, 0.75f}}) {
    GainRamp ramp;
    ramp.SetGlideFrames(kGlide);
    ramp.Jump(c.from);
    ramp.GlideTo(c.to);
    // Pulled in odd slices, as an output asks for frames.
    std::vector<float> gains;
    for (std::size_t slice : {1u, 100u, 37u, 300u}) {
      const std::vector<float> part = GainsOver(ramp, slice);
      gains.insert(gains.end(), part.begin(), part.end());
    }
    const float allowed = std::abs(c.to - c.from) / kGlide * 1.001f;
    EXPECT_LE(LargestStep(c.from, gains), allowed) << c.from << " -> " << c.to;
    EXPECT_NE(gains[0], c.to) << "the first frame already jumped";
    EXPECT_EQ(gains[kGlide - 1], c.to);
    for (std::size_t frame = kGlide; frame < gains.size(); ++frame) ASSERT_EQ(gains[frame], c.to);
  }
}

TEST(GainRampTest, ANewLevelMidwayGlidesOnFromWhereTheGainIs) {
  GainRamp ramp;
  ramp.SetGlideFrames(kGlide);
  ramp.GlideTo(0.0f);
  const std::vector<float> first = GainsOver(ramp, kGlide / 2);
  ramp.GlideTo(1.0f);
  const std::vector<float> second = GainsOver(ramp, 2 * kGlide);
  EXPECT_LE(LargestStep(first.back(), second), 1.0f / kGlide * 1.001f);
  EXPECT_EQ(second.back(), 1.0f);
}

}  // namespace
}  // namespace audio_test
