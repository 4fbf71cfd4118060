// A twelve-bar blues shuffle in E at 96 BPM: the swing comes from alternating row speeds, under a
// boogie bass, organ comping and a harmonica-like lead on the minor pentatonic.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan DustyBoots() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Dusty Boots Shuffle";
  p.channels = 6;
  p.tempo = 96;
  p.swing = {8, 8, 4, 4};
  p.key = 4;
  p.mode = Mode::kPentatonicMinor;
  p.ritardando = true;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .crash = 4};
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
  };
  p.layers = {
      Drums({"K...S...K.k.S...", "K...S...K.k.S.s.", "K...S.k.K.k.S.sS"}, 58, 1),
      Drums({"h.h.h.h.h.h.h.h.", "H.h.H.h.H.h.H.h."}, 30, 1),
      Bass(5, {"R...5...6...5...", "R.3.5.6.7.6.5.3."}, 2, 62, 0),
      Voice(6, 1, 3, 40, 1, {"x.-.x.-.x.-.x.-.", "..x-..x-..x-..x-"}),
      Voice(6, 2, 3, 40, 1, {"x.-.x.-.x.-.x.-.", "..x-..x-..x-..x-"}),
      Lead(7, 4, 56, {"x.x.x...x.x.....", "x...x.x.x...x...", "..x.x.x.x.......", "x.......x......."}, 2, 0x34, 25),
  };
  const char* blues = "E7 A7 E7 E7 A7 A7 E7 E7 B7 A7 E7 B7";
  Section intro = Part(blues, 16, 192, 1, 1);
  Section head = Part(blues, 16, 192, 2, 3);
  Section head2 = head;
  head2.answer = true;
  Section solo = Part(blues, 16, 192, 3, 7);
  Section solo2 = Part(blues, 16, 192, 3, 8);
  solo2.answer = true;
  Section ending = Part(blues, 16, 192, 2, 3);
  ending.ending = true;
  p.sections = {intro, head, head2, solo, solo2, ending};
  p.orders = {0, 1, 2, 3, 4, 5};
  return p;
}

}  // namespace compose
