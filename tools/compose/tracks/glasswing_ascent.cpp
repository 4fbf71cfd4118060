// Trance in F minor at 138 BPM: a rolling off-beat bass, supersaw pads, a plucked theme that gives way
// to a gliding lead at the climaxes, two breakdowns with risers.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Describes the track as data: a Plan with fourteen instruments, eighteen layers and nine four-bar
// sections, which the play order expands to twenty. Energy is steered by levels from 0 to 3, given
// per bar in the sections and matched by numbers on the layers, so one set of layers serves the
// breakdowns as well as the climaxes. Layers refer to instruments by one-based number and to other
// layers by zero-based index. The sway set on a layer after the list is built relies on the same
// indexing.
Plan GlasswingAscent() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Glasswing Ascent";
  p.gain = 1.32;
  p.channels = 18;
  p.tempo = 138;
  p.key = 5;
  p.mode = Mode::kMinor;
  p.dynamics = 0;
  p.kit = {.kick = 1, .snare = 11, .hat = 3, .open_hat = 4, .clap = 2, .crash = 9};
  // Cymbals and hats are rendered at twice the base rate, which leaves room for higher frequencies
  // than r alone could hold. The two moving timbres go the other way, at r / 2 with half the
  // period: the rolling bass has r / 2 / 128 = r / 256, the same base pitch as the plain bass with
  // period 256, so a swap between them stays in tune.
  p.instruments = {
      Make("kick", synth::Kick(r, 190, 45, 0.28, 0.9)),
      Make("clap", synth::Clap(r, 21), {}, 0, 120),
      Make("hat", synth::HiHat(r * 2, 0.04, 22), {}, 0, 150),
      Make("open hat", synth::HiHat(r * 2, 0.22, 23), {}, 0, 110),
      Make("bass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.25,
                            .cutoff_start = 1800,
                            .cutoff_end = 380,
                            .cutoff_time = 0.08,
                            .resonance = 1.2,
                            .drive = 2.0}),
           Fading(18), 0),
      Make("supersaw",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 1.1,
                            .detune_cents = {-14, -6, 6, 14},
                            .cutoff_start = 4200,
                            .cutoff_end = 4200}),
           Sustained(16, 30, 48), 450),
      Make("pluck",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.35,
                            .cutoff_start = 5200,
                            .cutoff_end = 700,
                            .cutoff_time = 0.2,
                            .resonance = 1.1,
                            .decay = 0.12}),
           {}, 0, 100),
      Make("lead",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.8,
                            .detune_cents = {-10, 10},
                            .cutoff_start = 6000,
                            .cutoff_end = 6000}),
           Sustained(1, 20, 52), 700),
      Make("crash", synth::Crash(r * 2, 0.9, 24)),
      Make("riser", synth::NoiseSweep(r, 1.0, 25)),
      Make("snare", synth::Snare(r, 200, 0.18, 0.7, 26), {}, 0, 140),
      Make("arp",
           synth::MakeTone({.wave = Wave::kSquare,
                            .period = 64,
                            .seconds = 0.2,
                            .cutoff_start = 3000,
                            .cutoff_end = 1200,
                            .cutoff_time = 0.1,
                            .decay = 0.07}),
           {}, 0, 160),
      Make("glass pad",
           synth::MakeTone({.wave = Wave::kPulse,
                            .rate = r / 2,
                            .period = 32,
                            .cutoff_start = 2400,
                            .cutoff_end = 2400,
                            .level = 0.7,
                            .motion = 0.95,
                            .cutoff_motion = 0.5,
                            .width_motion = 0.8}),
           Sustained(30, 30, 50), 450),
      Make("rolling bass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .rate = r / 2,
                            .period = 128,
                            .cutoff_start = 700,
                            .cutoff_end = 700,
                            .resonance = 2.0,
                            .drive = 1.6,
                            .motion = 0.49,
                            .cutoff_motion = 0.9}),
           Fading(18), 0),
  };
  // Four one-bar rhythms of sixteen steps for each tune, where an x starts a note. The last of
  // each set is the sparsest, and the lead's final bar has a single onset, which leaves the end of
  // a phrase open for the echo.
  const std::vector<std::string> kPluck = {"x.x.x.x.x..x.x..", "x..x..x.x.x.x...", "x.xx.x.xx.x.x.x.",
                                           "x.....x.x......."};
  const std::vector<std::string> kLead = {"x.......x...x...", "x...x...x.x.x...", "x.....x.....x...",
                                          "x..............."};
  // The two tunes share the work by level: the pluck is wrapped in Only(..., 2, 2), while the lead
  // carries level 3. Each has its own echo directly after it, so the indices run 10 and 11 for the
  // arpeggio, 12 and 13 for the lead, 14 and 15 for the pluck. The drum layer made of sixteen dots
  // has no hits in its regular pattern and exists for the fill string in its last argument.
  p.layers = {
      Drums({"K...K...K...K..."}, 62),
      Drums({"....C.......C...", "....C...s...C.s."}, 46, 2),
      Swap(Drums({"..h...h...h...h.", "..H.h.H.h.H.h.Ho"}, 36, 1), {}, 204),
      Swap(Drums({"..o...o...o...o.", "y.o...o...o...o."}, 26, 3), {}, 52),
      Drums({"................"}, 44, 2, "s...s...s.s.ssCC"),
      Swap(Bass(5, {"..R...R...R...R.", "..R.R.R.R.R.R.RR"}, 2, 52, 1), {5, 14}),
      Swap(Voice(6, 0, 3, 28), {6, 13}, 50),
      Swap(Voice(6, 1, 3, 28), {6, 13}, 112),
      Swap(Voice(6, 2, 3, 28), {6, 13}, 150),
      Swap(Voice(6, 3, 3, 22, 1), {6, 13}, 206),
      Swap(Broken(12, {"0120120120120120", "0123012301230123"}, 4, 30, 0), {12, 7}, 96),
      Echo(10, 3, 40, 200),
      Swap(Lead(8, 4, 48, kLead, 3, 0x24, 30), {8, 6}, 140),
      Echo(12, 3, 36, 200, 3),
      Swap(Only(Lead(7, 4, 46, kPluck, 2), 2, 2), {7, 12}, 120),
      Echo(14, 2, 34, 70, 2),
      Swap(Counter(6, 3, 30, {"x...............", "x.......x.......", "x..............."}, 3), {6, 13}, 90),
      Fx(10, 44),
  };
  // Index 9 is the fourth supersaw voice, the quiet one at volume 22 that sits far to one side. It
  // has to be set after the list above is assigned, and it needs a new index if a layer is added
  // before it.
  p.layers[9].sway = 1;
  Section intro = Arc(Part("Fm9 Ebsus4 Dbmaj7 Bbm7", 16, 64, 1, 1), "0011", 1, 1);
  intro.lift = -12;
  Section build = Arc(Part("Fm9 Ebsus4 Dbmaj7 C7sus4", 16, 64, 1, 1), "1112", 1);
  build.riser = true;
  build.crescendo = true;
  Section theme = Arc(Part("Fm Db Ab/C Eb", 16, 64, 2, 5), "2212", 1);
  Section theme2 = Arc(Part("Fm Dbmaj7 Ab Eb/G", 16, 64, 2, 5), "2222", 1, 1);
  theme2.answer = true;
  theme2.riser = true;
  Section breakdown = Arc(Part("Bbm9 Dbmaj7 Abadd9 Eb6", 16, 64, 0, 9), "0000", 1, 1);
  breakdown.fade_in = true;
  breakdown.lift = -12;
  // Edim7 holds E natural, the leading tone of F minor, and so pulls towards the Fm that opens the
  // climax. The first breakdown ends on Eb6 instead, which has no such pull and lets the second
  // half follow.
  Section breakdown2 = Arc(Part("Bbm9 Dbmaj7 Ab/C Edim7", 16, 64, 0, 9), "0001", 1, 1);
  breakdown2.answer = true;
  breakdown2.riser = true;
  // One Arc digit per bar here, so 3323 eases off in the third bar only. The lift of 12 raises the
  // section by an octave, against the 12 taken away in the intro and the breakdown.
  Section climax = Arc(Part("Fm Dbmaj7 Ab/C Eb", 16, 64, 3, 13), "3323", 1);
  climax.lift = 12;
  Section climax2 = Arc(Part("Fm Db Ab Ebsus4", 16, 64, 3, 13), "3333", 1, 1);
  climax2.answer = true;
  Section ending = Arc(Part("Fm9 Dbmaj7 Bbm7 Fm", 16, 64, 2, 5), "2210", 1);
  ending.ending = true;
  p.sections = {intro, build, theme, theme2, breakdown, breakdown2, climax, climax2, ending};
  // Twenty entries of 64 rows make 1280 rows, or 80 bars. Breakdown and climax come in fixed runs,
  // 4, 5, 6, so the riser in section 5 lands on a climax both times. The final climax (6) skips
  // its answer and goes straight to the ending (8).
  p.orders = {0, 1, 2, 3, 2, 3, 4, 5, 6, 7, 6, 7, 2, 3, 4, 5, 6, 7, 6, 8};
  return p;
}

}  // namespace compose
