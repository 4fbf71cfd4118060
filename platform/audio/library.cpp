#include "platform/audio/library.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/sdl_output.h"
#include "platform/audio/testing.h"

namespace platform::audio {
namespace {

// The device is opened with the library and closed once the output has made no sound for a while
// (paused, stopped, or started with no module playing), since an open device wakes its thread for
// every buffer even when it plays silence. Two looks a while apart must find it silent: by then
// what the device still held has been heard, and a track change (a stop and a start a moment apart)
// keeps the device. Closing waits for the device's thread, which may be running an end
// notification that calls back into the library: so it happens on a thread of its own, without the
// lock.
constexpr auto kSilenceLook = std::chrono::milliseconds(400);
constexpr int kSilentLooksBeforeClosing = 2;

struct Output {
  std::mutex mutex;
  std::condition_variable changed;
  bool onDemandChosen = false;
  // Read without the lock by OutputNeeded, which an end notification may call while the library
  // is being closed.
  std::atomic<bool> onDemandOpen = false;
  int rate = 0;
  std::unique_ptr<SdlOutput> device;
  int silentLooks = 0;
  bool closing = false;
  bool closerQuits = false;
  std::thread closer;
};

Output& TheOutput() {
  static Output* const output = new Output;
  return *output;
}

void CloseWhenSilent() {
  pthread_setname_np(pthread_self(), "AudioIdleClose");
  Output& output = TheOutput();
  std::unique_lock lock(output.mutex);
  while (!output.closerQuits) {
    // With no device there is nothing to look at until one is opened again.
    if (!output.device) {
      output.changed.wait(lock);
      continue;
    }
    if (output.changed.wait_for(lock, kSilenceLook) == std::cv_status::no_timeout) continue;
    if (!output.device) continue;
    if (TheMixer().IsAudible()) {
      output.silentLooks = 0;
      continue;
    }
    if (++output.silentLooks < kSilentLooksBeforeClosing) continue;
    output.silentLooks = 0;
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
  if (SdlOutput::OnAudioThread()) return false;
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  if (!TheMixer().Open(rate)) return false;
  if (output.onDemandChosen) {
    output.onDemandOpen = true;
    return true;
  }
  output.device = SdlOutput::Open(rate, &TheMixer());
  if (!output.device) {
    TheMixer().Close();
    return false;
  }
  output.rate = rate;
  output.closer = std::thread(&CloseWhenSilent);
  return true;
}

bool CloseLibrary() {
  if (SdlOutput::OnAudioThread()) return false;
  Output& output = TheOutput();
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
  if (SdlOutput::OnAudioThread()) return true;
  Output& output = TheOutput();
  if (output.onDemandOpen) return true;
  std::unique_lock lock(output.mutex);
  output.silentLooks = 0;
  if (!output.closer.joinable()) return true;
  output.changed.wait(lock, [&output] { return !output.closing; });
  if (!output.device) {
    output.device = SdlOutput::Open(output.rate, &TheMixer());
    output.changed.notify_all();
  }
  return output.device != nullptr;
}

bool UseOnDemandOutput() {
  Output& output = TheOutput();
  std::lock_guard lock(output.mutex);
  if (TheMixer().IsOpen()) return false;
  output.onDemandChosen = true;
  return true;
}

std::vector<float> RenderOnDemand(std::size_t frames) {
  {
    Output& output = TheOutput();
    std::lock_guard lock(output.mutex);
    if (!output.onDemandOpen) return {};
  }
  std::vector<float> samples(2 * frames);
  TheMixer().Render(samples.data(), frames);
  return samples;
}

}  // namespace platform::audio
