// Funk in E dorian at 112 BPM: ghost-noted drums, a popping bass, clavinet stabs, an organ bed and a
// brass lead, growing from a vamp to a full horn section.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Lays out twelve instruments and twelve layers, then derives the second verse and chorus from the
// first ones, so the order of the statements matters near the end. Kit and Swap values are
// instrument positions from 1; Echo's source is a layer index from 0. The order list simply plays
// the six sections through once.
Plan VelcroGroove() {
  using namespace kit;
  using synth::Wave;
  constexpr double r = synth::kRate;
  Plan p;
  p.name = "Velcro Groove";
  p.gain = 1.23;
  // Matches the twelve layers below, three of which are needed for the clavinet because each Voice
  // sounds one note of the chord.
  p.channels = 12;
  p.tempo = 112;
  p.key = 4;
  p.mode = Mode::kDorian;
  p.dynamics = 55;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .open_hat = 4, .tom_low = 9, .shaker = 10};
  // Slap bass and clavinet start bright and close their filters within about 0.06 seconds for a
  // plucked bite, while the brass opens from 900 to 3500. The finger bass shares the slap bass's
  // 256-sample cycle, and the wah clav's 32 at r / 2 equals the clav's 64 at r, so swapped sounds
  // keep their raw pitch.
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
      Make("finger bass",
           synth::MakeTone({.wave = Wave::kSoftSaw,
                            .period = 256,
                            .seconds = 0.5,
                            .cutoff_start = 1400,
                            .cutoff_end = 500,
                            .cutoff_time = 0.12,
                            .decay = 0.3}),
           {}, 0),
      Make("wah clav",
           synth::MakeTone({.wave = Wave::kPulse,
                            .rate = r / 2,
                            .period = 32,
                            .cutoff_start = 1500,
                            .cutoff_end = 1500,
                            .resonance = 3.0,
                            .motion = 0.48,
                            .cutoff_motion = 1.2,
                            .width_motion = 0.4}),
           Fading(24), 0, 90),
  };
  // The three clavinet voices share one rhythm so that the chord strikes together, on rows 1, 3,
  // 6, 9, 11 and 14, never on a beat. Their pans of 60, 128 and 196 spread it 68 to either side.
  // Lead and organ bed list brass and organ in opposite order, 8 then 7 against 7 then 8. Echo
  // follows layer 7, the Lead.
  p.layers = {
      Drums({"K.....k...K.....", "K.....k...K..k.."}, 60, 1),
      Drums({"....S..s.s..S...", "....S..s.s..S.s."}, 50, 1, "S.s.SsS.t.t.tttt"),
      Swap(Drums({"h.h.h.h.h.h.h.h.", "hhHhhhHhhhHhhhOh"}, 30, 2), {}, 190),
      Swap(Bass(5, {"R.......R.....r.", "R..r..8.R.r5.7.8", "R.rR..8r.R5.7r8b"}, 2, 52, 0), {5, 11}),
      Swap(Voice(6, 0, 4, 36, 1, {".x-x-.x-.x-x-.x-"}), {6, 12}, 60),
      Swap(Voice(6, 1, 4, 36, 1, {".x-x-.x-.x-x-.x-"}), {6, 12}, 128),
      Swap(Voice(6, 2, 4, 34, 2, {".x-x-.x-.x-x-.x-"}), {6, 12}, 196),
      Swap(
          Lead(8, 4, 46, {"x.x...x.x.x.....", "..x.x.x...x.x...", "x..x..x.x.......", "x.....x.x......."}, 2, 0x24, 15),
          {8, 7}, 150),
      Echo(7, 3, 34, 60, 2),
      Swap(Voice(7, 1, 3, 30, 0), {7, 8}, 180),
      Swap(Counter(8, 3, 34, {"x.......x.......", "x...x...x.......", "x..............."}, 3), {8, 12}, 96),
      Drums({"p.pp.p.pp.pp.p.p", "p.ppmp.pp.ppmp.p"}, 28, 2),
  };
  // The conga serves as both toms. The last layer's second figure has m on rows 4 and 12, so the
  // high slot must be filled before the plan is returned.
  p.kit.tom_high = 9;
  // These four chords of 16 rows span 64 rows, half of the 128-row pattern, while the chorus has
  // eight and fills it. The arc's four digits of two bars cover all 128.
  Section intro = Arc(Part("Em7 Em7 A7 A9", 16, 128, 1, 1), "0012", 2);
  Section verse = Arc(Part("Em7 Em9 A7 A7sus4", 16, 128, 2, 4), "0222", 2);
  Section chorus = Arc(Part("Cmaj7 Bm7 Am7 D7 Cmaj9 B7 Am7 D9", 16, 128, 3, 8), "3323", 2);
  // E dorian has C sharp as its sixth and E minor has C natural. Set it before chorus2 is made
  // from chorus below, so that the second chorus starts from the same mode.
  chorus.mode = Mode::kMinor;  // C natural under Cmaj7
  // Reuses the verse's chords with a gentler opening, 0 then 1 where the verse goes straight to 2.
  // A chord change made in verse above therefore reaches both.
  Section verse2 = Arc(verse, "0122", 2);
  verse2.answer = true;
  verse2.colour = 1;
  Section chorus2 = Arc(chorus, "3233", 2);
  chorus2.answer = true;
  chorus2.colour = 1;
  Section ending = Arc(Part("Em7 A7 Em9 A7sus4", 16, 128, 2, 4), "2100", 2);
  ending.ending = true;
  // The locals are copied here, so every change to a section has to come before this line.
  p.sections = {intro, verse, chorus, verse2, chorus2, ending};
  p.orders = {0, 1, 2, 3, 4, 5};
  return p;
}

}  // namespace compose
