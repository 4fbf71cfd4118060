/*
 * Turns chord names into a root pitch class with semitone intervals, and scale indices into XM
 * note numbers and back. A parsed Chord can list its tones upwards from a given note; a Scale
 * holds one octave of steps and repeats it in both directions. Note 1 is C in octave 0, so
 * pitch-class sums take 1 off first.
 */
#include "tools/compose/harmony.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace compose {

std::vector<int> Chord::TonesFrom(int low, int count) const {
  std::vector<int> tones;
  std::vector<int> classes = {0};
  classes.insert(classes.end(), intervals.begin(), intervals.end());
  for (int note = low; static_cast<int>(tones.size()) < count; ++note) {
    // The second modulo keeps the offset in 0..11 when the note lies below the root. For Am from
    // 49, offsets 3, 7 and 0 pick 49, 53 and 58.
    int offset = ((note - 1 - root) % 12 + 12) % 12;
    // A ninth is stored as 14 but matches as 2, so it can turn up below the third.
    for (int c : classes)
      if (c % 12 == offset) tones.push_back(note);
  }
  return tones;
}

Chord ParseChord(const std::string& name) {
  static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad chord " + name);
  Chord chord;
  chord.root = kLetters[name[0] - 'A'];
  size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) chord.root += name[at++] == '#' ? 1 : -1;
  // Cb gives -1, which wraps to 11.
  chord.root = (chord.root + 12) % 12;
  size_t slash = name.find('/', at);
  std::string kind = name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  static const std::map<std::string, std::vector<int>> kKinds = {
      {"", {4, 7}},
      {"m", {3, 7}},
      {"7", {4, 7, 10}},
      {"m7", {3, 7, 10}},
      {"maj7", {4, 7, 11}},
      {"sus2", {2, 7}},
      {"sus4", {5, 7}},
      {"7sus4", {5, 7, 10}},
      {"6", {4, 7, 9}},
      {"m6", {3, 7, 9}},
      {"9", {4, 7, 10, 14}},
      {"m9", {3, 7, 10, 14}},
      {"maj9", {4, 7, 11, 14}},
      {"add9", {4, 7, 14}},
      {"madd9", {3, 7, 14}},
      {"dim", {3, 6}},
      {"dim7", {3, 6, 9}},
      {"m7b5", {3, 6, 10}},
      {"aug", {4, 8}},
      {"mmaj7", {3, 7, 11}},
  };
  auto found = kKinds.find(kind);
  if (found == kKinds.end()) throw std::runtime_error("bad chord " + name);
  chord.intervals = found->second;
  // The bass goes through the same parser, so a slash with nothing after it throws; only the root
  // is kept.
  if (slash != std::string::npos) chord.bass = ParseChord(name.substr(slash + 1)).root;
  return chord;
}

std::vector<Chord> ParseChords(const std::string& names) {
  std::istringstream in(names);
  std::vector<Chord> chords;
  for (std::string name; in >> name;) chords.push_back(ParseChord(name));
  return chords;
}

Scale::Scale(int root, Mode mode) : root_(root) {
  switch (mode) {
    case Mode::kMajor:
      steps_ = {0, 2, 4, 5, 7, 9, 11};
      break;
    case Mode::kMinor:
      steps_ = {0, 2, 3, 5, 7, 8, 10};
      break;
    case Mode::kDorian:
      steps_ = {0, 2, 3, 5, 7, 9, 10};
      break;
    case Mode::kHarmonicMinor:
      steps_ = {0, 2, 3, 5, 7, 8, 11};
      break;
    case Mode::kPentatonicMinor:
      steps_ = {0, 3, 5, 7, 10};
      break;
  }
}

int Scale::NoteAt(int index) const {
  int size = static_cast<int>(steps_.size());
  // Rounds down for negative indices too: -1 in C major is octave -1, step 11, hence note 0, just
  // below the root at 1.
  int octave = index >= 0 ? index / size : -((-index + size - 1) / size);
  return 1 + root_ + 12 * octave + steps_[index - octave * size];
}

int Scale::IndexNear(int note) const {
  int size = static_cast<int>(steps_.size());
  int best = 0;
  // The strict comparison keeps the first of two equally close notes: in C major, 50 goes to 49,
  // not 51.
  for (int index = -size; index < size * 10; ++index)
    if (std::abs(NoteAt(index) - note) < std::abs(NoteAt(best) - note)) best = index;
  return best;
}

}  // namespace compose
