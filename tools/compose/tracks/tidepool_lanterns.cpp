// Ambient in F# dorian at 96 BPM on four channels: a slow bass that swells into a pad, glass and wood
// broken chords, a flute that turns ocarina, water-drop percussion, over four long patterns whose
// layers come and go every four bars on chords that move every two.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Sets up ten instruments for only four layers, so variety comes from Swap trading sounds within a
// layer, not from adding parts. Each layer has its own channel, and the four sections play once
// each in list order. Instrument numbers in the kit and layers count from 1 and follow the order
// of the list.
Plan TidepoolLanterns() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Tidepool Lanterns";
  p.gain = 1.80;
  p.channels = 4;
  p.tempo = 96;
  p.key = 6;
  p.mode = Mode::kDorian;
  p.dynamics = 100;
  // Only four drums are named because the drum strings below use just k, r, p and y. The rim slot
  // plays the water drop, entry 6, and the crash slot the chime, entry 7.
  p.kit = {.kick = 1, .rim = 6, .shaker = 2, .crash = 7};
  synth::Tone flute = {.wave = Wave::kHollow,
                       .period = 64,
                       .seconds = 0.5,
                       .detune_cents = {5},
                       .cutoff_start = 2600,
                       .cutoff_end = 2600};
  // Copies every setting of the flute, so only the period differs: 32 samples instead of 64 is an
  // octave higher. Later changes to the flute's tone belong above this line, or the two ranges
  // will stop matching.
  synth::Tone flute_high = flute;
  flute_high.period = 32;
  // The deep swell's 128 samples at r / 2 take as long as the bass's 256 at r, and the ocarina's
  // 32 as long as the flute's 64, so the swapped pairs agree in raw pitch. Glass and flute each
  // add a half-period sample for the range split at C of octave 5.
  p.instruments = {
      Make("soft kick", synth::Kick(r, 110, 45, 0.4, 0.1)),
      Make("shaker", synth::Shaker(r * 2, 41), {}, 0, 170),
      Make("bass", synth::MakeTone({.wave = Wave::kTriangle, .period = 256, .seconds = 0.1}), Sustained(20, 40, 40),
           300),
      Ranged(Make("glass", synth::Bell(r, 64, 1.0, 1.4, 0.5), Fading(220), 0, 100),
             {{NoteOf(0, 5), synth::Bell(r, 32, 1.0, 1.1, 0.5)}}),
      Vibrato(Ranged(Make("flute", synth::MakeTone(flute), Sustained(14, 20, 50), 350, 160),
                     {{NoteOf(0, 5), synth::MakeTone(flute_high)}}),
              3, 10, 40),
      Make("drop", synth::BrushTap(r * 2, 42), {}, 0, 90),
      Make("chime", synth::Bell(r, 16, 3.5, 2.0, 0.6), Fading(160), 0, 200),
      Make("deep swell",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .rate = r / 2,
                            .period = 128,
                            .cutoff_start = 900,
                            .cutoff_end = 900,
                            .motion = 1.0,
                            .cutoff_motion = 0.8}),
           Sustained(60, 40, 44), 250),
      Make("wood", synth::Pluck(r, 64, 0.7, 0.45, 43), {}, 0, 70),
      Drift(Vibrato(Make("ocarina",
                         synth::MakeTone({.wave = Wave::kPulse,
                                          .rate = r / 2,
                                          .period = 32,
                                          .cutoff_start = 2200,
                                          .cutoff_end = 2200,
                                          .level = 0.7,
                                          .motion = 0.6,
                                          .width_motion = 0.6}),
                         Sustained(10, 30, 46), 400, 150),
                    4, 8, 60),
            20, 44, 120),
  };
  // The broken-chord figures thicken from four notes a bar to six and then eight. The last two
  // both have eight, but one climbs and returns while the other zigzags upward. In the drum fill,
  // drops on rows 4, 7, 9 and 11 close in on the chime at row 12.
  p.layers = {
      Swap(Drums({"k.......p...p.r.", "k..p..p.k.p.r..p", "k..pr.p.k.p.p.rp"}, 52, 1, "....r..r.r.ry..."), {}, 150),
      Swap(Bass(3, {"R...............", "R.......5.......", "R.......5...8..."}, 2, 62, 0), {3, 8}, 128),
      Swap(Broken(4, {"0...1...2...3...", "0..1..2..3..2..1", "0.1.2.3.4.3.2.1.", "0.2.1.3.2.4.3.5."}, 3, 54, 0),
           {4, 9}, 92),
      Swap(
          Lead(5, 4, 56, {"x.......x...x...", "x...x...x.x.x...", "x.x.....x...x.x.", "x..............."}, 1, 0x33, 15),
          {5, 10}, 168),
  };
  // Eight chords of 32 rows fill 256 rows, or sixteen bars. Each of the four arc digits spans four
  // bars, thus two chords.
  Section intro = Part("F#m9 Amaj7/E Dmaj9 C#m7 Bm7 F#m/A Gmaj7 C#7sus4", 32, 256, 1, 1);
  intro.arc = "0112";
  Section theme = Part("F#m9 B9 Amaj7 E/G# F#m7 B7sus4 Dmaj7 C#m7", 32, 256, 2, 2);
  theme.arc = "1223";
  theme.colour = 1;
  Section middle = Part("Bm9 C#m7 Dmaj7 E6 F#m9 G#m7b5 Amaj7 C#7", 32, 256, 3, 3);
  middle.arc = "2332";
  // Closes on C#7sus4, the dominant, which leaves the harmony leaning back towards F# minor.
  Section ending = Part("F#m9 B9 Dmaj9 C#m7 Bm7 E/G# Amaj7 C#7sus4", 32, 256, 2, 4);
  ending.arc = "2211";
  ending.colour = 1;
  ending.answer = true;
  ending.ending = true;
  p.sections = {intro, theme, middle, ending};
  // Four patterns of 256 rows come to 1,024 rows, or 64 bars.
  p.orders = {0, 1, 2, 3};
  return p;
}

}  // namespace compose
