// Ambient in F# dorian at 96 BPM on four channels: a slow bass, bell-like broken chords, a breathy
// flute and the softest of percussion, over four long patterns.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan TidepoolLanterns() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Tidepool Lanterns";
  p.channels = 4;
  p.tempo = 96;
  p.key = 6;
  p.mode = Mode::kDorian;
  p.kit = {.kick = 1, .shaker = 2};
  p.instruments = {
      Make("soft kick", synth::Kick(r, 110, 45, 0.4, 0.1)),
      Make("shaker", synth::Shaker(r * 2, 41), {}, 0, 170),
      Make("bass", synth::MakeTone({.wave = Wave::kTriangle, .period = 256, .seconds = 0.1}), Sustained(20, 40, 40),
           300),
      Make("glass", synth::Bell(r, 64, 1.0, 1.4, 0.5), Fading(220), 0, 100),
      Make("flute",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 64,
                            .seconds = 0.5,
                            .detune_cents = {5},
                            .cutoff_start = 2600,
                            .cutoff_end = 2600}),
           Sustained(14, 20, 50), 350, 160),
  };
  p.layers = {
      Drums({"................", "k.......p...p.p.", "k..p..p.k.p.p..p"}, 52, 0),
      Bass(3, {"R...............", "R.......5......."}, 2, 62, 0),
      Broken(4, {"0...1...2...3...", "0..1..2..3..2..1", "0.1.2.3.4.3.2.1."}, 3, 54, 0),
      Lead(5, 4, 56, {"x.......x...x...", "x...........x...", "x.......x..-....", "x..............."}, 1, 0x33, 15),
  };
  Section intro = Part("F#m7 B Amaj7 E", 32, 256, 0, 1);
  Section theme = Part("F#m7 B Amaj7 E", 32, 256, 1, 2);
  Section middle = Part("Bsus2 C#m7 F#m7 E", 32, 256, 2, 3);
  Section ending = Part("F#m7 B Amaj7 E", 32, 256, 1, 2);
  ending.answer = true;
  ending.ending = true;
  p.sections = {intro, theme, middle, ending};
  p.orders = {0, 1, 2, 3};
  return p;
}

}  // namespace compose
