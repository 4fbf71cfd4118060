// The real output: SDL2's default audio device, fed by the mixer from SDL's audio thread.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

#include "platform/audio/output.h"

namespace platform::audio {

class Mixer;

class SdlOutput : public Output {
 public:
  // Opens the default device at `rate`, float stereo, and starts pulling from `mixer`.
  // Null when no device can be opened.
  static std::unique_ptr<SdlOutput> Open(int rate, Mixer* mixer);
  // Stops the audio thread; once it returns the mixer is not called any more.
  ~SdlOutput() override;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  // SDL keeps a paused device's thread feeding silence.
  bool HoldsPauseForFree() const override { return false; }
  bool Broken() const override { return false; }

  // Frames rendered but not yet heard: the buffer being handed over plus the one the device plays.
  std::uint64_t LatencyFrames() const { return 2 * static_cast<std::uint64_t>(bufferFrames_); }

 private:
  SdlOutput(SDL_AudioDeviceID device, int bufferFrames) : device_(device), bufferFrames_(bufferFrames) {}
  static void Pull(void* mixer, Uint8* stream, int length);

  SDL_AudioDeviceID device_;
  int bufferFrames_;
};

}  // namespace platform::audio
