#include "platform/audio/gain_ramp.h"

namespace platform::audio {

void GainRamp::SetGlideFrames(std::size_t frames) { glideFrames_ = frames; }

void GainRamp::Jump(float gain) {
  current_ = gain;
  target_ = gain;
  framesLeft_ = 0;
}

void GainRamp::GlideTo(float gain) {
  if (glideFrames_ == 0) {
    Jump(gain);
    return;
  }
  target_ = gain;
  framesLeft_ = glideFrames_;
  step_ = (target_ - current_) / static_cast<float>(glideFrames_);
}

void GainRamp::Apply(float* out, std::size_t frames) {
  std::size_t frame = 0;
  for (; frame < frames && framesLeft_ > 0; ++frame) {
    // The last step lands on the target exactly, whatever the rounding of the steps before it.
    current_ = --framesLeft_ == 0 ? target_ : current_ + step_;
    out[2 * frame] *= current_;
    out[2 * frame + 1] *= current_;
  }
  if (current_ == 1.0f) return;
  for (std::size_t i = 2 * frame; i < 2 * frames; ++i) out[i] *= current_;
}

}  // namespace platform::audio
