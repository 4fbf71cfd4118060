// A twelve-bar blues shuffle in E at 96 BPM: the swing comes from alternating row speeds, under a
// boogie bass, organ comping and a harmonica-like lead on the minor pentatonic.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Builds the whole song as one Plan value: global settings first, then the instruments, then one
// layer for each channel, then six twelve-bar sections and the order in which they play. Layers
// pick instruments by one-based number, so the bass names 5 for the upright, while the play order
// picks sections by zero-based index. Sections carry the chords and intensity and layers carry the
// patterns, so inserting an entry in the middle of either list shifts the numbers that refer to
// it.
Plan DustyBoots() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Dusty Boots Shuffle";
  p.gain = 1.60;
  p.channels = 6;
  p.tempo = 96;
  // The first pair of rows lasts 8 + 8 = 16 and the second 4 + 4 = 8, which gives the two-to-one
  // long-short shuffle. The four together make 24, the same as four even rows of 6.
  p.swing = {8, 8, 4, 4};
  p.key = 4;
  p.mode = Mode::kPentatonicMinor;
  p.ritardando = true;
  p.dynamics = 40;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .open_hat = 11, .tom_low = 10, .rim = 9, .crash = 4};
  p.instruments = {
      Make("kick", synth::Kick(r, 120, 50, 0.3, 0.3)),
      Make("snare", synth::Snare(r, 200, 0.22, 0.7, 131), {}, 0, 140),
      Make("ride", synth::HiHat(r * 2, 0.12, 132), {}, 0, 170),
      Make("crash", synth::Crash(r * 2, 0.8, 133)),
      Make("upright", synth::MakeTone({.wave = Wave::kTriangle, .period = 256, .seconds = 0.5, .decay = 0.35}), {}, 0),
      Make("organ", synth::MakeTone({.wave = Wave::kOrgan, .period = 64, .seconds = 0.1}), Sustained(2, 6, 48), 900,
           90),
      Make("harp",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 64,
                            .seconds = 0.4,
                            .detune_cents = {9},
                            .cutoff_start = 3000,
                            .cutoff_end = 1800,
                            .cutoff_time = 0.2,
                            .drive = 1.6}),
           Sustained(3, 12, 48), 900, 170),
      Make("slide guitar", synth::Pluck(r, 128, 0.9, 0.6, 134), {}, 0, 80),
      Vibrato(Make("reed organ",
                   synth::MakeTone({.wave = Wave::kSoftSaw,
                                    .rate = r / 2,
                                    .period = 32,
                                    .cutoff_start = 1600,
                                    .cutoff_end = 1600,
                                    .motion = 0.96,
                                    .cutoff_motion = 0.4}),
                   Sustained(8, 12, 50), 700, 110),
              3, 16, 40),
      Make("rim", synth::Snare(r, 700, 0.05, 0.3, 135), {}, 0, 110),
      Make("floor tom", synth::Tom(r, 95, 0.35), {}, 0, 100),
      Make("washy ride", synth::HiHat(r * 2, 0.35, 136), {}, 0, 190),
  };
  // One layer for each of the six channels in p.channels, so the two have to change together.
  p.layers = {
      Drums({"K...r...K.k.r...", "K...S...K.k.S.s.", "K...S.k.K.k.S.sS"}, 58, 1, "K...S.s.t.t.tTTS"),
      Swap(Drums({"h.h.h.h.h.h.h.h.", "H.h.H.h.H.h.H.h.", "O.h.H.h.O.h.H.h."}, 30, 2), {}, 190),
      Swap(Bass(5, {"R...5...6...5...", "R.3.5.6.7.6.5.3."}, 2, 62, 0), {5, 8}),
      Swap(Voice(6, 1, 3, 40, 1, {"x.-.x.-.x.-.x.-.", "..x-..x-..x-..x-"}), {6, 9}, 80),
      Swap(Voice(6, 2, 3, 40, 1, {"x.-.x.-.x.-.x.-.", "..x-..x-..x-..x-"}), {6, 9}, 176),
      Swap(
          Lead(7, 4, 56, {"x.x.x...x.x.....", "x...x.x.x...x...", "..x.x.x.x.......", "x.......x......."}, 1, 0x34, 25),
          {7, 8}, 150),
  };
  // Twelve chords of 16 rows fill the 192 rows exactly. Each Arc digit covers two bars, so 001111
  // holds level 0 for four bars and level 1 for the other eight.
  Section intro = Arc(Part("E7 A7 E7 E7 A7 A9 E7 C#7 F#m7 B7 E7 B7sus4", 16, 192, 1, 1), "001111", 2);
  Section head = Arc(Part("E7 A7 E7 E9 A7 A#dim7 E7/B C#7 F#m7 B7 E7 B7", 16, 192, 2, 3), "122222", 2);
  Section head2 = Arc(Part("E9 A7 E7 E7 A9 A#dim7 E7 C#7 B7 A7 E7 B7", 16, 192, 2, 3), "212220", 2, 1);
  head2.answer = true;
  Section solo = Arc(Part("E7 A7 E7 E7 A7 A7 E7 E7 B7 A7 E7 B7", 16, 192, 3, 7), "233333", 2);
  // The leading 0 drops the level for the first two bars before the solo returns at 3.
  Section solo2 = Arc(Part("E7 A9 E7 E7/G# A7 A#dim7 E7/B C#7 F#m7 B7 E6 B7", 16, 192, 3, 8), "033333", 2, 1);
  solo2.answer = true;
  solo2.lift = 12;
  Section ending = Arc(Part("E7 A7 E7 E7 A7 A#dim7 E7 C#7 F#m7 B7 E7 E7", 16, 192, 2, 3), "221100", 2);
  ending.ending = true;
  p.sections = {intro, head, head2, solo, solo2, ending};
  p.orders = {0, 1, 2, 3, 4, 5};
  return p;
}

}  // namespace compose
