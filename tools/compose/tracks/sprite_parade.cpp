// Four-channel chip funk in G major at 125 BPM: drums, bass, a tracker-arpeggio chord and a lead, with
// two-bar interludes cut short by pattern breaks.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

Plan SpriteParade() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kModRate;
  Plan p;
  p.name = "Sprite Parade";
  p.mod = true;
  p.channels = 4;
  p.tempo = 125;
  p.key = 7;
  p.mode = Mode::kMajor;
  p.kit = {.kick = 1, .snare = 2, .hat = 3};
  auto loud = [](Sample s, int volume) {
    s.volume = volume;
    return s;
  };
  p.instruments = {
      Make("kick", loud(synth::Kick(r, 170, 50, 0.25, 0.7), 64)),
      Make("snare", loud(synth::Snare(r, 210, 0.2, 0.7, 31), 56)),
      Make("hat", loud(synth::HiHat(r, 0.05, 32), 40)),
      Make("bass", loud(synth::MakeTone({.wave = Wave::kSaw,
                                         .rate = r,
                                         .period = 128,
                                         .seconds = 0.5,
                                         .cutoff_start = 2500,
                                         .cutoff_end = 600,
                                         .cutoff_time = 0.15,
                                         .resonance = 1.3,
                                         .decay = 0.2}),
                        60)),
      Make("lead", loud(synth::MakeTone({.wave = Wave::kPulse,
                                         .rate = r,
                                         .period = 32,
                                         .seconds = 0.1,
                                         .cutoff_start = 7000,
                                         .cutoff_end = 7000}),
                        44)),
      Make("arp", loud(synth::MakeTone({.wave = Wave::kSquare,
                                        .rate = r,
                                        .period = 64,
                                        .seconds = 0.1,
                                        .cutoff_start = 4000,
                                        .cutoff_end = 4000}),
                       30)),
  };
  p.layers = {
      Drums({"k...s...k...s...", "k.h.s.h.k.kks.h.", "khhhshhkhkkhshkh"}, 60, 1),
      Bass(4, {"R...R...R...R...", "R.R.8.R.R.5.8.R.", "R.RrR.8.5.RrR.8b"}, 2, 58, 1),
      Arp(6, 4, 30, {"x...x...x...x...", "x.x.x.x.x.x.x.x."}, 1),
      Lead(5, 4, 44, {"x.x.x...x.x.x...", "x...x.x.x..-x.x.", "x.xx.x..x.x.x...", "x.......x...x..."}, 2, 0x23),
  };
  Section intro = Part("G Em C D", 16, 64, 1, 1);
  Section a = Part("G Em C D", 16, 64, 2, 3);
  Section a2 = a;
  a2.answer = true;
  Section b = Part("C D Bm Em", 16, 64, 3, 7);
  Section b2 = b;
  b2.answer = true;
  Section bridge = Part("Am D", 16, 32, 2, 11);
  Section turn = Part("C D", 16, 32, 1, 12);
  Section solo = Part("Em C G D", 16, 64, 3, 15);
  Section ending = Part("G Em C D", 16, 64, 2, 3);
  ending.ending = true;
  p.sections = {intro, a, a2, b, b2, bridge, turn, solo, ending};
  p.orders = {0, 1, 2, 5, 6, 1, 2, 3, 4, 5, 6, 7, 7, 1, 2, 3, 4, 6, 5, 1, 2, 3, 4, 5, 6, 7, 7, 3, 4, 5, 6, 1, 2, 5, 8};
  return p;
}

}  // namespace compose
