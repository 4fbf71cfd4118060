// The composer's writers tune every sample so that a note sounds at its pitch: a sine sample written
// into an XM or a MOD, played by libopenmpt, must come out at the note's frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <string>

#include "tools/compose/synth.h"
#include "tools/compose/writer.h"

namespace content_test {
namespace {

constexpr int kRate = 44100;

std::vector<uint8_t> OneNoteModule(bool mod, int note) {
  compose::Song song;
  song.name = "tuning";
  song.channels = 4;
  compose::Instrument sine;
  sine.name = "sine";
  sine.sample = compose::synth::MakeTone({.wave = compose::synth::Wave::kSine,
                                          .rate = mod ? compose::synth::kModRate : compose::synth::kRate,
                                          .period = 32});
  song.instruments = {sine};
  compose::Pattern pattern(64, 4);
  pattern.at(0, 0).note = static_cast<uint8_t>(note);
  pattern.at(0, 0).instrument = 1;
  pattern.at(0, 0).volume = 48;
  song.patterns = {pattern};
  song.orders = {0};
  return mod ? compose::WriteMod(song) : compose::WriteXm(song);
}

// Upward zero crossings of the left channel over the second half of the first second.
double MeasuredHz(const std::vector<uint8_t>& bytes) {
  openmpt::module module(bytes);
  std::vector<float> left(kRate), right(kRate);
  size_t got = module.read(kRate, kRate, left.data(), right.data());
  int crossings = 0;
  for (size_t i = kRate / 2 + 1; i < got; ++i) crossings += left[i - 1] < 0 && left[i] >= 0;
  return crossings * 2.0;
}

struct Case {
  bool mod;
  int note;
  double hz;
};

class TuningTest : public ::testing::TestWithParam<Case> {};

TEST_P(TuningTest, NoteSoundsAtItsPitch) {
  Case c = GetParam();
  EXPECT_NEAR(c.hz, MeasuredHz(OneNoteModule(c.mod, c.note)), c.hz * 0.01 + 2) << (c.mod ? "MOD" : "XM");
}

// Note 49 is C-4. The sine is recorded an octave up (C-5), so the MOD writer must shift its notes to
// reach C-3 (37) to B-5 (72) with Amiga periods.
INSTANTIATE_TEST_SUITE_P(Writers, TuningTest,
                         ::testing::Values(Case{false, 49, 261.63}, Case{false, 61, 523.25}, Case{false, 30, 87.31},
                                           Case{true, 49, 261.63}, Case{true, 72, 987.77}, Case{true, 37, 130.81}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.mod ? "Mod" : "Xm") + "Note" + std::to_string(info.param.note);
                         });

}  // namespace
}  // namespace content_test
