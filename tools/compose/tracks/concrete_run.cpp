// Drum and bass in G minor at 172 BPM: two-step breaks, a detuned reese bass over a sine sub, pads
// and a bell theme, with a breakdown that winds back up into the drop.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// A row at 172 BPM lasts 1458 frames; the break's rows are laid 6 offset steps apart.
constexpr int kBreakRow = 6 * 256;

// Returns the plan as plain data; Arrange turns it into a Song. Its 16 channels rule out WriteMod,
// which accepts four.
Plan ConcreteRun() {
  using namespace kit;
  using synth::Wave;
  // The hats, shaker and crash are made at twice this rate to keep their highs. The two moving
  // tones use half of it with half the period, so they sound at the same pitch in half the frames;
  // their low cutoffs lose little by it.
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Concrete Run";
  p.gain = 0.98;
  p.channels = 16;
  p.tempo = 172;
  p.key = 7;
  p.mode = Mode::kMinor;
  p.dynamics = 40;
  // Numbers are 1-based places in the instrument list below. The ride serves as the open hat, and
  // one tom sample serves both tom letters.
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .open_hat = 4, .tom_low = 11, .tom_high = 11, .shaker = 12, .crash = 13};
  // Order matters: the kit, layers and colour lists refer to these by position, so add new
  // instruments at the end. The break takes 16 rows of 1536 frames plus a spare one, 26112 in all.
  // Its kBreakRow must match the one given to the break layer, or the slices would miss their
  // hits.
  p.instruments = {
      Make("kick", synth::Kick(r, 200, 52, 0.22, 0.9)),
      Make("snare", synth::Snare(r, 185, 0.2, 0.75, 71), {}, 0, 130),
      Make("hat", synth::HiHat(r * 2, 0.03, 72), {}, 0, 160),
      Make("ride", synth::HiHat(r * 2, 0.25, 73), {}, 0, 100),
      Make("reese",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.8,
                            .detune_cents = {-18, 12},
                            .cutoff_start = 700,
                            .cutoff_end = 700,
                            .drive = 2.5}),
           Sustained(0, 10, 50), 900),
      Make("sub", synth::MakeTone({.wave = Wave::kSine, .period = 256, .seconds = 0.1}), Sustained(0, 10, 56), 900),
      Make("pad",
           synth::MakeTone({.wave = Wave::kTriangle,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-8, 8},
                            .cutoff_start = 3000,
                            .cutoff_end = 3000}),
           Sustained(40, 20, 48), 300),
      Make("bell", synth::Bell(r, 32, 3.5, 1.6, 0.4), Fading(100), 0, 150),
      Make("stab",
           synth::MakeTone({.wave = Wave::kSquare,
                            .period = 64,
                            .seconds = 0.25,
                            .cutoff_start = 2500,
                            .cutoff_end = 800,
                            .cutoff_time = 0.1,
                            .resonance = 2.0,
                            .decay = 0.09}),
           {}, 0, 90),
      Make("riser", synth::NoiseSweep(r, 1.0, 74)),
      Make("tom", synth::Tom(r, 130, 0.3)),
      Make("shaker", synth::Shaker(r * 2, 75), {}, 0, 200),
      Make("crash", synth::Crash(r * 2, 0.9, 76)),
      Make("break", synth::Break(r, "k.h.s.hgh.k.s.hg", kBreakRow, 77), {}, 0, 150),
      Make("rolling reese",
           synth::MakeTone({.wave = Wave::kSaw,
                            .rate = r / 2,
                            .period = 128,
                            .cutoff_start = 500,
                            .cutoff_end = 500,
                            .resonance = 2.2,
                            .drive = 2.5,
                            .motion = 0.98,
                            .cutoff_motion = 1.0}),
           Sustained(0, 10, 50), 900),
      Make("choir",
           synth::MakeTone({.wave = Wave::kHollow,
                            .rate = r / 2,
                            .period = 32,
                            .cutoff_start = 1600,
                            .cutoff_end = 1600,
                            .motion = 0.95,
                            .cutoff_motion = 0.5}),
           Sustained(50, 20, 50), 400, 170),
  };
  // One layer per channel, 16 in all. The Double and Echo layers name the channel they follow,
  // counted from 0: 4 is the bass, 9 the lead and 11 the broken chords, so inserting a layer above
  // them means renumbering. In the break templates a digit is the row of the recorded bar to play
  // from: 0 and a are kicks, 4 and c snares, so the third template's second 4 repeats the snare.
  p.layers = {
      Drums({"K.........K.....", "K.........K..k.."}, 62, 1, "K.........K.y..."),
      Drums({"....S.......S...", "....S..s....S.s."}, 54, 1, "S.s.S.ssS.S.SSSS"),
      Swap(Drums({"h.h.h.h.h.h.h.h.", "hhhHhhhHhhhHhhhH"}, 30, 1), {}, 214),
      // The break, sliced: played straight, then its hits reordered the way a jungle producer would.
      Swap(Break(14, {"0...4...8...c...", "0.2.4..78.a.c.ef", "0.2.4.4.8.ac4.c4"}, kBreakRow, 40, 2), {}, 46),
      Swap(Bass(5, {"R.......R...R...", "R.....r.R...5.r.", "R.....r.R..8.5.r"}, 1, 48, 1), {5, 15}),
      Double(4, 0, 56, 6, 1),
      Swap(Voice(7, 0, 3, 30), {7, 16}, 48),
      Swap(Voice(7, 1, 3, 30), {7, 16}, 208),
      Swap(Voice(7, 2, 3, 28), {7, 16}, 128),
      Swap(Lead(8, 4, 44, {"x.....x.....x...", "x...x.....x.x...", "x.x.x...x.......", "x..............."}, 2), {8, 9},
           150),
      Echo(9, 6, 30, 60, 2),
      Swap(Broken(9, {"0.....1.....2...", "0..1..2..1..0.1."}, 4, 34, 0), {9, 8}, 100),
      Echo(11, 3, 28, 200, 0),
      Swap(Drums({"..p...p...p...pp", "..p.o.p...p.o.pp"}, 24, 2), {}, 210),
      Drums({"................"}, 40, 2, "........t.t.tttt"),
      Fx(10, 42),
  };
  // Four chords of 32 rows fill the 128 rows, which are eight 16-row bars.
  Section intro = Part("Gm9 Bbmaj7 Ebmaj7 Dsus4", 32, 128, 0, 1);
  intro.fade_in = true;
  intro.colour = 1;
  Section intro2 = Part("Gm9 Bbmaj7 Ebmaj7 D7", 32, 128, 1, 1);
  intro2.riser = true;
  Section drop = Part("Gm Eb Bb F", 32, 128, 3, 3);
  // Four digits of two bars each cover the eight bars, with a dip to 2 in the fifth and sixth.
  drop.arc = "3323";
  drop.arc_bars = 2;
  // Shares seed 3 with the first drop and the ending, so the theme returns over changed chords.
  Section drop2 = Part("Gm Ebmaj7 Bb/D F#dim7", 32, 128, 3, 3);
  drop2.answer = true;
  drop2.colour = 1;
  Section verse = Part("Cm9 Eb Gm7 F", 32, 128, 2, 6);
  Section breakdown = Part("Cm9 Ebmaj7 Gm7 Fsus4", 32, 128, 0, 9);
  breakdown.colour = 1;
  // The sweep leads into the drop, which follows this section in the orders.
  breakdown.riser = true;
  Section ending = Part("Gm Eb Bb F", 32, 128, 2, 3);
  ending.ending = true;
  // The orders below index this list from 0, so inserting or moving a section changes what they
  // play.
  p.sections = {intro, intro2, drop, drop2, verse, breakdown, ending};
  // The two intros lead to the drop pair, which comes three times; the verse is played twice in a
  // row the first time round. Section 6 has to stay last because it fades the track out.
  p.orders = {0, 1, 2, 3, 4, 4, 5, 2, 3, 4, 2, 3, 6};
  return p;
}

}  // namespace compose
