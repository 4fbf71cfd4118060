// A march in B-flat major in two-four at 116 BPM: bass drum and snare, oom-pah tuba and brass, a
// trumpet tune and a trio in E-flat doubled by a piccolo.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan TinGullMarch() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "March of the Tin Gulls";
  p.channels = 6;
  p.tempo = 116;
  p.bar_rows = 8;
  p.key = 10;
  p.mode = Mode::kMajor;
  p.kit = {.kick = 1, .snare = 2, .crash = 3};
  p.instruments = {
      Make("bass drum", synth::Kick(r, 100, 55, 0.4, 0.3)),
      Make("field snare", synth::Snare(r, 260, 0.2, 0.8, 81), {}, 0, 150),
      Make("cymbal", synth::Crash(r * 2, 0.7, 82), {}, 0, 100),
      Make("tuba",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 256,
                            .seconds = 0.3,
                            .cutoff_start = 600,
                            .cutoff_end = 900,
                            .cutoff_time = 0.05}),
           Sustained(3, 16, 40), 1400),
      Make("horns",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.3,
                            .cutoff_start = 1200,
                            .cutoff_end = 2400,
                            .cutoff_time = 0.06}),
           Sustained(2, 10, 40), 1600, 90),
      Make("trumpet",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.4,
                            .detune_cents = {5},
                            .cutoff_start = 1500,
                            .cutoff_end = 4500,
                            .cutoff_time = 0.05}),
           Sustained(2, 12, 50), 1000, 150),
      Make("piccolo", synth::MakeTone({.wave = Wave::kTriangle, .period = 32, .seconds = 0.1}), Sustained(3, 10, 50),
           1000, 190),
  };
  p.layers = {
      Drums({"K...K...", "K...K..."}, 56, 1),
      Drums({"s.s.S...", "s.ssS.s.", "sssSs.sS"}, 44, 1, "SsSsSsSS"),
      Bass(4, {"R...5...", "R...5...", "R...5.3."}, 2, 50, 1),
      Voice(5, 1, 3, 34, 1, {"..x-..x-"}),
      Lead(6, 4, 50, {"x.x.x.x.", "x..xx.x.", "x.xxx...", "x..x..x.", "x......."}, 1, 0x22),
      Double(4, 12, 26, 7, 3),
  };
  Section intro = Part("Bb F Bb F", 8, 32, 1, 1);
  Section a = Part("Bb Bb F F Bb Bb Eb F Bb Gm F7 Bb", 8, 96, 2, 3);
  Section a2 = a;
  a2.answer = true;
  Section b = Part("Gm Gm Dm Dm Eb Eb Bb Bb Cm F7 Bb F7", 8, 96, 2, 6);
  Section trio = Part("Eb Eb Bb7 Bb7 Eb Eb Ab Bb7 Eb Cm Bb7 Eb", 8, 96, 3, 9);
  trio.key = 3;  // the trio moves to the subdominant
  Section trio2 = trio;
  trio2.answer = true;
  Section ending = Part("Bb Bb F F Bb Bb Eb F Bb Gm F7 Bb", 8, 96, 3, 3);
  ending.answer = true;
  ending.ending = true;
  p.sections = {intro, a, a2, b, trio, trio2, ending};
  p.orders = {0, 1, 2, 3, 1, 4, 5, 6};
  return p;
}

}  // namespace compose
