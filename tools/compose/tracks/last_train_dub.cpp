// Dub reggae in B minor at 76 BPM: a one-drop beat, a deep bass, off-beat skanks with their echo, an
// organ bubble and a melodica tune that drifts through a tape delay.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan LastTrainDub() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Last Train Dub";
  p.channels = 10;
  p.tempo = 76;
  p.key = 11;
  p.mode = Mode::kMinor;
  p.kit = {.kick = 1, .hat = 3, .rim = 2};
  p.instruments = {
      Make("kick", synth::Kick(r, 110, 42, 0.45, 0.3)),
      Make("rim", synth::Snare(r, 700, 0.1, 0.4, 141), {}, 0, 150),
      Make("hat", synth::HiHat(r * 2, 0.05, 142), {}, 0, 170),
      Make("dub bass",
           synth::MakeTone({.wave = Wave::kSine,
                            .period = 256,
                            .seconds = 0.3,
                            .cutoff_start = 400,
                            .cutoff_end = 400,
                            .drive = 1.8}),
           Sustained(1, 20, 48), 700),
      Make("skank",
           synth::MakeTone({.wave = Wave::kSquare,
                            .period = 64,
                            .seconds = 0.2,
                            .cutoff_start = 4500,
                            .cutoff_end = 1400,
                            .cutoff_time = 0.05,
                            .decay = 0.07}),
           {}, 0, 90),
      Make("bubble", synth::MakeTone({.wave = Wave::kOrgan, .period = 64, .seconds = 0.1}), Fading(10), 0, 160),
      Make("melodica",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 64,
                            .seconds = 0.4,
                            .detune_cents = {8},
                            .cutoff_start = 2800,
                            .cutoff_end = 2800}),
           Sustained(4, 16, 50), 800, 120),
  };
  p.layers = {
      Drums({"........K.......", "........K.....k."}, 56, 0),
      Drums({"........R.......", "....r...R.......", "..r.....R...r..."}, 42, 1),
      Drums({"..h...h...h...h.", "h.hhh.hhh.hhh.hh"}, 26, 1),
      Bass(4, {"R.....R.5...8..b", "R...r.R.5.3.R..."}, 2, 56, 0),
      Voice(5, 0, 4, 38, 1, {"....x-......x-.."}),
      Voice(5, 1, 4, 38, 1, {"....x-......x-.."}),
      Broken(6, {"..0.1...0.1...01", "..01..01..01..01"}, 3, 30, 2),
      Lead(7, 4, 46, {"x.....x.x.......", "x...x...x.x.....", "..x.x...x...x...", "x..............."}, 2, 0x33, 15),
      Echo(7, 6, 32, 40, 1),
      Echo(4, 3, 28, 210, 1),
  };
  Section intro = Part("Bm Em", 16, 32, 1, 1);
  Section a = Part("Bm Em", 16, 32, 2, 2);
  Section a2 = a;
  a2.answer = true;
  Section b = Part("G A", 16, 32, 2, 4);
  Section b2 = Part("G F#", 16, 32, 2, 5);
  b2.mode = Mode::kHarmonicMinor;  // the A sharp of the dominant
  b2.answer = true;
  Section dub = Part("Bm Em", 16, 32, 1, 6);
  Section deep = Part("Bm Em", 16, 32, 0, 6);
  Section solo = Part("Bm Em", 16, 32, 3, 7);
  Section solo2 = Part("G A", 16, 32, 3, 8);
  solo2.answer = true;
  Section ending = Part("Bm Em", 16, 32, 2, 2);
  ending.ending = true;
  p.sections = {intro, a, a2, b, b2, dub, deep, solo, solo2, ending};
  p.orders = {0, 0, 1, 2, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 7, 8, 7, 8, 5, 6, 5, 6, 1, 2, 3, 4, 7, 8, 1, 2, 3, 4, 5, 2, 9};
  return p;
}

}  // namespace compose
