// A ballad in E-flat major in three-four time at 84 BPM: piano arpeggios, strings, a singing flute
// line answered by a cello, and a closing ritardando.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan LettersNeverSent() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Letters Never Sent";
  p.channels = 10;
  p.tempo = 84;
  p.bar_rows = 12;
  p.key = 3;
  p.mode = Mode::kMajor;
  p.ritardando = true;
  p.kit = {.kick = 1, .hat = 3, .rim = 2};
  p.instruments = {
      Make("kick", synth::Kick(r, 120, 45, 0.35, 0.2)),
      Make("brush", synth::Snare(r, 240, 0.25, 0.9, 61), {}, 0, 150),
      Make("hat", synth::HiHat(r * 2, 0.06, 62), {}, 0, 110),
      Make("bass",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 256,
                            .seconds = 0.3,
                            .cutoff_start = 900,
                            .cutoff_end = 500,
                            .cutoff_time = 0.1}),
           Sustained(2, 30, 40), 500),
      Make("piano", synth::Bell(r, 64, 1.0, 2.2, 0.5), Fading(160), 0, 110),
      Make("strings",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-7, 7},
                            .cutoff_start = 2500,
                            .cutoff_end = 2500}),
           Sustained(40, 10, 56), 300, 150),
      Make("flute",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 32,
                            .seconds = 0.3,
                            .detune_cents = {4},
                            .cutoff_start = 4000,
                            .cutoff_end = 4000}),
           Sustained(8, 20, 50), 400, 140),
      Make("cello",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 128,
                            .seconds = 0.6,
                            .detune_cents = {5},
                            .cutoff_start = 1500,
                            .cutoff_end = 1500}),
           Sustained(16, 10, 54), 400, 100),
  };
  p.layers = {
      Drums({"K.....k.....", "K.....k...k."}, 40, 1),
      Drums({"....R.....R.", "h...R...h.R."}, 30, 2),
      Bass(4, {"R.....5.....", "R.....5...3."}, 2, 46, 0),
      Broken(5, {"0...1...2...", "0...2...3...", "0.2.1.3.2.1."}, 3, 38, 0),
      Voice(6, 0, 3, 26, 1),
      Voice(6, 1, 3, 26, 1),
      Voice(6, 2, 3, 24, 2),
      Lead(7, 4, 44, {"x.....x...x.", "x...x...x...", "x.x.x.......", "x..........."}, 1, 0x33, 10),
      Echo(7, 4, 28, 70, 1),
      Counter(8, 3, 34, {"x...........", "x.....x.....", "x..........."}, 2),
  };
  Section first = Part("Eb Cm Ab Bb Eb Cm Fm Bb", 24, 192, 1, 2);
  first.fade_in = true;
  Section second = Part("Ab Bb Gm Cm Fm Bb Eb Bb", 24, 192, 2, 5);
  Section last = Part("Eb Cm Ab Bb Eb Cm Fm Bb", 24, 192, 2, 2);
  last.answer = true;
  last.ending = true;
  p.sections = {first, second, last};
  p.orders = {0, 1, 2};
  return p;
}

}  // namespace compose
