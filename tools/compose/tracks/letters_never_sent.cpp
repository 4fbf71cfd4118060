// A ballad in E-flat major in three-four time at 84 BPM: piano arpeggios, strings, a singing flute
// line answered by a cello, and a closing ritardando.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Lays out the ballad as a Plan with a twelve-row bar, which shapes everything below it: drum,
// bass, arpeggio and melody patterns are twelve steps long, and chords last a whole number of
// bars. Thirteen instruments serve ten layers, and three long sections play once each in order.
// The contour comes from the level digits in each section, which rise towards the middle and sink
// again at the close. Layers name instruments from 1, while echoes, later edits and the play order
// count from 0.
Plan LettersNeverSent() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Letters Never Sent";
  p.gain = 1.10;
  p.channels = 10;
  p.tempo = 84;
  // Three beats of four rows. A pattern string of any other length would no longer line up with
  // the bar.
  p.bar_rows = 12;
  p.key = 3;
  p.mode = Mode::kMajor;
  p.ritardando = true;
  p.dynamics = 0;
  // The slots are used for brushes here: rim is the short brush tap, instrument 2, and snare is
  // the brush sweep, instrument 12. An R in the drum patterns therefore gives a tap and an s gives
  // a sweep.
  p.kit = {.kick = 1, .snare = 12, .hat = 3, .rim = 2, .crash = 13};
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
      // Three samples across the range, so the low notes ring longer and the top ones stay bright.
      Ranged(Make("piano", synth::Bell(r, 128, 1.0, 2.2, 0.7), Fading(160), 0, 110),
             {{NoteOf(0, 4), synth::Bell(r, 64, 1.0, 2.2, 0.5)}, {NoteOf(0, 5), synth::Bell(r, 32, 1.0, 1.8, 0.4)}}),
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
      Make("felt piano", synth::Bell(r, 64, 2.0, 0.8, 0.6), Fading(180), 0, 90),
      Vibrato(Make("viola",
                   synth::MakeTone({.wave = Wave::kSoftSaw,
                                    .rate = r / 2,
                                    .period = 32,
                                    .cutoff_start = 1800,
                                    .cutoff_end = 1800,
                                    .motion = 0.95,
                                    .cutoff_motion = 0.4}),
                   Sustained(30, 10, 54), 350, 170),
              3, 20, 90),
      Drift(Make("music box", synth::Bell(r, 16, 4.0, 1.0, 0.5), Fading(100), 0, 200), 48, 16, 60),
      Make("brush sweep", synth::BrushSweep(r * 2, 0.6, 63), {}, 0, 130),
      Make("cymbal swell", synth::Crash(r * 2, 1.2, 64), {}, 0, 180),
  };
  // The strings are three separate voices with their own level numbers, 1, 1 and 2, so the third
  // one thickens the chord later than the others. The flute melody is layer 7, which is the index
  // its echo names.
  p.layers = {
      Drums({"K.....k.....", "K.....k...k."}, 40, 1, "K.....k.k.y."),
      Swap(Drums({"....R.....R.", "h...R...h.R.", "s...R...h.R."}, 30, 2, "h.R.R.s.R.RR"), {}, 160),
      Swap(Bass(4, {"R.....5.....", "R.....5...3."}, 2, 46, 0), {4, 8}),
      Swap(Broken(5, {"0...1...2...", "0...2...3...", "0.2.1.3.2.1."}, 3, 38, 0), {5, 9}, 96),
      Swap(Voice(6, 0, 3, 26, 1), {6, 10}, 60),
      Swap(Voice(6, 1, 3, 26, 1), {6, 10}, 196),
      Swap(Voice(6, 2, 3, 24, 2), {6, 10}, 128),
      Swap(Lead(7, 4, 44, {"x.....x...x.", "x...x...x...", "x.x.x.......", "x..........."}, 1, 0x33, 10), {7, 11}, 150),
      Echo(7, 4, 28, 70, 1),
      Swap(Counter(8, 3, 34, {"x...........", "x.....x.....", "x..........."}, 2), {8, 10}, 100),
  };
  // Index 6 is that third string voice. The line has to stay after the assignment of p.layers,
  // which would otherwise overwrite it.
  p.layers[6].sway = 1;
  // Eight chords of 24 rows make 192 rows, and 24 rows are two bars of 12, so the section lasts
  // sixteen bars. The eight Arc digits also cover two bars each, which gives every chord its own
  // level: Ebmaj7 enters at 0 and the last two chords reach 2.
  Section first = Arc(Part("Ebmaj7 Gm7 Abmaj7 Bb7sus4 Ebmaj7/G Cm9 Fm7 Bb7", 24, 192, 1, 2), "01111122", 2);
  first.fade_in = true;
  first.lift = -12;
  Section second = Arc(Part("Abmaj7 Bb Gm7 Cm9 Fm7 Bb7sus4 Eb/G Adim7", 24, 192, 2, 5), "12223321", 2, 1);
  Section last = Arc(Part("Ebmaj7 Cm7 Abmaj7 Bb7 Eb/G Cm9 Fm9 Bb7sus4", 24, 192, 2, 2), "22332211", 2);
  last.answer = true;
  last.ending = true;
  p.sections = {first, second, last};
  p.orders = {0, 1, 2};
  return p;
}

}  // namespace compose
