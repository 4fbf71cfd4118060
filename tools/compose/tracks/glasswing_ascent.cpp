// Trance in F minor at 138 BPM: a rolling off-beat bass, supersaw pads, a plucked theme that gives way
// to a gliding lead at the climaxes, two breakdowns with risers.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan GlasswingAscent() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Glasswing Ascent";
  p.channels = 18;
  p.tempo = 138;
  p.key = 5;
  p.mode = Mode::kMinor;
  p.kit = {.kick = 1, .snare = 11, .hat = 3, .open_hat = 4, .clap = 2, .crash = 9};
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
  };
  const std::vector<std::string> kPluck = {"x.x.x.x.x..x.x..", "x..x..x.x.x.x...", "x.xx.x.xx.x.x.x.",
                                           "x.....x.x......."};
  const std::vector<std::string> kLead = {"x.......x...x...", "x...x...x.x.x...", "x.....x.....x...",
                                          "x..............."};
  p.layers = {
      Drums({"K...K...K...K..."}, 62),
      Drums({"....C.......C..."}, 46, 2),
      Drums({"..h...h...h...h.", "..H.h.H.h.H.h.Hh"}, 36, 1),
      Drums({"..o...o...o...o."}, 26, 3),
      Drums({"................"}, 44, 2, "s...s...s.s.ssss"),
      Bass(5, {"..R...R...R...R.", "..R.R.R.R.R.R.RR"}, 2, 52, 1),
      Voice(6, 0, 3, 28),
      Voice(6, 1, 3, 28),
      Voice(6, 2, 3, 28),
      Voice(6, 3, 3, 22, 1),
      Broken(12, {"0120120120120120", "0123012301230123"}, 4, 30, 0),
      Echo(10, 3, 40, 50),
      Lead(8, 4, 48, kLead, 3, 0x24, 30),
      Echo(12, 3, 36, 200, 3),
      Only(Lead(7, 4, 46, kPluck, 2), 2, 2),
      Echo(14, 2, 34, 70, 2),
      Counter(6, 3, 30, {"x...............", "x.......x.......", "x..............."}, 3),
      Fx(10, 44),
  };
  Section intro = Part("Fm Db Ab Eb", 16, 64, 1, 1);
  Section build = intro;
  build.riser = true;
  Section theme = Part("Fm Db Ab Eb", 16, 64, 2, 5);
  Section theme2 = theme;
  theme2.answer = true;
  theme2.riser = true;
  Section breakdown = Part("Bbm Db Ab Eb", 16, 64, 0, 9);
  breakdown.fade_in = true;
  Section breakdown2 = Part("Bbm Db Ab Eb", 16, 64, 0, 9);
  breakdown2.answer = true;
  breakdown2.riser = true;
  Section climax = Part("Fm Db Ab Eb", 16, 64, 3, 13);
  Section climax2 = climax;
  climax2.answer = true;
  Section ending = Part("Fm Db Ab Eb", 16, 64, 2, 5);
  ending.ending = true;
  p.sections = {intro, build, theme, theme2, breakdown, breakdown2, climax, climax2, ending};
  p.orders = {0, 1, 2, 3, 2, 3, 4, 5, 6, 7, 6, 7, 2, 3, 4, 5, 6, 7, 6, 8};
  return p;
}

}  // namespace compose
