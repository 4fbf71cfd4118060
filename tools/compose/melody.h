// Melodies built the way a songwriter builds them: a bar-long motif, its answer, the motif again as a
// sequence on the new chord, and a cadence; the second phrase repeats the first and resolves home.
#pragma once

#include <vector>

#include "tools/compose/harmony.h"
#include "tools/compose/plan.h"
#include "tools/compose/synth.h"

namespace compose {

struct NoteEvent {
  int row;
  int note;
  int length;     // rows until the next onset or rest
  int delay = 0;  // ticks the note waits within its row
};

struct MelodyContext {
  const Plan& plan;
  const Section& section;
  const Layer& layer;
  int rows;                          // rows to fill
  const std::vector<Chord>& chords;  // the section's chords, rows_per_chord each
};

std::vector<NoteEvent> ComposeMelody(const MelodyContext& context, synth::Rng& rng);
// The same melody as a player would vary it on a later pass: neighbour and passing notes inside long
// notes, a few onsets pushed late. Bar starts stay, so the tune is still the tune.
void Ornament(std::vector<NoteEvent>& events, const MelodyContext& context, synth::Rng& rng);

}  // namespace compose
