// A track described the way a musician sketches it: instruments, one layer per channel, sections with
// their chords and intensity, and the order in which the sections play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/compose/harmony.h"
#include "tools/compose/module.h"

namespace compose {

enum class Role {
  kDrums,    // kit letters per row: k s h o c t m r p y (capital = accent)
  kBass,     // per-bar degrees: R r(ghost) 3 5 6 7 8 b(approach) - (off) . (hold)
  kChord,    // one voice of the chord, sustained or retriggered by an x..- template
  kArp,      // the chord as a tracker arpeggio (0xy) on one channel
  kBroken,   // chord tones by index 0-7 from the layer's register
  kLead,     // the composed melody
  kCounter,  // a slower second melody
  kEcho,     // the channel `source` delayed by `delay` rows
  kDouble,   // the channel `source` transposed by `delay` semitones
  kFx,       // a crash on strong section starts and a riser before marked sections
  kBreak,    // a sampled bar replayed in slices: per-bar templates of the row to play from, 0-9 a-f
};

// Instrument numbers (1-based, 0 = none) for the drum letters.
struct Kit {
  int kick = 0, snare = 0, hat = 0, open_hat = 0, clap = 0, tom_low = 0, tom_high = 0, rim = 0, shaker = 0, crash = 0;
};

struct Layer {
  Role role = Role::kDrums;
  int instrument = 0;
  int volume = 48;
  int octave = 4;                     // register: the octave the layer's lowest notes start from
  std::vector<std::string> patterns;  // per-bar templates, one per intensity step above min_intensity
  int min_intensity = 0;
  int max_intensity = 3;
  int voice = 0;                     // chord voice; the riser instrument for kFx
  int source = 0;                    // echo and double: the channel copied
  int delay = 0;                     // echo: rows; double: semitones; break: sample frames per row
  int pan = -1;                      // panning 0..255 for the layer's notes, -1 for the instrument's own
  std::vector<int> colours;          // instruments the layer changes between, section by section and pass by pass
  std::string fill;                  // drums: the last bar of a section that leads on
  std::vector<std::string> rhythms;  // melodies: bar rhythms (x onset, . hold, - rest); the last is the cadence
  int slide = 0;                     // melodies: percent of close steps that glide (3xx)
  int vibrato = 0;                   // melodies: 4xy on held notes
  int range = 7;                     // melodies: semitones around the centre
  int tremolo = 0;                   // chords: 7xy on held notes in full sections
  int sway = 0;                      // chords: panning slide speed on held notes
  int cut = 0;                       // drums: ticks after which a closed hat is cut
};

struct Section {
  std::string chords;
  int rows_per_chord = 16;
  int rows = 64;
  int intensity = 2;
  uint32_t seed = 1;       // the melody; equal seeds give equal melodies
  bool answer = false;     // the melody's last phrase resolves to the root
  bool fade_in = false;    // chords swell in
  bool riser = false;      // an effect sweep in the last bar leads into the next section
  bool ending = false;     // the last two bars hold the final chord and fade out
  int break_row = -1;      // the pattern breaks (D00) after this row
  bool crescendo = false;  // the section grows from soft to full
  int colour = 0;          // which of the layers' colours the section starts on
  std::string arc;         // intensity digits, one per `arc_bars` bars, which layers come and go by
  int arc_bars = 4;
  int lift = 0;              // semitones the tunes and chord figures rise by
  std::optional<int> key;    // the melody's key and mode where the section
  std::optional<Mode> mode;  // moves away from the plan's
};

struct Plan {
  std::string name;
  bool mod = false;
  int channels = 8;
  int speed = 6;
  int tempo = 125;
  int bar_rows = 16;
  int beat_rows = 4;
  int key = 0;  // pitch class of the tonic
  Mode mode = Mode::kMinor;
  int control_channel = 0;  // carries the swing; breaks and the ritardando go on the last channel
  std::vector<int> swing;   // speeds alternated row by row for a shuffle
  bool ritardando = false;  // the ending slows down
  double gain = 1.0;        // the track's level, measured once and kept here so that the bytes depend on this code only
  int dynamics = 100;       // percent of the usual level steps between quiet and full sections
  int humanise = 8;         // percent by which note velocities stray
  Kit kit;
  std::vector<Instrument> instruments;
  std::vector<Layer> layers;  // one per channel
  std::vector<Section> sections;
  std::vector<int> orders;  // section indices
};

// Each order gets a pattern of its own: a section that comes back is written as a variant of itself.
Song Arrange(const Plan& plan);

}  // namespace compose
