// Chords, keys and scales as the arranger needs them. Notes are XM note numbers (C-4 = 49).
#pragma once

#include <string>
#include <vector>

namespace compose {

constexpr int NoteOf(int pitch_class, int octave) { return 1 + pitch_class + 12 * octave; }

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, ascending: third, fifth, seventh...
  int bass = -1;               // pitch class of a slash chord's bass, -1 for the root
  // Chord tones from `low` upwards, as many as asked for.
  std::vector<int> TonesFrom(int low, int count) const;
  int RootIn(int octave) const { return NoteOf(root, octave); }
  // The lowest note: the root, or the bass of an inversion, kept within a fourth above the root's octave.
  int BassIn(int octave) const { return bass < 0 ? RootIn(octave) : NoteOf(bass, octave) - (bass > root + 5 ? 12 : 0); }
};

// Chord names such as "F#m7", "Bb" or "C/E": triads, sixths, sevenths, ninths, suspended, diminished
// and half-diminished chords on any root, with an optional bass note after a slash.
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
