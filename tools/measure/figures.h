// A module's whole table row: its score and its sound, the module loaded as the player loads it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/measure/score.h"
#include "tools/measure/sound.h"

namespace measure {

struct Figures {
  bool loaded = false;
  ScoreFigures score;
  SoundFigures sound;
};

// Renders at most `cap_seconds`, so that a module that never ends still gives an answer.
Figures Measure(const std::vector<uint8_t>& bytes, double cap_seconds = 400);

}  // namespace measure
