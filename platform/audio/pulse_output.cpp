#include "platform/audio/pulse_output.h"

#include <pulse/rtclock.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

constexpr std::size_t kFrameBytes = 2 * sizeof(float);
// About 370 ms ahead of the ear at 44100 Hz, asked for in quarters. Of the whole, the server keeps
// two requests as a margin and splits the rest between its sink and our queue, so the sink too runs
// in steps of about 90 ms: with requests of a half it would be left with nothing and wake some
// 2000 times a second. The loop's thread wakes about eleven times a second, and libopenmpt decodes
// in blocks large enough to pay for their cold caches. Pauses, stops and jumps are heard at once
// all the same, and the position follows the ear through the latency the server reports.
constexpr std::uint32_t kQueuedFrames = 16384;
constexpr std::uint32_t kRequestFrames = kQueuedFrames / 4;
// A server that accepts the connection but never answers must not hold the program up.
constexpr pa_usec_t kAnswerTimeout = 2 * PA_USEC_PER_SEC;

struct Deadline {
  pa_threaded_mainloop* loop;
  bool passed = false;
};

void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* deadline) {
  auto* waiting = static_cast<Deadline*>(deadline);
  waiting->passed = true;
  pa_threaded_mainloop_signal(waiting->loop, 0);
}

// Waits, with the loop locked, until `ready` says yes (1) or no (0) rather than not yet (-1), or
// the deadline passes; true for a yes.
template <typename Ready>
bool WaitUntil(pa_threaded_mainloop* loop, Ready ready) {
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
  Deadline deadline{loop};
  timeval when{};
  pa_timeval_add(pa_gettimeofday(&when), kAnswerTimeout);
  pa_time_event* timer = api->time_new(api, &when, &OnDeadline, &deadline);
  int answer;
  while ((answer = ready()) < 0 && !deadline.passed) pa_threaded_mainloop_wait(loop);
  api->time_free(timer);
  return answer > 0;
}

}  // namespace

std::unique_ptr<PulseOutput> PulseOutput::Open(int rate, Mixer* mixer) {
  std::unique_ptr<PulseOutput> output(new PulseOutput(rate, mixer));
  if (!output->Connect() || !output->OpenStream()) return nullptr;
  return output;
}

PulseOutput::PulseOutput(int rate, Mixer* mixer) : rate_(rate), mixer_(mixer) {}

PulseOutput::~PulseOutput() {
  mixer_->SetStateListener(nullptr);
  Disconnect();
  if (wakeFd_ >= 0) close(wakeFd_);
}

bool PulseOutput::Connect() {
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  loop_ = pa_threaded_mainloop_new();
  if (wakeFd_ < 0 || loop_ == nullptr) return false;
  pa_threaded_mainloop_set_name(loop_, "AudioOutput");
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Quasel");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "quasel");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "quasel");
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Quasel", properties);
  pa_proplist_free(properties);
  if (context_ == nullptr) return false;
  pa_context_set_state_callback(context_, &PulseOutput::OnContextState, this);
  // Only a server that runs already: starting one for a music disk is the desktop's business.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
  pa_threaded_mainloop_lock(loop_);
  if (pa_threaded_mainloop_start(loop_) < 0) {
    pa_threaded_mainloop_unlock(loop_);
    return false;
  }
  const bool ready = WaitUntil(loop_, [this] {
    const pa_context_state_t state = pa_context_get_state(context_);
    return state == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(state) ? -1 : 0;
  });
  if (ready) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    wakeEvent_ = api->io_new(api, wakeFd_, PA_IO_EVENT_INPUT, &PulseOutput::OnMixerChanged, this);
  }
  pa_threaded_mainloop_unlock(loop_);
  return ready && wakeEvent_ != nullptr;
}

bool PulseOutput::OpenStream() {
  pa_threaded_mainloop_lock(loop_);
  discardsSeen_ = mixer_->State().discards;
  bool ready = StartStream() && WaitUntil(loop_, [this] {
                 const pa_stream_state_t state = pa_stream_get_state(stream_);
                 return state == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(state) ? -1 : 0;
               });
  if (ready) {
    const int fd = wakeFd_;
    auto poke = [fd] {
      const std::uint64_t one = 1;
      // Never blocks: the counter would need 2^64 changes to fill.
      [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    };
    mixer_->SetStateListener(poke);
    // The loop's thread takes it from here: rendering belongs on it alone.
    poke();
  }
  pa_threaded_mainloop_unlock(loop_);
  return ready;
}

bool PulseOutput::StartStream() {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(rate_), 2};
  pa_channel_map stereo;
  pa_channel_map_init_stereo(&stereo);
  stream_ = pa_stream_new(context_, "Music", &spec, &stereo);
  if (stream_ == nullptr) return false;
  pa_stream_set_state_callback(stream_, &PulseOutput::OnStreamState, this);
  pa_stream_set_write_callback(stream_, &PulseOutput::OnWritable, this);
  pa_buffer_attr buffering{};
  buffering.maxlength = static_cast<std::uint32_t>(-1);
  buffering.tlength = kQueuedFrames * kFrameBytes;
  buffering.prebuf = static_cast<std::uint32_t>(-1);
  buffering.minreq = kRequestFrames * kFrameBytes;
  buffering.fragsize = static_cast<std::uint32_t>(-1);
  // Latency is asked for as a whole, so that the server keeps its own part of it small; started
  // corked so that nothing is heard before the mixer says it runs.
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                    PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_START_CORKED);
  corked_ = true;
  return pa_stream_connect_playback(stream_, nullptr, &buffering, flags, nullptr, nullptr) == 0;
}

void PulseOutput::DropStream() {
  if (stream_ == nullptr) return;
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void PulseOutput::Disconnect() {
  if (loop_ == nullptr) return;
  pa_threaded_mainloop_lock(loop_);
  DropStream();
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  if (wakeEvent_ != nullptr) {
    api->io_free(wakeEvent_);
    wakeEvent_ = nullptr;
  }
  if (endTimer_ != nullptr) {
    api->time_free(endTimer_);
    endTimer_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  pa_threaded_mainloop_unlock(loop_);
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
}

void PulseOutput::FollowMixer() {
  const Mixer::OutputState state = mixer_->State();
  if (state.discards != discardsSeen_) {
    discardsSeen_ = state.discards;
    if (pa_operation* flushing = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flushing);
  }
  if (state.running == corked_) {
    corked_ = !state.running;
    if (pa_operation* corking = pa_stream_cork(stream_, corked_ ? 1 : 0, nullptr, nullptr)) {
      pa_operation_unref(corking);
    }
  }
  // Requests that came while the mixer was paused were left unanswered.
  if (!corked_) {
    const std::size_t writable = pa_stream_writable_size(stream_);
    if (writable != static_cast<std::size_t>(-1)) Write(writable);
  }
}

void PulseOutput::Write(std::size_t bytes) {
  while (bytes >= kFrameBytes) {
    void* buffer = nullptr;
    std::size_t size = bytes;
    if (pa_stream_begin_write(stream_, &buffer, &size) < 0 || buffer == nullptr) return;
    size = std::min(size, bytes) / kFrameBytes * kFrameBytes;
    if (size == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    pa_usec_t latency = 0;
    int negative = 0;
    // Before the first timing answer there is no figure; the next request brings one.
    if (pa_stream_get_latency(stream_, &latency, &negative) < 0 || negative) latency = 0;
    const std::size_t frames = size / kFrameBytes;
    const std::uint64_t queued = latency * static_cast<std::uint64_t>(rate_) / PA_USEC_PER_SEC + frames;
    if (!mixer_->RenderQueued(static_cast<float*>(buffer), frames, queued)) {
      // Paused meanwhile: silence written now would be heard first on the next start.
      pa_stream_cancel_write(stream_);
      return;
    }
    if (pa_stream_write(stream_, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    bytes -= size;
  }
  WatchForHeardEnd();
}

void PulseOutput::WatchForHeardEnd() {
  const std::optional<std::uint64_t> frames = mixer_->NotifyHeardEnds();
  if (!frames) return;
  // A millisecond late rather than early, so that one look finds the end heard.
  const pa_usec_t due = pa_rtclock_now() + *frames * PA_USEC_PER_SEC / static_cast<std::uint64_t>(rate_) + 1000;
  if (endTimer_ == nullptr) {
    endTimer_ = pa_context_rttime_new(context_, due, &PulseOutput::OnEndHeard, this);
  } else {
    pa_context_rttime_restart(context_, endTimer_, due);
  }
}

void PulseOutput::OnContextState(pa_context* context, void* self) {
  auto* output = static_cast<PulseOutput*>(self);
  if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) output->broken_ = true;
  pa_threaded_mainloop_signal(output->loop_, 0);
}

void PulseOutput::OnStreamState(pa_stream* stream, void* self) {
  auto* output = static_cast<PulseOutput*>(self);
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) output->broken_ = true;
  pa_threaded_mainloop_signal(output->loop_, 0);
}

void PulseOutput::OnWritable(pa_stream*, std::size_t bytes, void* self) {
  auto* output = static_cast<PulseOutput*>(self);
  MarkOutputThread();
  if (!output->corked_) output->Write(bytes);
}

void PulseOutput::OnEndHeard(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
  MarkOutputThread();
  static_cast<PulseOutput*>(self)->WatchForHeardEnd();
}

void PulseOutput::OnMixerChanged(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
  std::uint64_t count = 0;
  while (read(fd, &count, sizeof count) > 0) {
  }
  MarkOutputThread();
  static_cast<PulseOutput*>(self)->FollowMixer();
}

}  // namespace platform::audio
