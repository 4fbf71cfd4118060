#include "tools/measure/figures.h"

namespace measure {

Figures Measure(const std::vector<uint8_t>& bytes, double cap_seconds) {
  Figures figures;
  try {
    openmpt::module module(bytes);
    module.ctl_set_text("play.at_end", "stop");
    // The player ramps volumes and mixes a MOD without the Amiga's resampler.
    module.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, -1);
    module.ctl_set_boolean("render.resampler.emulate_amiga", false);
    figures.score = MeasureScore(module);
    figures.sound = MeasureSound(module, cap_seconds);
    figures.loaded = true;
  } catch (const openmpt::exception&) {
    figures.loaded = false;
  }
  return figures;
}

}  // namespace measure
