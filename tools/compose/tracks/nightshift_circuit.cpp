// House in C minor at 124 BPM: four-to-the-floor, an acid bass that slides, organ stabs, a plucked
// hook with its echo, and a string breakdown.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan NightshiftCircuit() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Nightshift Circuit";
  p.channels = 12;
  p.tempo = 124;
  p.key = 0;
  p.mode = Mode::kMinor;
  p.kit = {.kick = 1, .hat = 3, .open_hat = 4, .clap = 2, .crash = 10};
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
      Make("pluck", synth::Pluck(r, 64, 0.4, 0.8, 94), {}, 0, 160),
      Make("strings",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-8, 8},
                            .cutoff_start = 3500,
                            .cutoff_end = 3500}),
           Sustained(40, 10, 56), 300),
      Make("riser", synth::NoiseSweep(r, 1.0, 95)),
      Make("crash", synth::Crash(r * 2, 0.9, 96)),
  };
  p.layers = {
      Drums({"K...K...K...K..."}, 62, 1),
      Drums({"....C.......C...", "....C.......C..c"}, 46, 2),
      Drums({"..h...h...h...h.", "hhHhhhHhhhHhhhHh"}, 32, 1),
      Drums({"..o...o...o...o."}, 24, 3),
      Bass(5, {"R.r.R.8.r.R.r.5.", "R.rRr.8.rR.5r.8b"}, 2, 46, 1, 30),
      Voice(6, 0, 3, 34, 1, {"...x-..x-...x-.."}),
      Voice(6, 1, 3, 34, 1, {"...x-..x-...x-.."}),
      Voice(6, 2, 3, 32, 2, {"...x-..x-...x-.."}),
      Lead(7, 4, 44, {"x.x...x...x.x...", "..x.x...x.x...x.", "x.xx..x.x.......", "x.......x......."}, 2),
      Echo(8, 3, 32, 200, 2),
      Only(Voice(8, 1, 4, 34, 0), 0, 1),
      Fx(9, 40),
  };
  Section intro = Part("Cm7 Abmaj7 Fm7 G", 32, 128, 1, 1);
  Section groove = Part("Cm7 Abmaj7 Fm7 G", 32, 128, 2, 2);
  Section groove2 = Part("Cm7 Abmaj7 Fm7 G", 32, 128, 3, 2);
  groove2.answer = true;
  Section b = Part("Ebmaj7 Bb Abmaj7 G", 32, 128, 3, 5);
  Section breakdown = Part("Abmaj7 Bb Cm7 G", 32, 128, 0, 7);
  breakdown.fade_in = true;
  breakdown.riser = true;
  breakdown.break_row = 119;  // the groove drops back in two beats early
  Section ending = Part("Cm7 Abmaj7 Fm7 G", 32, 128, 2, 2);
  ending.ending = true;
  p.sections = {intro, groove, groove2, b, breakdown, ending};
  p.orders = {0, 1, 2, 3, 1, 4, 2, 3, 3, 1, 5};
  return p;
}

}  // namespace compose
