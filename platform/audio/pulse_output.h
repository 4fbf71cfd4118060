// The output through a PulseAudio server, when one answers. The server asks for frames once per
// request size rather than in small steps, so the thread that renders wakes a few times a second;
// a pause corks the stream (silent at once, resumed exactly where it was), and a stop, a start or a
// jump drops what the server still holds.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/output.h"

namespace platform::audio {

class Mixer;

class PulseOutput : public Output {
 public:
  // Connects to the default server (never starting one) and opens a float stereo stream at `rate`.
  // Null when no server answers or the stream cannot be opened.
  static std::unique_ptr<PulseOutput> Open(int rate, Mixer* mixer);
  // Once it returns the mixer is not called any more.
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  bool HoldsPauseForFree() const override { return true; }
  bool Broken() const override { return broken_; }

 private:
  PulseOutput(int rate, Mixer* mixer);
  bool Connect();
  bool OpenStream();
  bool StartStream();
  void DropStream();
  void Disconnect();
  void Write(std::size_t bytes);
  void FollowMixer();
  void WatchForHeardEnd();
  void WaitFor(pa_operation* operation);

  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void OnMixerChanged(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* self);
  static void OnEndHeard(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);

  int rate_;
  Mixer* mixer_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  // Written by the mixer's listener, read on the loop's thread: the mixer must not wait for the loop.
  int wakeFd_ = -1;
  pa_io_event* wakeEvent_ = nullptr;
  // Due when a module's end rendered ahead will be heard: requests come too seldom to tell it.
  pa_time_event* endTimer_ = nullptr;
  bool corked_ = true;
  std::uint64_t discardsSeen_ = 0;
  std::atomic<bool> broken_ = false;
};

}  // namespace platform::audio
