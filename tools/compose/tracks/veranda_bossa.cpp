// Bossa nova in F major at 118 BPM, in eighth-note rows: clave and shaker, a root-fifth bass, nylon
// guitar chords, a flute head and vibraphone solos, in a song form of many short patterns.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan VerandaBossa() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Veranda Bossa";
  p.channels = 8;
  p.tempo = 118;
  p.bar_rows = 8;
  p.beat_rows = 2;
  p.key = 5;
  p.mode = Mode::kMajor;
  p.kit = {.kick = 1, .rim = 2, .shaker = 3};
  p.instruments = {
      Make("surdo", synth::Kick(r, 90, 50, 0.35, 0.1)),
      Make("rim", synth::Snare(r, 900, 0.06, 0.3, 111), {}, 0, 160),
      Make("shaker", synth::Shaker(r * 2, 112), {}, 0, 90),
      Make("bass",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 256,
                            .seconds = 0.4,
                            .cutoff_start = 700,
                            .cutoff_end = 350,
                            .cutoff_time = 0.2,
                            .decay = 0.25}),
           {}, 0),
      Make("nylon", synth::Pluck(r, 128, 0.6, 0.5, 113), {}, 0, 100),
      Make("flute",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 32,
                            .seconds = 0.3,
                            .detune_cents = {4},
                            .cutoff_start = 3500,
                            .cutoff_end = 3500}),
           Sustained(6, 20, 50), 500, 150),
      Make("vibes", synth::Bell(r, 32, 4.0, 1.0, 0.3), Fading(120), 0, 170),
  };
  p.layers = {
      Drums({"K..kK..k"}, 44, 1),
      Drums({"r..r..r...r..r..", "r..r..r...r.rr.."}, 34, 1),
      Drums({"pppppppp", "pPpppPpp"}, 22, 2),
      Bass(4, {"R...5...", "R..5R..5"}, 2, 54, 1),
      Broken(5, {"0.12.0.1", "0.12.12."}, 3, 36, 0),
      Lead(6, 4, 46, {"x.x..x.x", "x..x..x.", ".x.xx...", "x.x.x.x.", "x......."}, 2, 0x23, 10),
      Echo(5, 3, 28, 60, 2),
      Counter(7, 4, 40, {"x.xx.x..", "x..x.x.x", ".x.x.xx.", "x......."}, 3),
  };
  p.layers[7].range = 9;
  auto part = [](const char* chords, int intensity, uint32_t seed, bool answer) {
    Section s = Part(chords, 8, 32, intensity, seed);
    s.answer = answer;
    return s;
  };
  Section ending = part("Fmaj7 Gm7 C7 Fmaj7", 2, 2, true);
  ending.ending = true;
  p.sections = {
      part("Fmaj7 Gm7 C7 Fmaj7", 1, 1, false),
      part("Fmaj7 Gm7 C7 Fmaj7", 2, 2, false),
      part("Dm7 Gm7 C7 Fmaj7", 2, 3, true),
      part("Bbmaj7 Am7 Gm7 C7", 2, 4, false),
      part("Am7 D7 Gm7 C7", 2, 5, true),
      part("Fmaj7 Gm7 C7 Fmaj7", 3, 6, false),
      part("Dm7 Gm7 C7 Fmaj7", 3, 7, true),
      part("Bbmaj7 Am7 Gm7 C7", 3, 8, false),
      part("Am7 D7 Gm7 C7", 3, 9, true),
      part("Bbmaj7 C7 Am7 Dm7", 0, 10, false),
      ending,
  };
  using Run = std::vector<int>;
  const Run head = {1, 2, 1, 2, 3, 4, 1, 2};
  const Run solo = {5, 6, 5, 6, 7, 8, 5, 6};
  const Run interlude = {9, 9};
  const Run coda = {1, 2, 3, 4, 1, 2, 9, 9, 1, 2, 10};
  for (const Run& run : {Run{0, 0}, head, solo, interlude, head, solo, interlude, head, coda})
    p.orders.insert(p.orders.end(), run.begin(), run.end());
  return p;
}

}  // namespace compose
