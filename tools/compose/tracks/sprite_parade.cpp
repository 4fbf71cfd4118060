// Four-channel chip funk in G major at 125 BPM on a handheld console's kit: drums, a bass that trades
// saw for pulse, a tracker-arpeggio chord and a lead that changes voice pass by pass, with two-bar
// interludes cut short by pattern breaks and a drum break before the last choruses.
#include "tools/compose/kit.h"
#include "tools/compose/tracks.h"

namespace compose {

// Builds a four-channel plan in which each layer owns one channel, so drums, bass, chords and lead
// each have to fit on a single line of notes. Two local helpers set sample volume and tone shape,
// because loudness and decay are put into the samples here instead of into envelopes. Eleven short
// sections are then replayed through a long order list.
Plan SpriteParade() {
  using namespace kit;
  using synth::Wave;
  // The tones below name this rate explicitly, where the sixteen-bit style tracks use kRate; drums
  // and tones must share it.
  constexpr double r = synth::kModRate;
  Plan p;
  p.name = "Sprite Parade";
  p.gain = 0.98;
  p.mod = true;
  p.channels = 4;
  p.tempo = 125;
  p.key = 7;
  p.mode = Mode::kMajor;
  p.dynamics = 250;
  p.kit = {.kick = 1, .snare = 2, .hat = 3, .open_hat = 4, .clap = 5, .tom_low = 6, .tom_high = 7, .crash = 8};
  // Takes the sample by value, so it changes and returns its own copy. The MOD format's volumes
  // run from 0 to 64, and the kick uses the full 64.
  auto loud = [](Sample s, int volume) {
    s.volume = volume;
    return s;
  };
  // A positive decay makes a half-second sample with room to die away; zero makes a 0.1-second
  // one. The pulse bass, with 0.25, gets 0.5 seconds, and the leads and arps, with 0, get 0.1.
  // Only the sweep lead passes motion and width, the rest take zero.
  auto tone = [&](Wave wave, int period, double cutoff, double decay, double motion = 0, double width = 0) {
    return synth::MakeTone({.wave = wave,
                            .rate = r,
                            .period = period,
                            .seconds = decay > 0 ? 0.5 : 0.1,
                            .cutoff_start = cutoff,
                            .cutoff_end = cutoff,
                            .decay = decay,
                            .motion = motion,
                            .width_motion = width});
  };
  // Voices that replace one another share a period: 128 for both basses, 32 for the three leads
  // and 64 for the three arps. A swap therefore changes the timbre without moving the raw pitch.
  p.instruments = {
      Make("chip kick", loud(synth::ChipKick(r, 0.18), 64)),
      Make("chip snare", loud(synth::ChipNoise(r, 0.18, false, 31), 52)),
      Make("chip hat", loud(synth::ChipNoise(r, 0.04, true, 32), 60)),
      Make("chip open hat", loud(synth::ChipNoise(r, 0.2, true, 33), 50)),
      Make("clap", loud(synth::Snare(r, 210, 0.2, 0.7, 34), 48)),
      Make("low tom", loud(synth::Tom(r, 110, 0.25), 56)),
      Make("high tom", loud(synth::Tom(r, 165, 0.2), 52)),
      Make("crash", loud(synth::ChipNoise(r, 0.6, false, 35), 34)),
      Make("saw bass", loud(synth::MakeTone({.wave = Wave::kSaw,
                                             .rate = r,
                                             .period = 128,
                                             .seconds = 0.5,
                                             .cutoff_start = 2500,
                                             .cutoff_end = 600,
                                             .cutoff_time = 0.15,
                                             .resonance = 1.3,
                                             .decay = 0.2}),
                            60)),
      Make("pulse bass", loud(tone(Wave::kSquare, 128, 1800, 0.25), 54)),
      Make("pulse lead", loud(tone(Wave::kPulse, 32, 7000, 0), 44)),
      Make("sweep lead", loud(tone(Wave::kPulse, 32, 6000, 0, 0.4, 0.8), 44)),
      Make("triangle", loud(tone(Wave::kTriangle, 32, 5000, 0), 56)),
      Make("square arp", loud(tone(Wave::kSquare, 64, 4000, 0), 30)),
      Make("thin arp", loud(tone(Wave::kPulse, 64, 3000, 0), 26)),
      Make("soft arp", loud(tone(Wave::kTriangle, 64, 3000, 0), 40)),
  };
  // One channel carries the whole kit, so each row of a drum string holds a single hit and a hat
  // gives way wherever a kick or snare falls. Pans pair up around 128: 0x70 and 0x90 lie 16 to
  // either side, 0xB4 and 0x4C lie 52.
  p.layers = {
      Swap(Drums({"k...s...k...s...", "k.h.s.h.k.kks.h.", "khhhshhkhkkhshko", "kh.hChokhkkhChko"}, 60, 1,
                 "k.s.k.tts.m.tmty"),
           {}, 0x70),
      Swap(Bass(9, {"R...R...R...R...", "R.R.8.R.R.5.8.R.", "R.RrR.8.5.RrR.8b", "R.RrR.8.5.RrR.8b"}, 2, 58, 1), {9, 10},
           0x90),
      Swap(Arp(14, 4, 30, {"x...x...x...x...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x."}, 0), {14, 15, 16}, 0xB4),
      Swap(Lead(11, 4, 44, {"x.x.x...x.x.x...", "x...x.x.x..-x.x.", "x.xx.x..x.x.x...", "x.......x...x..."}, 2, 0x23),
           {11, 12, 13}, 0x4C),
  };
  p.layers[0].cut = 2;
  // Four chords of 16 rows give 64, the fixed length of a MOD pattern, and each arc digit covers
  // one bar.
  Section intro = Part("Gmaj7 Em9 Cadd9 D7sus4", 16, 64, 1, 1);
  intro.arc = "0001";
  intro.arc_bars = 1;
  intro.colour = 2;
  intro.lift = -12;
  Section a = Part("G Bm/F# Em7 C", 16, 64, 2, 3);
  Section a2 = Part("Am7 D7 Gmaj7 Em", 16, 64, 2, 3);
  a2.answer = true;
  Section b = Part("Cmaj7 D Bm7 Em", 16, 64, 3, 7);
  b.colour = 1;
  Section b2 = Part("Am7 Bm7 Cmaj7 D7", 16, 64, 3, 7);
  b2.answer = true;
  b2.lift = 12;
  // Two chords of 16 rows last 32 rows, half a MOD pattern, so this section and the next need a
  // pattern break to end on time.
  Section bridge = Part("Am9 D9", 16, 32, 2, 11);
  bridge.colour = 2;
  bridge.lift = -12;
  Section turn = Part("C/E Ebdim7", 16, 32, 0, 12);
  turn.colour = 2;
  turn.lift = -12;
  Section solo = Part("Em C G/B D", 16, 64, 3, 15);
  solo.colour = 1;
  solo.lift = 12;
  Section ending = Part("Gmaj7 Em9 Cadd9 G", 16, 64, 2, 3);
  ending.ending = true;
  Section drum_break = Part("Em7 A7", 32, 64, 1, 17);
  drum_break.arc = "0011";
  drum_break.arc_bars = 1;
  drum_break.crescendo = true;
  drum_break.lift = -12;
  Section quiet = Part("Cmaj7 Bm7 Am7 D7sus4", 16, 64, 0, 19);
  quiet.colour = 2;
  quiet.lift = -12;
  quiet.arc = "0000";
  quiet.arc_bars = 1;
  // Positions here are what the order list uses. The ending is entry 8 though it plays last, with
  // the drum break and quiet section after it, so reordering this list would scramble the song.
  p.sections = {intro, a, a2, b, b2, bridge, turn, solo, ending, drum_break, quiet};
  // Of the 35 entries, nine are the 32-row sections 5 and 6 and 26 have 64 rows, 1,952 rows in
  // all. The drum break, 9, comes once, just before 3 and 4.
  p.orders = {0, 1, 2, 5, 6, 1, 2, 3, 4, 5, 10, 7,  7, 10, 2, 3, 4, 6,
              5, 1, 9, 3, 4, 5, 6, 7, 7, 3, 4,  10, 6, 1,  2, 5, 8};
  return p;
}

}  // namespace compose
