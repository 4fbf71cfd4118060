// Chiptune in A major at 150 BPM: pulse and square waves, a triangle bass, noise drums and tracker
// arpeggios, as a handheld console would play it.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan PixelPicnic() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Pixel Picnic";
  p.channels = 12;
  p.tempo = 150;
  p.key = 9;
  p.mode = Mode::kMajor;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .crash = 9};
  auto chip = [&](Wave wave, int period) {
    return synth::MakeTone({.wave = wave, .period = period, .seconds = 0.05, .cutoff_start = 7500, .cutoff_end = 7500});
  };
  p.instruments = {
      Make("chip kick", synth::Kick(r, 300, 60, 0.15, 0.2)),
      Make("noise snare", synth::Snare(r, 250, 0.15, 0.95, 101), {}, 0, 130),
      Make("noise hat", synth::HiHat(r, 0.03, 102), {}, 0, 160),
      Make("triangle", chip(Wave::kTriangle, 256), Sustained(0, 4, 60), 1200),
      Make("square", chip(Wave::kSquare, 64), Fading(10), 0, 90),
      Make("pulse", chip(Wave::kPulse, 32), Sustained(0, 8, 48), 1200, 140),
      Make("soft square", chip(Wave::kSquare, 64), Sustained(1, 8, 44), 1000, 110),
      Make("riser", synth::NoiseSweep(r, 0.8, 103)),
      Make("noise crash", synth::Crash(r, 0.6, 104)),
  };
  p.layers = {
      Drums({"K...k.K.K...k...", "K...k.K.K..kk..."}, 56, 1),
      Drums({"....S.......S.s.", "....S..s....S.sS"}, 44, 1, "SsSsSsSsSSSSSSSS"),
      Drums({"h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhHh"}, 26, 2),
      Bass(4, {"R.R.8.R.R.R.8.R.", "R8R8R8R858585858"}, 2, 58, 0),
      Arp(5, 4, 30, {"x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx"}, 0),
      Lead(6, 4, 44, {"x.x.x.x.x...x.x.", "x..x..x.x.x.x...", "xxx.x.x.x.......", "x.......x...x..."}, 1, 0x23, 20),
      Echo(5, 3, 30, 210, 1),
      Counter(7, 3, 36, {"x.......x.......", "x...x...x...x...", "x..............."}, 2),
      Echo(4, 2, 28, 50, 1),
      Double(5, 12, 22, 0, 3),
      Voice(7, 1, 4, 26, 2, {"x...x...x...x..."}),
      Fx(8, 40),
  };
  Section intro = Part("A F#m D E", 16, 128, 1, 1);
  intro.riser = true;
  Section a = Part("A F#m D E", 16, 128, 2, 4);
  Section b = Part("D E C#m F#m D E A E", 16, 128, 3, 8);
  Section a2 = a;
  a2.answer = true;
  Section bridge = Part("F#m D A E", 16, 128, 1, 12);
  bridge.riser = true;
  Section b2 = b;
  b2.answer = true;
  Section ending = Part("A F#m D E", 16, 128, 2, 4);
  ending.ending = true;
  p.sections = {intro, a, b, a2, bridge, b2, ending};
  p.orders = {0, 1, 2, 3, 4, 5, 6};
  return p;
}

}  // namespace compose
