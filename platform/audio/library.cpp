#include "platform/audio/library.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/on_demand_output.h"
#include "platform/audio/sdl_output.h"

namespace platform::audio {
namespace {

using Clock = std::chrono::steady_clock;

// Long enough for what the device still holds to be heard, and for a track change (a stop and a
// start a moment apart) to keep the device; short enough that a stopped player soon stops waking.
constexpr auto kIdleBeforeClosing = std::chrono::milliseconds(500);

// The device is opened with the library and closed while the output stays idle, since an open
// device wakes its thread for every buffer even when it plays silence. Closing waits for the
// device's thread, which may be running an end notification that calls back into the library: so
// it happens on a thread of its own, without the lock.
struct Output {
  std::mutex mutex;
  std::condition_variable changed;
  bool on_demand_chosen = false;
  bool on_demand_open = false;
  int rate = 0;
  std::unique_ptr<SdlOutput> device;
  std::optional<Clock::time_point> close_at;
  bool closing = false;
  bool closer_quits = false;
  std::thread closer;
};

Output& TheOutput() {
  static Output* const output = new Output;
  return *output;
}

void CloseWhenIdle() {
  pthread_setname_np(pthread_self(), "AudioIdleClose");
  Output& output = TheOutput();
  std::unique_lock lock(output.mutex);
  while (!output.closer_quits) {
    if (!output.close_at) {
      output.changed.wait(lock);
      continue;
    }
    if (Clock::now() < *output.close_at) {
      output.changed.wait_until(lock, *output.close_at);
      continue;
    }
    output.close_at.reset();
    // Started again by a thread that came in between its stop and the note that made it idle.
    if (TheMixer().is_running()) continue;
    std::unique_ptr<SdlOutput> idle = std::move(output.device);
    output.closing = true;
    lock.unlock();
    idle.reset();
    lock.lock();
    output.closing = false;
    output.changed.notify_all();
  }
}

// Ends the closer; the caller holds `lock`, which is let go while the closer finishes.
void StopCloser(Output& output, std::unique_lock<std::mutex>& lock) {
  if (!output.closer.joinable()) return;
  output.closer_quits = true;
  output.changed.notify_all();
  std::thread closer = std::move(output.closer);
  lock.unlock();
  closer.join();
  lock.lock();
  output.closer_quits = false;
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
  output.rate = rate;
  output.closer = std::thread(&CloseWhenIdle);
  return true;
}

bool CloseLibrary() {
  if (SdlOutput::OnAudioThread()) return false;
  Output& output = TheOutput();
  std::unique_lock lock(output.mutex);
  StopCloser(output, lock);
  output.close_at.reset();
  output.device.reset();
  output.on_demand_chosen = false;
  output.on_demand_open = false;
  TheMixer().Close();
  return true;
}

bool OutputNeeded() {
  Output& output = TheOutput();
  std::unique_lock lock(output.mutex);
  output.close_at.reset();
  // On the device's own thread the device is open, and waiting for a close would wait for itself.
  if (output.on_demand_open || SdlOutput::OnAudioThread() || !output.closer.joinable()) return true;
  output.changed.wait(lock, [&output] { return !output.closing; });
  if (!output.device) output.device = SdlOutput::Open(output.rate, &TheMixer());
  return output.device != nullptr;
}

void OutputIdle() {
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  if (!output.device || output.close_at) return;
  output.close_at = Clock::now() + kIdleBeforeClosing;
  output.changed.notify_all();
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
