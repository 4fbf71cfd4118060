// Chiptune in A major at 150 BPM: pulse and square waves, a triangle bass, noise drums and tracker
// arpeggios, as a handheld console would play it.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Assembles the plan around one small sample builder, chip, which gives most pitched voices the
// same filter and length so that only wave and period set them apart. Instruments are numbered
// from 1 in list order, while layers and sections are indexed from 0. Later sections vary earlier
// ones by changing a few fields.
Plan PixelPicnic() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Pixel Picnic";
  p.gain = 0.98;
  p.channels = 12;
  p.tempo = 150;
  // Semitones above C, so 9 is A.
  p.key = 9;
  p.mode = Mode::kMajor;
  p.dynamics = 20;
  // The console's own kit: a square kick and shift-register noise; the softer synth drums colour fills.
  p.kit = {.kick = 10, .snare = 11, .hat = 12, .open_hat = 13, .clap = 2, .tom_low = 1, .tom_high = 1, .crash = 9};
  // Equal start and end cutoffs leave the filter still, so brightness stays constant through the
  // note. Period sets the octave: 256 samples a cycle is three octaves below 32.
  auto chip = [&](Wave wave, int period) {
    return synth::MakeTone({.wave = wave, .period = period, .seconds = 0.05, .cutoff_start = 7500, .cutoff_end = 7500});
  };
  // Order is the numbering that the kit and layers use, so new sounds belong at the end. The sweep
  // arp's 32 samples at r / 2 last as long as the square's 64 at r, which keeps the two arp voices
  // at one raw pitch.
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
      Make("square kick", synth::ChipKick(r, 0.16)),
      Make("register snare", synth::ChipNoise(r, 0.16, false, 105), {}, 0, 130),
      Make("register hat", synth::ChipNoise(r * 2, 0.03, true, 106), {}, 0, 170),
      Make("register open hat", synth::ChipNoise(r * 2, 0.14, true, 107), {}, 0, 90),
      Make("pulse bass", chip(Wave::kSquare, 256), Sustained(0, 6, 50), 1200),
      Make("sweep arp",
           synth::MakeTone({.wave = Wave::kPulse,
                            .rate = r / 2,
                            .period = 32,
                            .cutoff_start = 7000,
                            .cutoff_end = 7000,
                            .motion = 0.5,
                            .width_motion = 0.9}),
           Fading(10), 0, 170),
      Vibrato(Make("wobble lead", chip(Wave::kTriangle, 32), Sustained(0, 8, 52), 1200, 120), 5, 20, 30),
  };
  // Echo and Double name the layer they follow, counting from 0: 5 is the Lead and 4 the Arp. Lead
  // and first echo sit at 160 and 210, arp and second echo at 90 and 50. Swap's lists, by
  // contrast, hold instrument numbers.
  p.layers = {
      Drums({"K...k.K.K...k...", "K...k.K.K..kk..."}, 56, 1, "K...k.K.t.t.tttt"),
      Drums({"....S.......S.s.", "....S..s....S.sS", "..c.S..s..c.S.sS"}, 44, 1, "SsSsSsSsCCSSCCSS"),
      Drums({"h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhHh", "hhHohhHhhhHohhHh"}, 26, 2),
      Swap(Bass(4, {"R.......R.......", "R.R.8.R.R.R.8.R.", "R8R8R8R858585858"}, 2, 58, 0), {4, 14}),
      Swap(Arp(5, 4, 30, {"x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx"}, 1), {5, 15}, 90),
      Swap(
          Lead(6, 4, 44, {"x.x.x.x.x...x.x.", "x..x..x.x.x.x...", "xxx.x.x.x.......", "x.......x...x..."}, 1, 0x23, 20),
          {6, 16, 7}, 160),
      Echo(5, 3, 30, 210, 1),
      Swap(Counter(7, 3, 36, {"x.......x.......", "x...x...x...x...", "x..............."}, 0), {16, 7}, 70),
      Echo(4, 2, 28, 50, 1),
      Double(5, 12, 22, 0, 3),
      Swap(Voice(7, 1, 4, 26, 2, {"x...x...x...x..."}), {7, 4}, 190),
      Fx(8, 40),
  };
  // Layer 2 is the hat line; this relies on its place in the list above.
  p.layers[2].cut = 2;
  // Eight chords of 16 rows make 128 rows, and four arc digits of two 16-row bars make the same.
  Section intro = Arc(Part("A E/G# F#m7 Dmaj7 A/C# Bm7 Dmaj7 E", 16, 128, 1, 1), "0011", 2);
  intro.riser = true;
  Section a = Arc(Part("A E/G# F#m D A/C# Bm7 D E7", 16, 128, 2, 4), "1222", 2);
  Section b = Arc(Part("D E C#m7 F#m Bm7 E A Esus4", 16, 128, 3, 8), "3323", 2);
  Section a2 = Arc(Part("A E/G# F#m D A/C# Bm7 Bbdim7 E7", 16, 128, 2, 4), "2122", 2);
  a2.answer = true;
  a2.colour = 1;
  Section bridge = Arc(Part("F#m D A E F#m D Bm7 E7sus4", 16, 128, 1, 12), "0001", 2);
  bridge.riser = true;
  // Twelve semitones down, an octave, against the octave up that b2 takes after it.
  bridge.lift = -12;
  bridge.colour = 2;
  // Starts from b's chords and gets a flat arc of 3s; the fields set below belong to b2 alone, so
  // b keeps its own arc and pitch.
  Section b2 = Arc(b, "3333", 2);
  b2.answer = true;
  b2.lift = 12;
  b2.colour = 1;
  Section ending = Arc(Part("A E/G# F#m7 Dmaj7 A/C# Bm7 E A", 16, 128, 2, 4), "2100", 2);
  ending.ending = true;
  // Takes copies, so a section has to be finished before this line; later edits to the locals
  // would not reach the plan.
  p.sections = {intro, a, b, a2, bridge, b2, ending};
  p.orders = {0, 1, 2, 3, 4, 5, 6};
  return p;
}

}  // namespace compose
