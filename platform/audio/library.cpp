#include "platform/audio/library.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/pulse_output.h"
#include "platform/audio/sdl_output.h"
#include "platform/audio/testing.h"

namespace platform::audio {
namespace {

// The device is opened with the library and closed once the output has made no sound for a while
// (stopped, started with no module playing, or paused on an output that cannot hold a pause for
// free), since an open device wakes its thread for every buffer even when it plays silence. Two
// looks a while apart must find it silent: by then what the device still held has been heard, and
// a track change (a stop and a start a moment apart) keeps the device. Closing waits for the
// device's thread, which may be running an end notification that calls back into the library: so
// it happens on a thread of its own, without the lock.
constexpr auto kSilenceLook = std::chrono::milliseconds(400);
// While the output sounds, a pause or a stop wakes the closer; only a module that plays to its end
// with nothing after it waits for this look.
constexpr auto kSoundingLook = std::chrono::seconds(2);
constexpr int kSilentLooksBeforeClosing = 2;

// The output device and the idle closer that may take it away, under one lock.
struct DeviceSlot {
  std::mutex mutex;
  std::condition_variable changed;
  bool onDemandChosen = false;
  // Read without the lock by OutputNeeded, which an end notification may call while the library
  // is being closed.
  std::atomic<bool> onDemandOpen = false;
  int rate = 0;
  std::unique_ptr<Output> device;
  int silentLooks = 0;
  bool closing = false;
  bool closerQuits = false;
  std::thread closer;
};

DeviceSlot& TheSlot() {
  static DeviceSlot* const output = new DeviceSlot;
  return *output;
}

// A PulseAudio server, when one answers, unless SDL_AUDIODRIVER picks one of SDL's own drivers.
std::unique_ptr<Output> OpenDevice(int rate) {
  const char* sdlDriver = std::getenv("SDL_AUDIODRIVER");
  if (sdlDriver == nullptr || *sdlDriver == '\0') {
    if (std::unique_ptr<PulseOutput> pulse = PulseOutput::Open(rate, &TheMixer())) return pulse;
  }
  return SdlOutput::Open(rate, &TheMixer());
}

bool Sounding(const Output& device) {
  return TheMixer().IsAudible() || (device.HoldsPauseForFree() && TheMixer().IsPausedWithMusic());
}

void CloseWhenSilent() {
  pthread_setname_np(pthread_self(), "AudioIdleClose");
  DeviceSlot& output = TheSlot();
  std::unique_lock lock(output.mutex);
  while (!output.closerQuits) {
    // With no device there is nothing to look at until one is opened again.
    if (!output.device) {
      output.changed.wait(lock);
      continue;
    }
    const bool broken = output.device->Broken();
    if (!broken && Sounding(*output.device)) {
      output.silentLooks = 0;
      output.changed.wait_for(lock, kSoundingLook);
      continue;
    }
    if (!broken) {
      if (output.changed.wait_for(lock, kSilenceLook) == std::cv_status::no_timeout) continue;
      if (!output.device || Sounding(*output.device)) continue;
      if (++output.silentLooks < kSilentLooksBeforeClosing) continue;
    }
    output.silentLooks = 0;
    std::unique_ptr<Output> idle = std::move(output.device);
    output.closing = true;
    lock.unlock();
    idle.reset();
    // A server that went away while the music played: the music goes on wherever it can.
    std::unique_ptr<Output> replacement = broken && TheMixer().IsAudible() ? OpenDevice(output.rate) : nullptr;
    lock.lock();
    output.device = std::move(replacement);
    output.closing = false;
    output.changed.notify_all();
  }
}

// Ends the closer; the caller holds `lock`, which is let go while the closer finishes.
void StopCloser(DeviceSlot& output, std::unique_lock<std::mutex>& lock) {
  if (!output.closer.joinable()) return;
  output.closerQuits = true;
  output.changed.notify_all();
  std::thread closer = std::move(output.closer);
  lock.unlock();
  closer.join();
  lock.lock();
  output.closerQuits = false;
}

}  // namespace

Mixer& TheMixer() {
  static Mixer* const mixer = new Mixer;
  return *mixer;
}

bool OpenLibrary(int rate) {
  if (Output::OnOutputThread()) return false;
  DeviceSlot& output = TheSlot();
  std::lock_guard lock(output.mutex);
  if (!TheMixer().Open(rate)) return false;
  if (output.onDemandChosen) {
    output.onDemandOpen = true;
    return true;
  }
  output.device = OpenDevice(rate);
  if (!output.device) {
    TheMixer().Close();
    return false;
  }
  output.rate = rate;
  output.closer = std::thread(&CloseWhenSilent);
  return true;
}

bool CloseLibrary() {
  if (Output::OnOutputThread()) return false;
  DeviceSlot& output = TheSlot();
  {
    std::unique_lock lock(output.mutex);
    StopCloser(output, lock);
    output.device.reset();
    output.onDemandChosen = false;
    output.onDemandOpen = false;
  }
  TheMixer().Close();
  return true;
}

bool OutputNeeded() {
  // On the device's own thread the device is open, and waiting for the lock (held while the
  // library closes the device) or for a close would wait for that very thread.
  if (Output::OnOutputThread()) return true;
  DeviceSlot& output = TheSlot();
  if (output.onDemandOpen) return true;
  std::unique_lock lock(output.mutex);
  output.silentLooks = 0;
  if (!output.closer.joinable()) return true;
  output.changed.wait(lock, [&output] { return !output.closing; });
  if (output.device && output.device->Broken()) output.device.reset();
  if (!output.device) {
    output.device = OpenDevice(output.rate);
    output.changed.notify_all();
  }
  return output.device != nullptr;
}

void OutputMayFallSilent() {
  // Without the lock: an end notification on the output's thread may pause, and a missed wake
  // only means a later look.
  TheSlot().changed.notify_all();
}

bool UseOnDemandOutput() {
  DeviceSlot& output = TheSlot();
  std::lock_guard lock(output.mutex);
  if (TheMixer().IsOpen()) return false;
  output.onDemandChosen = true;
  return true;
}

std::vector<float> RenderOnDemand(std::size_t frames) {
  {
    DeviceSlot& output = TheSlot();
    std::lock_guard lock(output.mutex);
    if (!output.onDemandOpen) return {};
  }
  std::vector<float> samples(2 * frames);
  TheMixer().Render(samples.data(), frames);
  return samples;
}

}  // namespace platform::audio
