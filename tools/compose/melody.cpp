/*
 * Writes a melody bar by bar in periods of eight, then optionally decorates it. In a full period,
 * bar 1 states a motif, bar 2 answers, bar 3 moves bar 1 onto its own chord and bar 4 is a
 * cadence; bars 5 to 7 copy 1 to 3, and bar 8 aims for the root. The last note written is carried
 * from bar to bar, so the order of the bars matters. Lengths are filled in at the end, and
 * Ornament relies on them.
 */
#include "tools/compose/melody.h"

#include <algorithm>
#include <cstdlib>

namespace compose {
namespace {

const Chord& ChordAt(const MelodyContext& c, int row) {
  // The chords start over when they run out: with four chords of 16 rows, row 70 is back on the
  // first. The list must not be empty.
  return c.chords[(row / c.section.rows_per_chord) % c.chords.size()];
}

// The chord tone nearest to `target`, not `avoid` when another is as good; roots only if asked.
int NearestChordTone(const Chord& chord, int target, int avoid, bool root_only = false) {
  int best = -1;
  for (int tone : chord.TonesFrom(target - 12, 12)) {
    if (root_only && (tone - 1 - chord.root) % 12 != 0) continue;
    // Repeating `avoid` costs 3 semitones extra. From 53 aiming at 54 over C major, 53 costs 4 and
    // 56 costs 2, so the tune moves on.
    int distance = std::abs(tone - target) + (tone == avoid ? 3 : 0);
    if (best < 0 || distance < std::abs(best - target) + (best == avoid ? 3 : 0)) best = tone;
  }
  return best;
}

class MelodyWriter {
 public:
  MelodyWriter(const MelodyContext& c, synth::Rng& rng)
      : c_(c),
        rng_(rng),
        scale_(c.section.key.value_or(c.plan.key), c.section.mode.value_or(c.plan.mode)),
        bar_(c.plan.bar_rows) {
    // Four semitones above the key's root, so C in octave 4 centres on 53.
    centre_ = NoteOf(c.section.key.value_or(c.plan.key), c.layer.octave) + 4;
    previous_ = NearestChordTone(ChordAt(c, 0), centre_, -1);
  }

  std::vector<NoteEvent> Compose() {
    int bars = std::max(1, c_.rows / bar_);
    bar_notes_.assign(bars, {});
    for (int b = 0; b < bars; ++b) {
      int in_phrase = b % 4, in_period = b % 8;
      bool last = b == bars - 1;
      bool cadence = last || in_phrase == 3;
      if (in_phrase == 0 && in_period == 0) ChooseMotifs();
      if (in_period >= 4 && !cadence) {
        Repeat(b, b - 4);
        continue;
      }
      const std::string& rhythm = cadence ? c_.layer.rhythms.back() : (in_phrase == 1 ? rhythm_b_ : rhythm_a_);
      bool resolve = in_period == 7 || (last && c_.section.answer);
      if (in_phrase == 2 && !bar_notes_[b - 2].empty())
        Sequence(b, b - 2, rhythm);
      else
        Invent(b, rhythm, cadence, resolve, in_phrase >= 2 ? -1 : 1);
    }
    std::vector<NoteEvent> events;
    for (const auto& bar : bar_notes_) events.insert(events.end(), bar.begin(), bar.end());
    // A note or rest runs until the next event, and the last one to the end of the section,
    // including rows beyond the last whole bar.
    for (size_t i = 0; i < events.size(); ++i)
      events[i].length = (i + 1 < events.size() ? events[i + 1].row : c_.rows) - events[i].row;
    return events;
  }

 private:
  void ChooseMotifs() {
    int motifs = static_cast<int>(c_.layer.rhythms.size()) - 1;
    int a = rng_.Below(motifs);
    // Steps 1 to motifs - 1 places on from `a`, so the answer differs whenever there is a choice:
    // with three motifs and a = 2 it gives 0 or 1.
    int b = motifs > 1 ? (a + 1 + rng_.Below(motifs - 1)) % motifs : a;
    rhythm_a_ = c_.layer.rhythms[a];
    rhythm_b_ = c_.layer.rhythms[b];
  }

  void Repeat(int bar, int from) {
    for (NoteEvent e : bar_notes_[from]) {
      e.row += (bar - from) * bar_;
      bar_notes_[bar].push_back(e);
      // The next bar continues from here, so rests must not overwrite it.
      if (e.note != kNoteOff) previous_ = e.note;
    }
  }

  // The motif of bar `from` moved along the scale so that it starts on a tone of the new chord.
  void Sequence(int bar, int from, const std::string& rhythm) {
    // The model's onsets are reused as they stand, which only suits a bar that asks for the same
    // rhythm.
    if (rhythm != rhythm_a_) return Invent(bar, rhythm, false, false, -1);
    const auto& model = bar_notes_[from];
    auto first = std::find_if(model.begin(), model.end(), [](const NoteEvent& e) { return e.note != kNoteOff; });
    if (first == model.end()) return Repeat(bar, from);
    int target = NearestChordTone(ChordAt(c_, bar * bar_), first->note, -1);
    // Counted in scale steps, so the copy stays in key: 49, 51, 53 in C major over a G chord has
    // target 48 and shift -1, giving 48, 49, 51.
    int shift = scale_.IndexNear(target) - scale_.IndexNear(first->note);
    for (NoteEvent e : model) {
      e.row += (bar - from) * bar_;
      if (e.note != kNoteOff) {
        // The octave moves that follow pull the note back towards the centre without changing its
        // pitch class.
        e.note = scale_.NoteAt(scale_.IndexNear(e.note) + shift);
        while (e.note > centre_ + c_.layer.range) e.note -= 12;
        while (e.note < centre_ - c_.layer.range) e.note += 12;
        previous_ = e.note;
      }
      bar_notes_[bar].push_back(e);
    }
  }

  void Invent(int bar, const std::string& rhythm, bool cadence, bool resolve, int direction) {
    int last_onset = static_cast<int>(rhythm.find_last_of('x'));
    for (int pos = 0; pos < bar_ && pos < static_cast<int>(rhythm.size()); ++pos) {
      int row = bar * bar_ + pos;
      if (rhythm[pos] == '-') bar_notes_[bar].push_back({row, kNoteOff, 0});
      if (rhythm[pos] != 'x') continue;
      const Chord& chord = ChordAt(c_, row);
      if (rng_.Chance(20)) direction = -direction;
      int note;
      if (cadence && pos == last_onset) {
        note = resolve ? NearestChordTone(chord, previous_, -1, true)
                       : NearestChordTone(chord, previous_ + direction, previous_);
      } else if (pos % c_.plan.beat_rows == 0) {
        int reach = rng_.Chance(15) ? 5 : 2;
        // Notes on the beat are chord tones, usually near the last one and now and then a leap;
        // those off the beat move by scale steps.
        note = NearestChordTone(chord, previous_ + direction * reach, previous_);
      } else {
        int step = rng_.Chance(20) ? 2 : 1;
        note = scale_.NoteAt(scale_.IndexNear(previous_) + direction * step);
      }
      if (note > centre_ + c_.layer.range || note < centre_ - c_.layer.range) {
        // The turn outlasts this note, so the rest of the bar also heads back towards the centre.
        direction = note > centre_ ? -1 : 1;
        note = scale_.NoteAt(scale_.IndexNear(previous_) + direction);
      }
      bar_notes_[bar].push_back({row, note, 0});
      previous_ = note;
    }
  }

  const MelodyContext& c_;
  // The caller's generator: adding or reordering a draw changes the notes that come after it.
  synth::Rng& rng_;
  Scale scale_;
  int bar_;
  int centre_;
  int previous_;
  std::string rhythm_a_, rhythm_b_;
  std::vector<std::vector<NoteEvent>> bar_notes_;
};

}  // namespace

// Needs lengths already set. Rests and bar starts pass through untouched, and the result replaces
// `events` only once the loop has read them all.
void Ornament(std::vector<NoteEvent>& events, const MelodyContext& c, synth::Rng& rng) {
  Scale scale(c.section.key.value_or(c.plan.key), c.section.mode.value_or(c.plan.mode));
  std::vector<NoteEvent> out;
  for (size_t i = 0; i < events.size(); ++i) {
    NoteEvent e = events[i];
    bool downbeat = e.row % c.plan.bar_rows == 0;
    if (e.note == kNoteOff || downbeat) {
      out.push_back(e);
      continue;
    }
    if (rng.Chance(15)) e.delay = 1 + rng.Below(2);
    out.push_back(e);
    if (e.length >= 4 && rng.Chance(40)) {
      // The added note leans towards the next one; before a rest, a repeated note or the end, its
      // direction is drawn at random.
      int next = i + 1 < events.size() && events[i + 1].note != kNoteOff ? events[i + 1].note : e.note;
      int step = next > e.note ? 1 : next < e.note ? -1 : (rng.Chance(50) ? 1 : -1);
      int half = e.length / 2;
      // Shortens the stored copy, so `e.length` still holds the full length below: 5 rows split
      // into 2 and 3.
      out.back().length = half;
      out.push_back({e.row + half, scale.NoteAt(scale.IndexNear(e.note) + step), e.length - half});
    }
  }
  events = std::move(out);
}

std::vector<NoteEvent> ComposeMelody(const MelodyContext& context, synth::Rng& rng) {
  return MelodyWriter(context, rng).Compose();
}

}  // namespace compose
