// Synth-pop in A minor at 118 BPM: a pad-and-arpeggio intro, verse and chorus twice, a breakdown on
// the subdominant, a last double chorus and an ending on the tonic.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Defines the song as a Plan: nineteen instruments, twenty-four layers and nine four-bar sections,
// arranged by a play order of fifteen entries. Each section supplies chords and a level from 0 to
// 3, and the layers carry level numbers of their own, so the arrangement thickens from intro to
// chorus without separate patterns for each section. Several layers derive from others by
// zero-based index, for the sub bass, the octave doubling and the echoes. Instruments are numbered
// from 1 in list order, and both the drum kit and the layers depend on that order.
Plan NeonHarbour() {
  using namespace kit;
  using synth::Tone;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Neon Harbour";
  p.gain = 1.09;
  p.channels = 24;
  p.tempo = 118;
  p.key = 9;
  p.mode = Mode::kMinor;
  p.dynamics = 0;
  // Each value is a one-based position in p.instruments below, so 14 is the tom and 15 the crash.
  // Both tom slots share that one sample. The initialisers have to stay in the order in which the
  // struct declares its members.
  p.kit = {.kick = 1,
           .snare = 2,
           .hat = 4,
           .open_hat = 5,
           .clap = 3,
           .tom_low = 14,
           .tom_high = 14,
           .shaker = 6,
           .crash = 15};
  // Add new instruments at the end, since the kit and the layers refer to positions. The moving
  // bass and glide lead are rendered at r / 2 with half the period of the sounds they alternate
  // with: r / 2 / 128 = r / 256 matches the bass, and r / 2 / 32 = r / 64 matches the lead, so the
  // base pitch stays the same across a swap.
  p.instruments = {
      Make("kick", synth::Kick(r, 160, 48, 0.32, 0.6)),
      Make("snare", synth::Snare(r, 190, 0.22, 0.65, 3), {}, 0, 140),
      Make("clap", synth::Clap(r, 4), {}, 0, 110),
      Make("hat", synth::HiHat(r * 2, 0.05, 5), {}, 0, 160),
      Make("open hat", synth::HiHat(r * 2, 0.3, 6), {}, 0, 100),
      Make("shaker", synth::Shaker(r * 2, 8), {}, 0, 190),
      Make("bass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.3,
                            .cutoff_start = 2400,
                            .cutoff_end = 500,
                            .cutoff_time = 0.15,
                            .resonance = 1.4,
                            .drive = 1.5}),
           Sustained(0, 12, 44), 1200),
      Make("sub", synth::MakeTone({.wave = Wave::kSine, .period = 256, .seconds = 0.1}), Sustained(0, 10, 48), 1500),
      Make("pad",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-9, 8},
                            .cutoff_start = 2200,
                            .cutoff_end = 2200}),
           Sustained(24, 20, 50), 500),
      Make("pluck", synth::Pluck(r, 64, 0.45, 0.7, 11), {}, 0, 90),
      Make("lead",
           synth::MakeTone({.wave = Wave::kPulse,
                            .period = 64,
                            .seconds = 0.6,
                            .detune_cents = {7},
                            .cutoff_start = 5000,
                            .cutoff_end = 3200,
                            .cutoff_time = 0.3}),
           Sustained(2, 16, 50), 900),
      Make("strings",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 64,
                            .seconds = 1.0,
                            .detune_cents = {-6, 6},
                            .cutoff_start = 3000,
                            .cutoff_end = 3000}),
           Sustained(30, 10, 56), 400, 150),
      Make("stab",
           synth::MakeTone({.wave = Wave::kSquare,
                            .period = 64,
                            .seconds = 0.2,
                            .cutoff_start = 3500,
                            .cutoff_end = 900,
                            .cutoff_time = 0.15,
                            .decay = 0.08}),
           {}, 0, 170),
      Make("tom", synth::Tom(r, 110, 0.35)),
      Make("crash", synth::Crash(r * 2, 0.9, 9)),
      Make("riser", synth::NoiseSweep(r, 1.0, 12)),
      Make("bell", synth::Bell(r, 32, 3.5, 2.0, 0.4), Fading(90), 0, 200),
      Make("moving bass",
           synth::MakeTone({.wave = Wave::kPulse,
                            .rate = r / 2,
                            .period = 128,
                            .cutoff_start = 1200,
                            .cutoff_end = 1200,
                            .resonance = 1.8,
                            .motion = 0.49,
                            .cutoff_motion = 0.8,
                            .width_motion = 0.5}),
           Sustained(0, 12, 44), 1200),
      Vibrato(Make("glide lead",
                   synth::MakeTone({.wave = Wave::kPulse,
                                    .rate = r / 2,
                                    .period = 32,
                                    .cutoff_start = 4200,
                                    .cutoff_end = 4200,
                                    .motion = 0.97,
                                    .width_motion = 0.7}),
                   Sustained(2, 16, 50), 900),
              3, 18, 50),
  };
  // Four one-bar rhythms of sixteen steps. They start busy and end sparse, so the fourth bar lets
  // the phrase breathe while its echo is still sounding.
  const std::vector<std::string> kMelody = {"x.x.x...x.x.x...", "x...x.x.x..-x.x.", "x.xx..x.x...x...",
                                            "x.......x...x-.."};
  // Derived layers name their source by zero-based index: the sub follows bass 6 an octave down,
  // the pluck echo follows 12, the lead at 14 feeds both an echo and an octave doubling, and the
  // counter-melody at 17 has its own echo. Inserting a layer means renumbering every such
  // reference after it. The four pad voices sit at 80, 112, 144 and 176, mirrored around 128 for
  // an even spread. The drum layer of sixteen dots has hits only in its fill string.
  p.layers = {
      Drums({"K...k...K...k...", "K...K...K...K...", "K...K...K...K..k"}, 60, 1, "K...K...K.t.KtKm"),
      Drums({"....S.......S...", "....S.......S..s"}, 50, 2, "S.s.StS.SsSsttSS"),
      Drums({"....C.......C...", "....C...s...C..."}, 34, 3),
      Drums({"..h...h...h...h.", "h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhHo"}, 34, 1),
      Drums({"..o...o...o...op"}, 24, 3),
      Drums({"p.pp.pp.p.pp.pp.", "p.ph.pp.p.ph.pph"}, 22, 2),
      Swap(Bass(7, {"R.......R.......", "R.R.8.R.R.R.8.R.", "R.RrR.8.R.Rr5.8."}, 2, 46, 1), {7, 18}),
      Swap(Double(6, -12, 40, 8, 1), {8, 7}),
      Swap(Voice(9, 0, 3, 36), {9, 12}, 80),
      Swap(Voice(9, 1, 3, 36), {9, 12}, 112),
      Swap(Voice(9, 2, 3, 36), {9, 12}, 144),
      Swap(Voice(9, 3, 3, 24, 1), {9, 12}, 176),
      Swap(Broken(10, {"0.1.2.3.2.1.0.1.", "0.1.2.3.4.3.2.1.", "0121312101213121"}, 4, 34, 0), {10, 12}, 90),
      Echo(12, 3, 40, 40),
      Swap(Lead(11, 4, 46, kMelody, 2, 0x34, 20), {11, 19}, 150),
      Echo(14, 3, 36, 210, 2),
      Double(14, 12, 20, 0, 3),
      Swap(Counter(12, 3, 36, {"x...............", "x.......x.......", "x.......x...x...", "x..............."}, 3),
           {12, 10}),
      Echo(17, 6, 30, 60, 3),
      Swap(Voice(13, 1, 4, 36, 2, {"..x...x...x...xx"}), {13, 10}, 70),
      Swap(Voice(13, 2, 4, 36, 2, {"..x...x...x...xx"}), {13, 10}, 186),
      Drums({"................"}, 44, 2, "........t..t.tmy"),
      Fx(16, 40),
      Swap(Broken(17, {"0...2...1...3..."}, 5, 30, 3), {17, 10}, 200),
  };
  // Four chords of 16 rows fill the 64 rows, with one Arc digit per bar. The intro stays at 0
  // throughout, and its partner moves from 0 to 1 after the first bar, so the arrangement begins
  // to grow there.
  Section intro = Arc(Part("Am7 Dm9 Fmaj7 E7sus4", 16, 64, 0, 1), "0000", 1, 1);
  intro.fade_in = true;
  intro.lift = -12;
  Section intro2 = Arc(Part("Am7 Dm9 Fmaj7 E7", 16, 64, 1, 1), "0111", 1, 1);
  intro2.riser = true;
  Section verse = Arc(Part("Am F C/E G", 16, 64, 2, 10), "1222", 1);
  Section verse2 = Arc(Part("Am Fmaj7 C/E G6", 16, 64, 2, 10), "2212", 1, 1);
  verse2.answer = true;
  verse2.riser = true;
  Section chorus = Arc(Part("Fmaj7 G Em7 Am", 16, 64, 3, 20), "3323", 1);
  Section chorus2 = Arc(Part("Fmaj7 G Em7 Am9", 16, 64, 3, 20), "3333", 1, 1);
  chorus2.answer = true;
  Section breakdown = Arc(Part("Dm9 Em7 Fmaj7 G6", 16, 64, 0, 30), "0001", 1, 1);
  breakdown.lift = -12;
  // No Arc here, so the section keeps the single level 1 passed to Part and leaves the growth to
  // the crescendo and the riser. It shares the number 30 with the breakdown before it, as the
  // verses share 10 and the choruses 20.
  Section build = Part("Dm Em F E7", 16, 64, 1, 30);
  build.mode = Mode::kHarmonicMinor;  // the G sharp of the dominant
  build.riser = true;
  build.crescendo = true;
  Section ending = Arc(Part("Am F C/E Am", 16, 64, 2, 10), "2210", 1);
  ending.ending = true;
  p.sections = {intro, intro2, verse, verse2, chorus, chorus2, breakdown, build, ending};
  // Indices into p.sections; fifteen entries of four bars make 60 bars. The three sections with a
  // riser each run into a new part: intro2 (1) into the verse, verse2 (3) into the chorus or the
  // breakdown, and build (7) into the double chorus. Swapping entries can leave a riser pointing
  // at nothing new.
  p.orders = {0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 4, 5, 4, 5, 8};
  return p;
}

}  // namespace compose
