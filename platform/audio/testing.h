// Test hooks of the audio library: output without a device, whose frames are rendered only when pulled,
// through the same mixing path as the device's, and every frame pulled counts as heard. The product never
// includes this header.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::audio {

// Makes the next BASS_Init open no device; BASS_Free returns to the real device. False when the
// library is open.
bool UseOnDemandOutput();

// Renders `frames` frames on the calling thread, which also runs the end notifications that come
// due, and returns them as interleaved stereo floats. Empty unless BASS_Init opened the library
// for on-demand output.
std::vector<float> RenderOnDemand(std::size_t frames);

}  // namespace platform::audio
