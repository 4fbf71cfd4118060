// A march in B-flat major in two-four at 116 BPM: bass drum and snare, oom-pah tuba and brass, a
// trumpet tune and a trio in E-flat doubled by a piccolo.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Writes the march on a grid of 8-row bars, which every drum, bass and melody string has to match.
// The kit and layers select samples by position from 1, and the order list selects sections by
// index from 0. Key changes are stored on the sections themselves, over the plan's own key.
Plan TinGullMarch() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "March of the Tin Gulls";
  p.gain = 1.23;
  p.channels = 6;
  p.tempo = 116;
  // Two beats of four rows each. The figure strings are eight characters long for this reason, and
  // a 16-character one from another track would not fit a bar.
  p.bar_rows = 8;
  p.key = 10;
  p.mode = Mode::kMajor;
  p.dynamics = 120;
  // The low tom is the field drum, entry 10, used by the T and t in the snare line's fill.
  p.kit = {.kick = 1, .snare = 2, .tom_low = 10, .crash = 3};
  // Horns, trumpet and tuba start with a lower cutoff and open within about 0.05 seconds, so the
  // tone brightens just after the attack as brass does. The clarinet's 32 samples at r / 2 equal
  // the 64 at r of the horns and trumpet it stands in for.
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
      Make("clarinet",
           synth::MakeTone({.wave = Wave::kHollow,
                            .rate = r / 2,
                            .period = 32,
                            .seconds = 0.4,
                            .cutoff_start = 2200,
                            .cutoff_end = 2200,
                            .motion = 0.96,
                            .cutoff_motion = 0.3}),
           Sustained(4, 12, 48), 900, 110),
      Make("glockenspiel", synth::Bell(r, 32, 3.0, 1.2, 0.5), Fading(120), 0, 200),
      Make("field drum", synth::Tom(r, 150, 0.3), {}, 0, 120),
  };
  // The oom-pah is split between two layers: the tuba plays on rows 0 and 4, the two beats, and
  // the horns answer on rows 2 and 6. Double follows layer 4, the trumpet's Lead, twelve semitones
  // higher on instrument 7, the piccolo.
  p.layers = {
      Drums({"K...K...", "K...K...", "K...K..y"}, 56, 1, "K...K.Ky"),
      Drums({"s.s.S...", "s.ssS.s.", "sssSs.sS"}, 44, 1, "SsSsTtTS"),
      Swap(Bass(4, {"R...5...", "R...5...", "R...5...", "R...5.3."}, 2, 50, 0), {4, 8}),
      Swap(Voice(5, 1, 3, 34, 0, {"x.......", "..x-..x-"}), {5, 8}, 70),
      Swap(Lead(6, 4, 50, {"x.x.x.x.", "x..xx.x.", "x.xxx...", "x..x..x.", "x......."}, 1, 0x22), {6, 8}, 180),
      Double(4, 12, 26, 7, 3),
  };
  // Four chords of one bar make 32 rows, covered by two arc digits of two bars.
  Section intro = Arc(Part("Bb F/A Bb F", 8, 32, 1, 1), "01", 2);
  // Twelve one-bar chords make 96 rows, so the arc needs six digits at two bars each. The other
  // long sections keep the same sum.
  Section a = Arc(Part("Bb Bb F F Bb Bb/D Eb F Bb Gm C7 F7", 8, 96, 2, 3), "122232", 2);
  Section a2 = Arc(Part("Bb Bb F F Bb Bb/D Eb Edim7 Bb/F Gm F7 Bb", 8, 96, 2, 3), "222322", 2);
  a2.answer = true;
  a2.colour = 1;
  Section b = Arc(Part("Gm Gm Dm Dm Eb Eb Bb Bb Cm F7 Bb F7", 8, 96, 2, 6), "011222", 2);
  Section trio = Arc(Part("Eb Eb Bb7 Bb7 Eb Eb Ab Bb7 Eb Cm Bb7 Eb", 8, 96, 3, 9), "001122", 2);
  // B flat is 10, and five semitones up gives 15, which wraps past 12 to 3, E flat.
  trio.key = 3;  // the trio moves to the subdominant, and begins softly
  trio.colour = 1;
  Section trio2 = Arc(Part("Eb Eb/G Bb7 Bb7 Eb Eb7 Ab Adim7 Eb/Bb Cm Bb7 Eb", 8, 96, 3, 9), "233333", 2);
  // Each section carries its own key, so the second trio has to set it again or it would stay in B
  // flat.
  trio2.key = 3;
  trio2.answer = true;
  trio2.lift = 12;
  Section ending = Arc(Part("Bb Bb F F Bb Bb Eb F Bb Gm F7 Bb", 8, 96, 3, 3), "333322", 2);
  ending.answer = true;
  ending.ending = true;
  p.sections = {intro, a, a2, b, trio, trio2, ending};
  // One pattern of 32 rows and seven of 96 add up to 704 rows, or 88 bars. Only the first strain,
  // entry 1, is heard twice.
  p.orders = {0, 1, 2, 3, 1, 4, 5, 6};
  return p;
}

}  // namespace compose
