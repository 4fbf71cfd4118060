// What a module sounds like through libopenmpt's default rendering: its length and its levels.
#pragma once

#include <cstdint>
#include <vector>

namespace compose {

struct Levels {
  bool loaded = false;
  double duration_seconds = 0;  // as libopenmpt reports it
  double rendered_seconds = 0;  // what rendering produced before the module ended
  double peak = 0;              // linear, full scale 1
  double rms = 0;
};

Levels MeasureLevels(const std::vector<uint8_t>& module);

}  // namespace compose
