#include "platform/audio/library.h"

#include <memory>
#include <mutex>

#include "platform/audio/on_demand_output.h"
#include "platform/audio/sdl_output.h"

namespace platform::audio {
namespace {

struct Output {
  std::mutex mutex;
  bool on_demand_chosen = false;
  bool on_demand_open = false;
  std::unique_ptr<SdlOutput> device;
};

Output& TheOutput() {
  static Output* const output = new Output;
  return *output;
}

}  // namespace

Mixer& TheMixer() {
  static Mixer* const mixer = new Mixer;
  return *mixer;
}

bool OpenLibrary(int rate) {
  if (SdlOutput::OnAudioThread()) return false;
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  if (!TheMixer().Open(rate)) return false;
  if (output.on_demand_chosen) {
    output.on_demand_open = true;
    return true;
  }
  output.device = SdlOutput::Open(rate, &TheMixer());
  if (!output.device) {
    TheMixer().Close();
    return false;
  }
  return true;
}

bool CloseLibrary() {
  if (SdlOutput::OnAudioThread()) return false;
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  output.device.reset();
  output.on_demand_chosen = false;
  output.on_demand_open = false;
  TheMixer().Close();
  return true;
}

bool UseOnDemandOutput() {
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  if (TheMixer().is_open()) return false;
  output.on_demand_chosen = true;
  return true;
}

std::vector<float> RenderOnDemand(std::size_t frames) {
  {
    Output& output = TheOutput();
    std::lock_guard lock(output.mutex);
    if (!output.on_demand_open) return {};
  }
  std::vector<float> samples(2 * frames);
  TheMixer().Render(samples.data(), frames);
  return samples;
}

}  // namespace platform::audio
