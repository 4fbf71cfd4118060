// House in C minor at 124 BPM: four-to-the-floor with claps, rims, shakers and open hats around it,
// an acid bass whose filter breathes, organ stabs that turn to strings, a plucked hook that bounces
// between the speakers through its echo, and a breakdown of strings, pad and bell that builds back in.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Fills a Plan from the bottom up: samples go into p.instruments, the kit and the layers point at
// them by number counting from 1, and p.orders points at p.sections by index counting from 0.
// Nothing is linked by name, so moving an entry in one list means renumbering whatever refers to
// it. The sections are shaped as locals and copied into the plan at the end.
Plan NightshiftCircuit() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Nightshift Circuit";
  p.gain = 1.30;
  // One channel for each of the twelve entries in p.layers; keep the two counts together when a
  // layer is added or dropped.
  p.channels = 12;
  p.tempo = 124;
  p.key = 0;
  p.mode = Mode::kMinor;
  p.dynamics = 80;
  // Each value is a position in p.instruments counting from 1: clap is the second entry, crash the
  // tenth. Both toms share entry 13, so low and high tom hits play the same sample. Designated
  // initialisers must follow the order in which the struct declares its fields.
  p.kit = {.kick = 1,
           .hat = 3,
           .open_hat = 4,
           .clap = 2,
           .tom_low = 13,
           .tom_high = 13,
           .rim = 14,
           .shaker = 15,
           .crash = 10};
  // The acid's cycle is 256 samples at r and the breathing acid's is 128 at r / 2, which last
  // equally long, so the two basses that Swap trades start from the same raw pitch. The strings at
  // 64 and the pad at 32 samples on half the rate match in the same way. The pluck's second sample
  // has half the period, an octave higher, for the range split at C of octave 5.
  p.instruments = {
      Make("kick", synth::Kick(r, 150, 46, 0.3, 0.6)),
      Make("clap", synth::Clap(r, 91), {}, 0, 130),
      Make("hat", synth::HiHat(r * 2, 0.04, 92), {}, 0, 160),
      Make("open hat", synth::HiHat(r * 2, 0.2, 93), {}, 0, 100),
      Make("acid",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.35,
                            .cutoff_start = 3000,
                            .cutoff_end = 400,
                            .cutoff_time = 0.2,
                            .resonance = 4.0,
                            .drive = 2.0}),
           Sustained(0, 14, 40), 1500),
      Make("organ", synth::MakeTone({.wave = Wave::kOrgan, .period = 64, .seconds = 0.1}), Fading(14), 0, 110),
      Ranged(Make("pluck", synth::Pluck(r, 64, 0.4, 0.8, 94), {}, 0, 160),
             {{NoteOf(0, 5), synth::Pluck(r, 32, 0.3, 0.9, 99)}}),
      Vibrato(Make("strings",
                   synth::MakeTone({.wave = Wave::kSoftSaw,
                                    .period = 64,
                                    .seconds = 1.0,
                                    .detune_cents = {-8, 8},
                                    .cutoff_start = 3500,
                                    .cutoff_end = 3500}),
                   Sustained(40, 10, 56), 300),
              2, 12, 80),
      Make("riser", synth::NoiseSweep(r, 1.0, 95)),
      Make("crash", synth::Crash(r * 2, 0.9, 96)),
      Make("breathing acid",
           synth::MakeTone({.wave = Wave::kSaw,
                            .rate = r / 2,
                            .period = 128,
                            .cutoff_start = 900,
                            .cutoff_end = 900,
                            .resonance = 3.0,
                            .drive = 1.8,
                            .motion = 0.97,
                            .cutoff_motion = 1.3}),
           Sustained(0, 20, 44), 1500),
      Drift(Make("warm pad",
                 synth::MakeTone({.wave = Wave::kPulse,
                                  .rate = r / 2,
                                  .period = 32,
                                  .cutoff_start = 1800,
                                  .cutoff_end = 1800,
                                  .level = 0.7,
                                  .motion = 0.95,
                                  .width_motion = 0.7}),
                 Sustained(60, 20, 50), 400),
            16, 48, 200),
      Make("tom", synth::Tom(r, 120, 0.3), {}, 0, 140),
      Make("rim", synth::Snare(r, 800, 0.05, 0.3, 97), {}, 0, 90),
      Make("shaker", synth::Shaker(r * 2, 98), {}, 0, 190),
      Make("bell", synth::Bell(r, 32, 3.5, 2.0, 0.5), Fading(90), 0, 180),
  };
  // Strikes on rows 3, 7 and 12 of a 16-row bar. With kicks on rows 0, 4, 8 and 12, the first two
  // stabs land one row ahead of a beat and the third falls on one.
  const std::string stab = "...x-..x-...x-..";
  // Echo's first argument is a layer index from 0, not an instrument: 8 is the Lead, whose pan of
  // 170 the echo answers from 60. The three chord voices sit at 70, 128 and 186, evenly 58 either
  // side of the middle.
  p.layers = {
      Drums({"K...K...K...K..."}, 62, 1, "K...K...K.t.KtmK"),
      Drums({"....C.......C...", "....C..r....C..c", "..r.C..r....C.rc"}, 46, 2),
      Swap(Drums({"..h...h...h...h.", "phHphhHphhHphhHp", "hhHhhhHhhhHhhhHh"}, 32, 1), {}, 210),
      Swap(Drums({"..o...o...o...o."}, 24, 3, "..o...o...o.o.oo"), {}, 40),
      Swap(Bass(5, {"R.r.R.8.r.R.r.5.", "R.rRr.8.rR.5r.8b"}, 2, 46, 1, 30), {5, 11}),
      Swap(Voice(6, 0, 3, 34, 0, {"", stab}), {6, 8}, 70),
      Swap(Voice(6, 1, 3, 34, 0, {"", stab}), {6, 8}, 128),
      Swap(Voice(6, 2, 3, 32, 0, {"", "", stab}), {6, 8}, 186),
      Swap(Lead(7, 4, 44, {"x.x...x...x.x...", "..x.x...x.x...x.", "x.xx..x.x.......", "x.......x......."}, 1), {7, 16},
           170),
      Echo(8, 3, 32, 60, 1),
      Swap(Only(Voice(12, 1, 4, 34, 0), 0, 1), {12, 8}, 200),
      Fx(9, 40),
  };
  // Layer 10 is the warm pad. The index counts from 0 and depends on the order above, so a layer
  // inserted earlier would hand this setting to its neighbour.
  p.layers[10].sway = 2;
  // Four chords of 32 rows fill the 128-row pattern, and the four arc digits at two 16-row bars
  // each cover the same 128 rows. Change one of these lengths and the others have to follow.
  Section intro = Part("Cm9 Ab6 Fm9 G7sus4", 32, 128, 1, 1);
  intro.arc = "0011";
  intro.arc_bars = 2;
  intro.colour = 1;
  intro.fade_in = true;
  Section groove = Part("Cm7 Abmaj7 Fm7 G7", 32, 128, 2, 2);
  groove.arc = "1223";
  groove.arc_bars = 2;
  Section groove2 = Part("Cm7 Abmaj7/C Fm9 Gsus4", 32, 128, 3, 2);
  groove2.answer = true;
  groove2.colour = 1;
  Section b = Part("Ebmaj7 Bb/D Abmaj9 Bdim7", 32, 128, 3, 5);
  b.arc = "3113";
  b.arc_bars = 2;
  Section breakdown = Part("Abmaj7 Bb6 Cm9 G7sus4", 32, 128, 0, 7);
  breakdown.arc = "0001";
  breakdown.arc_bars = 2;
  breakdown.colour = 1;
  breakdown.fade_in = true;
  breakdown.riser = true;
  breakdown.crescendo = true;
  // Leaving after row 119 plays 120 of the 128 rows; the 8 skipped are two beats of four rows.
  breakdown.break_row = 119;  // the groove drops back in two beats early
  Section ending = Part("Cm9 Ab6 Fm9 Cm", 32, 128, 2, 2);
  ending.arc = "2210";
  ending.arc_bars = 2;
  ending.colour = 1;
  ending.ending = true;
  p.sections = {intro, groove, groove2, b, breakdown, ending};
  // Entry 4, the breakdown, is followed by 2, so it is groove2 that its early break leads into.
  p.orders = {0, 1, 2, 3, 1, 4, 2, 3, 3, 1, 5};
  return p;
}

}  // namespace compose
