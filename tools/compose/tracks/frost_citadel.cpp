// An orchestral piece in D minor at 100 BPM: timpani, strings, brass, harp, choir and bells, a horn
// theme doubled by flute at its height, and a broadening close.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Assembles the piece as a Plan in dependent steps: settings, fifteen instruments, eighteen
// layers, then nine four-bar sections and a play order that repeats most of them. Layers name
// instruments by one-based number, but they name each other by zero-based position, as the echoes
// and the flute doubling do. Some properties are patched after the lists are built, the tremolo on
// layers and the flags on sections, so those lines depend on the lists above them keeping their
// order. Sections are copied into the plan at the end, and a change to a local section after that
// point has no effect.
Plan FrostCitadel() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Frost Citadel";
  p.gain = 1.07;
  p.channels = 18;
  p.tempo = 100;
  p.key = 2;
  p.mode = Mode::kHarmonicMinor;
  p.ritardando = true;
  p.dynamics = 60;
  // Both tom slots point at instrument 1, the timpani, so low and high tom hits share one sample.
  // Designated initialisers have to follow the order in which the struct declares its members, and
  // slots left out keep their defaults.
  p.kit = {.snare = 2, .tom_low = 1, .tom_high = 1, .crash = 3};
  // Position in this list is the instrument number, starting at 1, so new entries belong at the
  // end. The solo violin is rendered at half rate with half the period of the strings: r / 2 / 32
  // equals r / 64, so both samples hold the same base pitch. The harp switches to a second,
  // shorter-period pluck from NoteOf(0, 5) upwards.
  p.instruments = {
      Make("timpani", synth::Tom(r, 73, 0.7)),
      Make("snare", synth::Snare(r, 240, 0.2, 0.85, 121), {}, 0, 150),
      Make("cymbal", synth::Crash(r * 2, 1.0, 122)),
      Make("contrabass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.6,
                            .detune_cents = {6},
                            .cutoff_start = 800,
                            .cutoff_end = 800}),
           Sustained(8, 10, 54), 400),
      Make("strings",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 64,
                            .seconds = 1.1,
                            .detune_cents = {-9, -3, 4, 10},
                            .cutoff_start = 3200,
                            .cutoff_end = 3200}),
           Sustained(30, 10, 56), 350),
      Make("brass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.5,
                            .detune_cents = {7},
                            .cutoff_start = 700,
                            .cutoff_end = 3000,
                            .cutoff_time = 0.12}),
           Sustained(6, 16, 46), 700, 110),
      Make("horn",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 64,
                            .seconds = 0.6,
                            .detune_cents = {5},
                            .cutoff_start = 2200,
                            .cutoff_end = 2200}),
           Sustained(8, 16, 52), 600, 140),
      Make("flute", synth::MakeTone({.wave = Wave::kTriangle, .period = 32, .seconds = 0.1}), Sustained(6, 10, 50), 600,
           170),
      Ranged(Make("harp", synth::Pluck(r, 64, 0.7, 0.6, 123), {}, 0, 90),
             {{NoteOf(0, 5), synth::Pluck(r, 32, 0.5, 0.7, 126)}}),
      Make("choir",
           synth::MakeTone({.wave = Wave::kHollow,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-10, 9},
                            .cutoff_start = 1400,
                            .cutoff_end = 1400}),
           Sustained(40, 10, 56), 300, 160),
      Make("bells", synth::Bell(r, 32, 3.5, 2.4, 0.5), Fading(200), 0, 200),
      Make("riser", synth::NoiseSweep(r, 1.0, 124)),
      Vibrato(Make("solo violin",
                   synth::MakeTone({.wave = Wave::kSoftSaw,
                                    .rate = r / 2,
                                    .period = 32,
                                    .cutoff_start = 3600,
                                    .cutoff_end = 3600,
                                    .motion = 0.5,
                                    .cutoff_motion = 0.3}),
                   Sustained(10, 12, 54), 500, 150),
              4, 22, 60),
      Make("pizzicato", synth::Pluck(r, 64, 0.3, 0.7, 125), {}, 0, 70),
      Make("low brass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 128,
                            .seconds = 0.5,
                            .cutoff_start = 500,
                            .cutoff_end = 1600,
                            .cutoff_time = 0.15}),
           Sustained(8, 16, 48), 700, 100),
  };
  // Echo and Double take the zero-based index of the layer they follow. Counting from the timpani
  // at 0, the theme is layer 10, so Echo(10, ...) and Double(10, 12, ...) both track it, the
  // latter an octave up on instrument 8, the flute. The echo with index 13 follows the harp
  // figure. A layer inserted above these moves their targets without any compile error.
  p.layers = {
      Drums({"T.......t.t.T...", "T...t...T.t.t.tt"}, 52, 1, "T...t...T.t.y..."),
      Drums({"..s...s.s.s...s."}, 34, 2, "SsSsSsSsSSSSTTyy"),
      Fx(12, 40),
      Swap(Bass(4, {"R...............", "R.......R...5..."}, 2, 48, 0), {4, 15}),
      Swap(Voice(5, 0, 3, 30), {5, 10}, 60),
      Swap(Voice(5, 1, 3, 30), {5, 10}, 100),
      Swap(Voice(5, 2, 3, 30), {5, 10}, 156),
      Swap(Voice(5, 3, 3, 26, 1), {5, 10}, 196),
      Swap(Voice(6, 0, 3, 38, 2, {"X.......x...x.x."}), {6, 15}, 90),
      Swap(Voice(6, 1, 3, 38, 2, {"X.......x...x.x."}), {6, 7}, 166),
      Swap(Lead(7, 4, 48, {"x.......x...x...", "x...x...x.x.x...", "x.....x.x.......", "x..............."}, 1, 0x23),
           {7, 13}),
      Echo(10, 4, 26, 60, 1),
      Double(10, 12, 26, 8, 3),
      Swap(Broken(9, {"0.1.2.3.4.3.2.1.", "0123456765432101"}, 3, 32, 1), {9, 14}, 80),
      Echo(13, 2, 26, 200, 1),
      Swap(Voice(10, 1, 4, 30, 2), {10, 5}, 176),
      Swap(Broken(11, {"0.......2.......", "0...2...1...3..."}, 5, 30, 3), {11, 14}, 210),
      Swap(Counter(4, 3, 36, {"x.......x.......", "x...............", "x.......x...x...", "x..............."}, 2),
           {4, 15}, 110),
  };
  // Indices 4 to 7 are the four string voices, after two drum layers, the effects and the bass.
  // The loop has to run after p.layers is assigned, because that assignment replaces the whole
  // list.
  for (int ch : {4, 5, 6, 7}) p.layers[ch].tremolo = 0x63;  // the strings shimmer at the climaxes
  Section intro = Part("Dm Dm/C Bbmaj7 A7", 16, 64, 0, 1);
  intro.fade_in = true;
  Section theme = Part("Dm Bb Gm6 A", 16, 64, 1, 3);
  Section theme2 = Part("Dm Bb/D Gm A7sus4", 16, 64, 1, 3);
  theme2.answer = true;
  theme2.colour = 1;
  Section b = Part("F C/E Dm Bbmaj7", 16, 64, 2, 6);
  b.mode = Mode::kMinor;  // no leading tone against the C chord
  // The copy is taken after b.mode is set, so b2 inherits the natural minor as well. Taken one
  // line earlier, it would be left without that override, and the answer and riser flags below
  // stay on b2 alone.
  Section b2 = b;
  b2.answer = true;
  b2.riser = true;
  Section climax = Part("Gm Dm/F Bb A", 16, 64, 3, 9);
  Section climax2 = Part("Dm Bb Gm C#dim7", 16, 64, 3, 3);
  climax2.colour = 1;
  climax2.answer = true;
  Section quiet = Part("Bbmaj7 Gm7 Dm A7", 16, 64, 0, 12);
  quiet.colour = 1;
  quiet.riser = true;
  Section ending = Part("Dm Bb Gm A", 16, 64, 3, 3);
  ending.ending = true;
  p.sections = {intro, theme, theme2, b, b2, climax, climax2, quiet, ending};
  // Eighteen entries of four bars each make 72 bars. Both risers have a destination here: b2 (4)
  // runs into the climax (5) each time, and quiet (7) leads back to the theme (1) first and to the
  // ending (8) at the last.
  p.orders = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 5, 6, 7, 8};
  return p;
}

}  // namespace compose
