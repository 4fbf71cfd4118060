// Bossa nova in F major at 118 BPM, in eighth-note rows: clave and shaker, a root-fifth bass, nylon
// guitar chords, a flute head and vibraphone solos, in a song form of many short patterns.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Builds the whole plan of the piece in one pass: the basic settings, the instruments, the layers
// that play them, the sections, and the order in which the sections are heard. These parts refer
// to each other by position, so they must change together. The kit and the layers number
// instruments from 1 (6 is the flute, 10 the upright), while the orders number sections from 0.
// Inserting an instrument or a section in the middle shifts the numbers after it, and the places
// that use those numbers must follow.
Plan VerandaBossa() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Veranda Bossa";
  p.gain = 1.15;
  p.channels = 8;
  p.tempo = 118;
  // Eight rows at two to the beat make a bar of four beats. The rhythm strings in the layers are 8
  // or 16 characters long, one or two such bars.
  p.bar_rows = 8;
  p.beat_rows = 2;
  p.key = 5;
  p.mode = Mode::kMajor;
  p.dynamics = 0;
  // Brushes: the sweep on the snare's head, taps for the offbeats, the rim for the clave.
  p.kit = {.kick = 1, .snare = 8, .hat = 9, .rim = 2, .shaker = 3, .crash = 12};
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
      Vibrato(Make("vibes", synth::Bell(r, 32, 4.0, 1.0, 0.3), Fading(120), 0, 170), 6, 14, 0),
      Make("brush sweep", synth::BrushSweep(r * 2, 0.5, 114), {}, 0, 150),
      Make("brush tap", synth::BrushTap(r * 2, 115), {}, 0, 110),
      Make("upright",
           synth::MakeTone({.wave = Wave::kTriangle,
                            .period = 256,
                            .seconds = 0.6,
                            .cutoff_start = 900,
                            .cutoff_end = 500,
                            .cutoff_time = 0.1,
                            .decay = 0.35}),
           {}, 0),
      Make("rhodes", synth::Bell(r, 64, 1.0, 0.9, 0.6), Fading(140), 0, 80),
      Make("ride", synth::Crash(r * 2, 0.5, 116), {}, 0, 180),
  };
  p.layers = {
      Drums({"K..kK..k", "K..kK.hk"}, 44, 1),
      Drums({"r..r..r...r..r..", "r..r..r...r.rr..", "r.hr..r.h.r.rr.h"}, 34, 1, "s.h.s.hhs.h.sss."),
      Drums({"s.......", "pppppppp", "pPpppPpp"}, 22, 1),
      Swap(Bass(4, {"R...5...", "R..5R..5"}, 2, 54, 1), {4, 10}),
      Swap(Broken(5, {"0.12.0.1", "0.12.12."}, 3, 44, 0), {5, 11}, 90),
      Swap(Lead(6, 4, 46, {"x.x..x.x", "x..x..x.", ".x.xx...", "x.x.x.x.", "x......."}, 2, 0x23, 10), {6, 7}, 160),
      Echo(5, 3, 28, 200, 2),
      Swap(Counter(7, 4, 40, {"x.xx.x..", "x..x.x.x", ".x.x.xx.", "x......."}, 3), {7, 11}, 60),
  };
  // Index 7 is the Counter layer, the last in the list; a layer inserted before it would make this
  // line set the range of another one.
  p.layers[7].range = 9;
  // Wraps Part with the arguments the sections share. The arcs given below have four digits,
  // matching the four chords of a section; a section that names none gets an empty arc.
  auto part = [](const char* chords, int intensity, uint32_t seed, bool answer, const char* arc = "") {
    Section s = Part(chords, 8, 32, intensity, seed);
    s.answer = answer;
    s.arc = arc;
    s.arc_bars = 1;
    return s;
  };
  // Reuses the chords, intensity and seed of section 1, but with the answer on and no arc. It is
  // section 10, which the orders reach once, as their last entry.
  Section ending = part("Fmaj9 Gm7 C9 Fmaj7", 2, 2, true);
  ending.ending = true;
  Section between = part("Bbmaj7 C9 Am7 Dm9", 0, 10, false);
  between.colour = 1;
  p.sections = {
      part("Fmaj7/C Bbmaj7/D Gm7 C7sus4", 1, 1, false, "0011"),
      part("Fmaj9 Gm7 C9 Fmaj7", 2, 2, false, "0122"),
      part("Dm9 G7 Gm7 C7sus4", 2, 3, true, "1122"),
      part("Bbmaj7 Bbm6 Am7 Abdim7", 2, 4, false, "2210"),
      part("Gm7 C9 Fmaj7 C7", 2, 5, true, "2210"),
      part("Fmaj7 Gm9 C7 Fmaj9", 3, 6, false, "2333"),
      part("Dm7 G9 Gm7 C7", 3, 7, true),
      part("Bbmaj9 Am7 Gm7 C7sus4", 3, 8, false, "3320"),
      part("Am7b5 D7 Gm9 C9", 3, 9, true, "3332"),
      between,
      ending,
  };
  using Run = std::vector<int>;
  // An AABA form: sections 1 and 2 twice, 3 and 4 for contrast, then 1 and 2 again. The solo has
  // the same shape on sections 5 to 8.
  const Run head = {1, 2, 1, 2, 3, 4, 1, 2};
  const Run solo = {5, 6, 5, 6, 7, 8, 5, 6};
  const Run interlude = {9, 9};
  const Run coda = {1, 2, 3, 4, 1, 2, 9, 9, 1, 2, 10};
  // Joins the runs into one flat list: 2 + 8 + 8 + 2 + 8 + 8 + 2 + 8 + 11 = 57 entries.
  for (const Run& run : {Run{0, 0}, head, solo, interlude, head, solo, interlude, head, coda})
    p.orders.insert(p.orders.end(), run.begin(), run.end());
  return p;
}

}  // namespace compose
