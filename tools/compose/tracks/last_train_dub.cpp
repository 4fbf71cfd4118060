// Dub reggae in B minor at 76 BPM: a one-drop beat, a deep bass, off-beat skanks with their echo, an
// organ bubble and a melodica tune that drifts through a tape delay.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Sets up the dub as a Plan of short two-bar sections and a long play order, so that variety comes
// from recombining little material at different levels. Fourteen instruments feed ten layers, with
// the drum letters resolved through the kit slots and the pitched layers naming instruments by
// one-based number. The last two layers hold no tune of their own but repeat earlier layers by
// index. Tempo, key and mode are set for the whole piece, and a section may override the mode.
Plan LastTrainDub() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Last Train Dub";
  p.gain = 1.14;
  p.channels = 10;
  p.tempo = 76;
  p.key = 11;
  p.mode = Mode::kMinor;
  p.kit = {.kick = 1, .snare = 8, .hat = 3, .open_hat = 9, .rim = 2, .crash = 10};
  // The tape flute nests its wrappers, Vibrato inside Drift, around a half-rate sample. Its base
  // pitch is r / 2 / 32 = r / 64, equal to the melodica's, which lets the two alternate on the
  // same melody layer.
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
      Make("dub snare", synth::Snare(r, 180, 0.3, 0.6, 143), {}, 0, 120),
      Make("open hat", synth::HiHat(r * 2, 0.25, 144), {}, 0, 80),
      Make("splash", synth::Crash(r * 2, 0.7, 145), {}, 0, 200),
      Make("sub", synth::MakeTone({.wave = Wave::kSine, .period = 256, .seconds = 0.1}), Sustained(1, 20, 52), 700),
      Make("chop", synth::Pluck(r, 64, 0.25, 0.9, 146), {}, 0, 180),
      Make("clav",
           synth::MakeTone({.wave = Wave::kPulse,
                            .period = 64,
                            .seconds = 0.2,
                            .cutoff_start = 3000,
                            .cutoff_end = 900,
                            .cutoff_time = 0.05,
                            .decay = 0.08}),
           {}, 0, 140),
      Drift(Vibrato(Make("tape flute",
                         synth::MakeTone({.wave = Wave::kHollow,
                                          .rate = r / 2,
                                          .period = 32,
                                          .cutoff_start = 2000,
                                          .cutoff_end = 2000,
                                          .motion = 0.79,
                                          .cutoff_motion = 0.5}),
                         Sustained(6, 16, 50), 800, 120),
                    4, 6, 50),
            24, 40, 160),
  };
  // The melody is layer 7 counting from 0, and the echoes are chained: the first follows 7, the
  // second follows 8, which is the first echo. With 6 rows of delay each, the second repeat comes
  // 12 rows after the tune, and the volumes fall from 46 to 32 to 22. The repeats are placed at 40
  // and 216, equally far from 128, so they answer from opposite sides. Moving a layer above them
  // means changing both indices.
  p.layers = {
      Drums({"........K.......", "........K.....k."}, 56, 0, "........K...y..."),
      Drums({"........R.......", "....r...R.......", "..r.....S...r..."}, 42, 1, "....r...S.s.SSSS"),
      Swap(Drums({"..h...h...h...h.", "h.hhh.hhh.hhh.hh", "h.hoh.hhh.hoh.hh"}, 26, 2), {}, 180),
      Swap(Bass(4, {"R.....R.5...8..b", "R...r.R.5.3.R..."}, 2, 56, 0), {4, 11}),
      Swap(Voice(5, 0, 4, 38, 1, {"....x-......x-.."}), {5, 12}, 70),
      Swap(Voice(5, 1, 4, 38, 1, {"....x-......x-.."}), {5, 12}, 186),
      Swap(Broken(6, {"..0.1...0.1...01", "..01..01..01..01"}, 3, 30, 2), {6, 13}, 100),
      Swap(
          Lead(7, 4, 46, {"x.....x.x.......", "x...x...x.x.....", "..x.x...x...x...", "x..............."}, 2, 0x33, 15),
          {7, 14}, 150),
      Echo(7, 6, 32, 40, 1),
      Echo(8, 6, 22, 216, 1),
  };
  // Two chords of 16 rows fill the 32 rows of a section; a third chord would need a longer
  // section.
  Section intro = Part("Bm9 Em7/B", 16, 32, 1, 1);
  Section a = Part("Bm7 Em9", 16, 32, 2, 2);
  Section a2 = Part("Bm7 Em7/G", 16, 32, 2, 2);
  a2.answer = true;
  Section b = Part("Gmaj7 A6", 16, 32, 2, 4);
  Section b2 = Part("Gmaj7 F#7sus4", 16, 32, 2, 5);
  // The override belongs to this section alone. Section b keeps natural minor because its A6 chord
  // is built on A natural, which the harmonic minor would raise to A sharp.
  b2.mode = Mode::kHarmonicMinor;  // the A sharp of the dominant
  b2.answer = true;
  Section dub = Part("Bm Em", 16, 32, 1, 6);
  dub.colour = 1;
  // Same chords and same closing number as dub, but at level 0. Only the first drum layer and the
  // bass carry 0 as their own level, so this is the song stripped to its foundation.
  Section deep = Part("Bm Em", 16, 32, 0, 6);
  Section solo = Part("Bm7 Em9", 16, 32, 3, 7);
  solo.colour = 1;
  Section solo2 = Part("Gmaj7 A7sus4", 16, 32, 3, 8);
  solo2.colour = 1;
  solo2.answer = true;
  Section ending = Part("Bm Em", 16, 32, 2, 2);
  ending.ending = true;
  p.sections = {intro, a, a2, b, b2, dub, deep, solo, solo2, ending};
  // Each number is an index into p.sections, from 0 to 9. The 35 entries of two bars make 70 bars.
  // Sections run in pairs, statement then answer, as in 1, 2 and 3, 4 and 7, 8, so edits should
  // keep a pair together; the intro is simply played twice and the ending stands alone.
  p.orders = {0, 0, 1, 2, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 7, 8, 7, 8, 5, 6, 5, 6, 1, 2, 3, 4, 7, 8, 1, 2, 3, 4, 5, 6, 9};
  return p;
}

}  // namespace compose
