#include "platform/audio/sdl_output.h"

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

// About 23 ms at 44100 Hz. Each wake-up of the audio thread starts the decoder with cold caches:
// paced like this, decoding costs 8 ms a second against 13 with 12 ms buffers. Still short
// enough for the display, which follows the ear through the output's latency, to keep up.
constexpr Uint16 kBufferFrames = 1024;
constexpr int kFrameBytes = 2 * sizeof(float);

}  // namespace

std::unique_ptr<SdlOutput> SdlOutput::Open(int rate, Mixer* mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlOutput::Pull;
  wanted.userdata = mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device wants, so the mixer always sees this format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlOutput> output(new SdlOutput(device, obtained.samples));
  mixer->SetLatency(output->LatencyFrames());
  SDL_PauseAudioDevice(device, 0);
  return output;
}

SdlOutput::~SdlOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::Pull(void* mixer, Uint8* stream, int length) {
  MarkOutputThread();
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / kFrameBytes);
}

}  // namespace platform::audio
