// Chords, keys and scales as the arranger needs them. Notes are XM note numbers (C-4 = 49).
#pragma once

#include <string>
#include <vector>

namespace compose {

constexpr int NoteOf(int pitch_class, int octave) { return 1 + pitch_class + 12 * octave; }

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, ascending: third, fifth, seventh...
  // Chord tones from `low` upwards, as many as asked for.
  std::vector<int> TonesFrom(int low, int count) const;
  int RootIn(int octave) const { return NoteOf(root, octave); }
};

// Chord names such as "F#m7" or "Bb": C, Cm, C7, Cm7, Cmaj7 and Csus2 on any root.
Chord ParseChord(const std::string& name);
std::vector<Chord> ParseChords(const std::string& names);

enum class Mode { kMajor, kMinor, kDorian, kHarmonicMinor, kPentatonicMinor };

class Scale {
 public:
  Scale(int root, Mode mode);
  int NoteAt(int index) const;    // index 0 is the root in octave 0
  int IndexNear(int note) const;  // the scale index whose note is closest to `note`
  int root() const { return root_; }

 private:
  int root_;
  std::vector<int> steps_;
};

}  // namespace compose
