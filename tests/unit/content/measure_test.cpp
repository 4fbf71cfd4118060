// The measurements on fixtures whose answers are known: a pattern walk written cell by cell, a tone
// placed in the stereo field, and tones whose centroid is their pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>

#include "tools/compose/synth.h"
#include "tools/compose/writer.h"
#include "tools/measure/figures.h"
#include "tools/measure/centroid_track.h"

namespace content_test {
namespace {

compose::Instrument Sine(int panning) {
  compose::Instrument sine;
  sine.name = "sine";
  sine.sample = compose::synth::MakeTone({.wave = compose::synth::Wave::kSine, .period = 32});
  sine.sample.panning = panning;
  return sine;
}

void Note(compose::Pattern& pattern, int row, int channel, int instrument) {
  pattern.at(row, channel).note = 49;
  pattern.at(row, channel).instrument = static_cast<uint8_t>(instrument);
  pattern.at(row, channel).volume = 48;
}

// Channel 0 plays instruments 1 and 2, channel 1 only 1; pattern 0 plays twice. Its 16-row blocks:
// "instrument 1 on row 0" four times (both channels, both passes), "instrument 2" twice, and the
// last pattern's late note once.
TEST(MeasureScore, CountsInstrumentsRepeatsAndUniqueBlocksAlongTheOrders) {
  compose::Song song;
  song.name = "walk";
  song.channels = 2;
  song.instruments = {Sine(128), Sine(128)};
  compose::Pattern first(32, 2), second(32, 2);
  Note(first, 0, 0, 1);
  Note(first, 16, 0, 2);
  Note(first, 0, 1, 1);
  Note(second, 3, 0, 1);
  song.patterns = {first, second};
  song.orders = {0, 0, 1};
  std::vector<uint8_t> bytes = compose::WriteXm(song);
  openmpt::module module(bytes);
  const measure::ScoreFigures f = measure::MeasureScore(module);
  EXPECT_DOUBLE_EQ(1.5, f.instruments_per_channel);
  EXPECT_DOUBLE_EQ(2.0 / 3, f.reused_orders);
  EXPECT_DOUBLE_EQ(1.0 / 7, f.unique_blocks);
}

double WidthOf(int panning) {
  compose::Song song;
  song.name = "width";
  song.channels = 1;
  song.instruments = {Sine(panning)};
  compose::Pattern pattern(64, 1);
  Note(pattern, 0, 0, 1);
  song.patterns = {pattern};
  song.orders = {0};
  return measure::Measure(compose::WriteXm(song)).sound.width_db;
}

TEST(MeasureSound, WidthIsSideAgainstMid) {
  EXPECT_LT(WidthOf(128), -30);     // centred: no side at all
  EXPECT_NEAR(0, WidthOf(0), 0.5);  // one speaker: side as loud as mid
  EXPECT_GT(WidthOf(64), WidthOf(128));
  EXPECT_LT(WidthOf(64), WidthOf(0));
}

std::vector<float> Tone(double hz, int rate, size_t frames) {
  std::vector<float> tone(frames);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / rate));
  return tone;
}

// Windows of eight transforms, so that each tone below fills windows of its own.
TEST(CentroidTrack, ATonesCentroidIsItsPitchAndAlternatingTonesVary) {
  constexpr int kRate = 44100;
  constexpr size_t kWindow = 8 * 2048;
  measure::CentroidTrack steady(kRate, kWindow, 0.003);
  std::vector<float> tone = Tone(1000, kRate, 4 * kWindow);
  steady.Add(tone.data(), tone.size());
  ASSERT_EQ(4u, steady.centroids().size());
  EXPECT_NEAR(1000, steady.centroids()[1], 40);
  EXPECT_LT(steady.Variation(), 0.02);

  // 500 Hz and 2000 Hz window by window: mean 1250, deviation 750.
  measure::CentroidTrack moving(kRate, kWindow, 0.003);
  for (int i = 0; i < 8; ++i) {
    std::vector<float> window = Tone(i % 2 ? 2000 : 500, kRate, kWindow);
    moving.Add(window.data(), window.size());
  }
  EXPECT_NEAR(0.6, moving.Variation(), 0.06);

  measure::CentroidTrack silent(kRate, kWindow, 0.003);
  std::vector<float> nothing(3 * kWindow);
  silent.Add(nothing.data(), nothing.size());
  EXPECT_TRUE(silent.centroids().empty());
}

}  // namespace
}  // namespace content_test
