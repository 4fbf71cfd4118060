// Opens the library for on-demand output, so that a test pulls the frames it wants heard.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/bass.h"
#include "platform/audio/testing.h"
#include "tests/support/audio_modules.h"

namespace audio_test {

constexpr DWORD kRate = 44100;
constexpr DWORD kPlayerFlags = BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD;

inline DWORD Position(DWORD order, DWORD row) { return order | (row << 16); }

inline bool AnyNonZero(const std::vector<float>& samples) {
  for (float sample : samples) {
    if (sample != 0.0f) return true;
  }
  return false;
}

// libopenmpt's float output can differ in its last bit with the size of its reads, so sound is
// compared within a tolerance far below one step of 16-bit output.
inline void ExpectSameSound(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  std::size_t worst = 0;
  float worst_difference = 0.0f;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const float difference = std::abs(actual[i] - expected[i]);
    if (difference > worst_difference) {
      worst = i;
      worst_difference = difference;
    }
  }
  EXPECT_LE(worst_difference, 1e-6f) << "at sample " << worst;
}

class OnDemandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::audio::UseOnDemandOutput());
    ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr));
  }
  void TearDown() override { BASS_Free(); }

  HMUSIC Load(const std::vector<std::uint8_t>& bytes) {
    return BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), kPlayerFlags);
  }
  static std::vector<float> Pull(std::size_t frames) { return platform::audio::RenderOnDemand(frames); }
};

}  // namespace audio_test
