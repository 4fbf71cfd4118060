// Synth-pop in A minor at 118 BPM: a pad-and-arpeggio intro, verse and chorus twice, a breakdown on
// the subdominant, a last double chorus and an ending on the tonic.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan NeonHarbour() {
  using namespace kit;
  using synth::Tone;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Neon Harbour";
  p.channels = 24;
  p.tempo = 118;
  p.key = 9;
  p.mode = Mode::kMinor;
  p.kit = {.kick = 1,
           .snare = 2,
           .hat = 4,
           .open_hat = 5,
           .clap = 3,
           .tom_low = 14,
           .tom_high = 14,
           .shaker = 6,
           .crash = 15};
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
  };
  const std::vector<std::string> kMelody = {"x.x.x...x.x.x...", "x...x.x.x..-x.x.", "x.xx..x.x...x...",
                                            "x.......x...x-.."};
  p.layers = {
      Drums({"K...k...K...k...", "K...K...K...K...", "K...K...K...K..k"}, 60),
      Drums({"....S.......S...", "....S.......S..s"}, 50, 2, "S.s.S.s.SsSsSSSS"),
      Drums({"....C.......C..."}, 34, 3),
      Drums({"..h...h...h...h.", "h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhHh"}, 34, 1),
      Drums({"..o...o...o...o."}, 24, 3),
      Drums({"p.pp.pp.p.pp.pp."}, 22, 2),
      Bass(7, {"R.......R.......", "R.R.8.R.R.R.8.R.", "R.RrR.8.R.Rr5.8."}, 2, 46, 1),
      Double(6, -12, 40, 8, 1),
      Voice(9, 0, 3, 30),
      Voice(9, 1, 3, 30),
      Voice(9, 2, 3, 30),
      Voice(9, 3, 3, 24, 1),
      Broken(10, {"0.1.2.3.2.1.0.1.", "0.1.2.3.4.3.2.1.", "0121312101213121"}, 4, 34, 0),
      Echo(12, 3, 40, 40),
      Lead(11, 4, 46, kMelody, 2, 0x34, 20),
      Echo(14, 3, 36, 210, 2),
      Double(14, 12, 20, 0, 3),
      Counter(12, 3, 36, {"x...............", "x.......x.......", "x.......x...x...", "x..............."}, 3),
      Echo(17, 6, 30, 60, 3),
      Voice(13, 1, 4, 36, 2, {"..x...x...x...xx"}),
      Voice(13, 2, 4, 36, 2, {"..x...x...x...xx"}),
      Drums({"................"}, 44, 2, "........t..t.tmm"),
      Fx(16, 40),
      Broken(17, {"0...2...1...3..."}, 5, 30, 3),
  };
  Section intro = Part("Am F C G", 16, 64, 0, 1);
  intro.fade_in = true;
  Section intro2 = Part("Am F C G", 16, 64, 1, 1);
  intro2.riser = true;
  Section verse = Part("Am F C G", 16, 64, 2, 10);
  Section verse2 = verse;
  verse2.answer = true;
  verse2.riser = true;
  Section chorus = Part("F G Em Am", 16, 64, 3, 20);
  Section chorus2 = chorus;
  chorus2.answer = true;
  Section breakdown = Part("Dm Em F G", 16, 64, 0, 30);
  Section build = Part("Dm Em F E", 16, 64, 1, 30);
  build.mode = Mode::kHarmonicMinor;  // the G sharp of the dominant
  build.riser = true;
  Section ending = Part("Am F C G", 16, 64, 2, 10);
  ending.ending = true;
  p.sections = {intro, intro2, verse, verse2, chorus, chorus2, breakdown, build, ending};
  p.orders = {0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 4, 5, 4, 5, 8};
  return p;
}

}  // namespace compose
