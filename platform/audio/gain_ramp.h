// The output's volume. A change while music sounds glides over a few milliseconds, since a step in
// the gain is a step in the waveform, which is heard as a click.
#pragma once

#include <cstddef>

namespace platform::audio {

class GainRamp {
 public:
  // A glide takes `frames` frames, however far it goes; 0 makes every change a jump.
  void SetGlideFrames(std::size_t frames);
  // Takes `gain` at once: for when nothing sounds.
  void Jump(float gain);
  // Glides from where the gain is now, even halfway through another glide.
  void GlideTo(float gain);
  // Scales `frames` interleaved stereo frames, moving the gain on by one step per frame.
  void Apply(float* out, std::size_t frames);
  float Current() const { return current_; }

 private:
  float current_ = 1.0f;
  float target_ = 1.0f;
  float step_ = 0.0f;
  std::size_t framesLeft_ = 0;
  std::size_t glideFrames_ = 0;
};

}  // namespace platform::audio
