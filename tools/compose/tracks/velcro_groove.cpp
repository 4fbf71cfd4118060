// Funk in E dorian at 112 BPM: ghost-noted drums, a popping bass, clavinet stabs, an organ bed and a
// brass lead, growing from a vamp to a full horn section.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan VelcroGroove() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Velcro Groove";
  p.channels = 12;
  p.tempo = 112;
  p.key = 4;
  p.mode = Mode::kDorian;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .open_hat = 4, .tom_low = 9, .shaker = 10};
  p.instruments = {
      Make("kick", synth::Kick(r, 140, 50, 0.25, 0.5)),
      Make("snare", synth::Snare(r, 230, 0.16, 0.6, 51), {}, 0, 140),
      Make("hat", synth::HiHat(r * 2, 0.035, 52), {}, 0, 170),
      Make("open hat", synth::HiHat(r * 2, 0.18, 53), {}, 0, 170),
      Make("slap bass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 256,
                            .seconds = 0.4,
                            .cutoff_start = 3200,
                            .cutoff_end = 600,
                            .cutoff_time = 0.06,
                            .resonance = 1.6,
                            .drive = 1.8}),
           Sustained(0, 10, 36), 900),
      Make("clav",
           synth::MakeTone({.wave = Wave::kPulse,
                            .period = 64,
                            .seconds = 0.18,
                            .cutoff_start = 5000,
                            .cutoff_end = 1500,
                            .cutoff_time = 0.05,
                            .resonance = 1.5,
                            .decay = 0.06}),
           {}, 0, 90),
      Make("organ", synth::MakeTone({.wave = Wave::kOrgan, .period = 64, .seconds = 0.1}), Sustained(3, 4, 56), 600,
           180),
      Make("brass",
           synth::MakeTone({.wave = Wave::kSaw,
                            .period = 64,
                            .seconds = 0.5,
                            .detune_cents = {6},
                            .cutoff_start = 900,
                            .cutoff_end = 3500,
                            .cutoff_time = 0.08}),
           Sustained(3, 16, 46), 800),
      Make("conga", synth::Tom(r, 190, 0.25), {}, 0, 80),
      Make("shaker", synth::Shaker(r * 2, 54), {}, 0, 200),
  };
  p.layers = {
      Drums({"K.....k...K.....", "K.....k...K..k.."}, 60, 1),
      Drums({"....S..s.s..S...", "....S..s.s..S.s."}, 50, 1, "S.s.SsS.t.t.tttt"),
      Drums({"h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhOh"}, 30, 1),
      Bass(5, {"R..r..8.R.r5.7.8", "R.rR..8r.R5.7r8b"}, 2, 52, 1),
      Voice(6, 0, 4, 36, 1, {".x-x-.x-.x-x-.x-"}),
      Voice(6, 1, 4, 36, 1, {".x-x-.x-.x-x-.x-"}),
      Voice(6, 2, 4, 34, 2, {".x-x-.x-.x-x-.x-"}),
      Lead(8, 4, 46, {"x.x...x.x.x.....", "..x.x.x...x.x...", "x..x..x.x.......", "x.....x.x......."}, 2, 0x24, 15),
      Echo(7, 3, 34, 60, 2),
      Voice(7, 1, 3, 30, 2),
      Counter(8, 3, 34, {"x.......x.......", "x...x...x.......", "x..............."}, 3),
      Drums({"p.pp.p.pp.pp.p.p", "p.ppmp.pp.ppmp.p"}, 28, 2),
  };
  p.kit.tom_high = 9;
  Section intro = Part("Em7 Em7 A7 A7", 16, 128, 1, 1);
  Section verse = Part("Em7 Em7 A7 A7", 16, 128, 2, 4);
  Section chorus = Part("Cmaj7 Bm7 Am7 D", 16, 128, 3, 8);
  chorus.mode = Mode::kMinor;  // C natural under Cmaj7
  Section verse2 = verse;
  verse2.answer = true;
  Section chorus2 = chorus;
  chorus2.answer = true;
  Section ending = Part("Em7 A7 Em7 A7", 16, 128, 2, 4);
  ending.ending = true;
  p.sections = {intro, verse, chorus, verse2, chorus2, ending};
  p.orders = {0, 1, 2, 3, 4, 5};
  return p;
}

}  // namespace compose
