// What a module sounds like, rendered the way the player renders it: EBU R128 loudness, its range
// and the true peak (libebur128), how its timbre moves, and how wide its stereo image is.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

namespace measure {

struct SoundFigures {
  double seconds = 0;             // rendered until the module stopped
  double integrated_lufs = 0;     // -HUGE_VAL for silence
  double loudness_range_lu = 0;   // LRA
  double true_peak_dbtp = 0;      // the louder channel
  double centroid_variation = 0;  // coefficient of variation of the frequency centroid, per second
  double width_db = 0;            // side energy relative to mid energy
};

constexpr int kRenderRate = 44100;

// Renders `module` from where it stands to its end, at most `cap_seconds`.
SoundFigures MeasureSound(openmpt::module& module, double cap_seconds);

}  // namespace measure
