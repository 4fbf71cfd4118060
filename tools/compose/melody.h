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
  int length;  // rows until the next onset or rest
};

struct MelodyContext {
  const Plan& plan;
  const Section& section;
  const Layer& layer;
  int rows;                          // rows to fill
  const std::vector<Chord>& chords;  // the section's chords, rows_per_chord each
};

std::vector<NoteEvent> ComposeMelody(const MelodyContext& context, synth::Rng& rng);

}  // namespace compose
