/*
 * Renders a whole module through libopenmpt in blocks of 4096 frames, tracking the peak and the
 * sum of squares over both channels.
 */
#include "tools/compose/levels.h"

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>

namespace compose {

Levels MeasureLevels(const std::vector<uint8_t>& bytes) {
  constexpr int kRate = 44100;
  Levels levels;
  try {
    openmpt::module module(bytes);
    module.ctl_set_text("play.at_end", "stop");
    levels.loaded = true;
    levels.duration_seconds = module.get_duration_seconds();
    std::vector<float> buffer(2 * 4096);
    double sum = 0;
    size_t frames = 0;
    while (size_t got = module.read_interleaved_stereo(kRate, 4096, buffer.data())) {
      for (size_t i = 0; i < got * 2; ++i) {
        sum += static_cast<double>(buffer[i]) * buffer[i];
        levels.peak = std::max(levels.peak, static_cast<double>(std::fabs(buffer[i])));
      }
      frames += got;
    }
    levels.rendered_seconds = static_cast<double>(frames) / kRate;
    // Each frame holds two samples; an empty render gives 0 instead of dividing by zero.
    levels.rms = frames ? std::sqrt(sum / (frames * 2.0)) : 0;
  } catch (const openmpt::exception&) {
    // Also reached when rendering throws midway, with the peak so far left in place.
    levels.loaded = false;
  }
  return levels;
}

}  // namespace compose
