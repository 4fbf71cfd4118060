/*
 * Mixes the playing modules into stereo float buffers and works out which frame is being heard, so
 * that positions and end notifications follow the ear rather than the renderer. An output pulls
 * through Render or RenderQueued: channels are mixed, the gain is applied, renderedFrames_ moves
 * on, and syncs whose end has been heard are collected. Those are dispatched once stateMutex_ is
 * released, so a procedure may call back in. stateMutex_ guards the shared state; dispatchMutex_
 * is held while procedures run and, where both are needed, is taken first.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

namespace platform::audio {

namespace {
// Long enough that no change of volume clicks, short enough that it feels immediate.
constexpr int kVolumeGlideMs = 5;
}  // namespace

bool Mixer::Open(int rate) {
  std::lock_guard lock(stateMutex_);
  if (open_) return false;
  open_ = true;
  rate_ = rate;
  running_ = true;
  gain_.Jump(1.0f);
  // At 44100 Hz this gives 44100 * 5 / 1000 = 220 frames for a glide.
  gain_.SetGlideFrames(static_cast<std::size_t>(rate) * kVolumeGlideMs / 1000);
  renderedFrames_ = 0;
  latencyFrames_ = 0;
  clockFlowing_ = false;
  return true;
}

// Sets a fixed delay: with the clock not flowing, QueuedFrames returns this value unchanged until
// RenderQueued starts the clock again.
void Mixer::SetLatency(std::uint64_t frames) {
  std::lock_guard lock(stateMutex_);
  latencyFrames_ = frames;
  clockFlowing_ = false;
}

void Mixer::SetStateListener(std::function<void()> listener) {
  std::lock_guard lock(stateMutex_);
  stateListener_ = std::move(listener);
}

Mixer::OutputState Mixer::State() const {
  std::lock_guard lock(stateMutex_);
  return OutputState{open_ && running_, discards_};
}

void Mixer::Close() {
  // Destroyed after the locks are let go: a decoder takes a while to tear down.
  std::map<HMUSIC, std::unique_ptr<ModuleChannel>> closing;
  {
    // Taken before stateMutex_, the order Dispatch uses too; the reverse could deadlock. It also
    // holds off closing until a procedure running on another thread has returned.
    std::lock_guard dispatch(dispatchMutex_);
    std::lock_guard lock(stateMutex_);
    open_ = false;
    closing.swap(channels_);
    syncs_.Clear();
  }
}

bool Mixer::IsOpen() const {
  std::lock_guard lock(stateMutex_);
  return open_;
}

bool Mixer::IsAudible() const {
  std::lock_guard lock(stateMutex_);
  if (!open_ || !running_) return false;
  return AnyPlaying();
}

bool Mixer::IsPausedWithMusic() const {
  std::lock_guard lock(stateMutex_);
  if (!open_ || running_) return false;
  return AnyPlaying();
}

bool Mixer::Start() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  // Restarts the clock on the queue that Pause or Stop froze. With the old stamp, the time spent
  // paused would count as played and the heard position would leap ahead.
  if (!running_) latencyStamp_ = std::chrono::steady_clock::now();
  running_ = true;
  StateChanged();
  return true;
}

bool Mixer::Pause() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  // The ear stops where it is now.
  latencyFrames_ = QueuedFrames();
  // Cleared only after QueuedFrames has been read, which stops subtracting elapsed time once
  // running_ is false.
  running_ = false;
  StateChanged();
  return true;
}

bool Mixer::Stop() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  latencyFrames_ = QueuedFrames();
  running_ = false;
  for (auto& [handle, channel] : channels_) channel->Stop();
  // A new count, passed on through State, marks what is queued as stale. Pause leaves the count
  // alone, so its queue can still be heard on resuming.
  ++discards_;
  StateChanged();
  return true;
}

bool Mixer::SetVolume(DWORD volume) {
  std::lock_guard lock(stateMutex_);
  if (!open_ || volume > 100) return false;
  const float gain = static_cast<float>(volume) / 100.0f;
  if (running_ && AnyPlaying()) {
    gain_.GlideTo(gain);
  } else {
    gain_.Jump(gain);
  }
  return true;
}

HMUSIC Mixer::Load(const void* data, std::size_t size, DWORD flags) {
  int rate = 0;
  {
    std::lock_guard lock(stateMutex_);
    if (!open_) return 0;
    rate = rate_;
  }
  // Decoding the file takes a while; the output keeps running meanwhile.
  std::unique_ptr<ModuleChannel> channel = ModuleChannel::Load(data, size, flags, rate);
  if (!channel) return 0;
  std::lock_guard lock(stateMutex_);
  // The mixer may have been closed, or reopened at another rate, while the lock was free; the
  // channel was built for the old rate.
  if (!open_ || rate != rate_) return 0;
  // The counter may wrap round, so 0 and handles still in use are skipped.
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || channels_.contains(lastHandle_));
  channels_.emplace(lastHandle_, std::move(channel));
  return lastHandle_;
}

bool Mixer::Free(HMUSIC handle) {
  std::unique_ptr<ModuleChannel> freed;
  {
    std::lock_guard dispatch(dispatchMutex_);
    std::lock_guard lock(stateMutex_);
    const auto found = channels_.find(handle);
    if (found == channels_.end()) return false;
    freed = std::move(found->second);
    channels_.erase(found);
    syncs_.RemoveChannel(handle);
  }
  return true;
}

bool Mixer::Play(HMUSIC handle) {
  std::lock_guard lock(stateMutex_);
  ModuleChannel* channel = Find(handle);
  if (channel == nullptr) return false;
  // Read before Play changes it: a module that was already playing keeps its queued sound.
  const bool starting = !channel->IsPlaying();
  channel->Play(renderedFrames_);
  if (starting) DiscardQueuedFor(channel);
  return true;
}

bool Mixer::PlayAt(HMUSIC handle, DWORD position, int flags, bool reset) {
  std::lock_guard lock(stateMutex_);
  ModuleChannel* channel = Find(handle);
  if (channel == nullptr) return false;
  // Position 0x00100003 means order 3, row 16. A refused position returns before the flags or the
  // queue are touched.
  if (!channel->PlayAt(position & 0xFFFF, position >> 16, reset, renderedFrames_)) return false;
  if (flags != -1) channel->ApplyFlags(static_cast<DWORD>(flags));
  DiscardQueuedFor(channel);
  return true;
}

DWORD Mixer::Length(HMUSIC handle) const {
  std::lock_guard lock(stateMutex_);
  const ModuleChannel* channel = Find(handle);
  return channel == nullptr ? 0 : channel->OrderCount();
}

DWORD Mixer::Position(HMUSIC handle) const {
  std::lock_guard lock(stateMutex_);
  ModuleChannel* channel = Find(handle);
  return channel == nullptr ? 0 : channel->HeardPosition(HeardFrame());
}

std::uint64_t Mixer::LengthFrames(HMUSIC handle) const {
  std::lock_guard lock(stateMutex_);
  const ModuleChannel* channel = Find(handle);
  return channel == nullptr ? 0 : channel->LengthFrames();
}

std::uint64_t Mixer::HeardSongFrame(HMUSIC handle) const {
  std::lock_guard lock(stateMutex_);
  const ModuleChannel* channel = Find(handle);
  return channel == nullptr ? 0 : channel->HeardSongFrame(HeardFrame());
}

std::uint64_t Mixer::OrderStartFrame(HMUSIC handle, DWORD order) const {
  std::shared_ptr<OrderTimes> orders;
  {
    std::lock_guard lock(stateMutex_);
    const ModuleChannel* channel = Find(handle);
    if (channel == nullptr) return 0;
    // The shared pointer keeps the order times alive if the module is freed while they are being
    // computed.
    orders = channel->Orders();
  }
  // The first answer takes a while: the output must not wait for it.
  return orders->StartFrame(order);
}

int Mixer::Rate() const {
  std::lock_guard lock(stateMutex_);
  return open_ ? rate_ : 0;
}

HSYNC Mixer::SetSync(HMUSIC handle, DWORD type, SYNCPROC proc, DWORD user) {
  std::lock_guard lock(stateMutex_);
  if (Find(handle) == nullptr || proc == nullptr) return 0;
  if ((type & ~BASS_SYNC_ONETIME) != BASS_SYNC_END) return 0;
  return syncs_.Add(handle, (type & BASS_SYNC_ONETIME) != 0, proc, user);
}

void Mixer::Render(float* out, std::size_t frames) {
  std::vector<HSYNC> due;
  {
    std::lock_guard lock(stateMutex_);
    RenderLocked(out, frames, &due);
  }
  if (!due.empty()) Dispatch(due);
}

// False means nothing was rendered: `out` is untouched and no frame is counted. `queuedAfter` is
// what the output will hold once these frames are added, so it is stored before RenderLocked works
// out the heard frame. With 9000 frames rendered earlier, 1000 now and 4000 queued after, frame
// 6000 is being heard.
bool Mixer::RenderQueued(float* out, std::size_t frames, std::uint64_t queuedAfter) {
  std::vector<HSYNC> due;
  {
    std::lock_guard lock(stateMutex_);
    if (!open_ || !running_) return false;
    latencyFrames_ = queuedAfter;
    latencyStamp_ = std::chrono::steady_clock::now();
    clockFlowing_ = true;
    RenderLocked(out, frames, &due);
  }
  if (!due.empty()) Dispatch(due);
  return true;
}

void Mixer::RenderLocked(float* out, std::size_t frames, std::vector<HSYNC>* due) {
  std::fill(out, out + 2 * frames, 0.0f);
  if (!open_) return;
  if (running_) {
    for (auto& [handle, channel] : channels_) {
      if (channel->IsPlaying()) channel->MixInto(out, frames, renderedFrames_);
    }
    gain_.Apply(out, frames);
  }
  // Counts silent frames as well, so the frame clock moves on with each buffer rendered while the
  // mixer is open.
  renderedFrames_ += frames;
  CollectHeardEnds(HeardFrame(), due);
}

void Mixer::CollectHeardEnds(std::uint64_t heard, std::vector<HSYNC>* due) {
  for (auto& [handle, channel] : channels_) {
    if (channel->TakeHeardEnd(heard)) syncs_.CollectForChannel(handle, due);
  }
}

// Returns how many frames remain until the nearest pending end, or nothing if none is pending or
// the output is not running. With frame 5000 heard and ends at 5600 and 7000, it gives 600. An end
// already reached counts as 1, so the wait is never zero.
std::optional<std::uint64_t> Mixer::NotifyHeardEnds() {
  std::vector<HSYNC> due;
  std::optional<std::uint64_t> next;
  {
    std::lock_guard lock(stateMutex_);
    if (!open_) return std::nullopt;
    const std::uint64_t heard = HeardFrame();
    CollectHeardEnds(heard, &due);
    if (running_) {
      for (const auto& [handle, channel] : channels_) {
        const std::optional<std::uint64_t> end = channel->PendingEndFrame();
        if (!end) continue;
        const std::uint64_t ahead = *end > heard ? *end - heard : 1;
        next = next ? std::min(*next, ahead) : ahead;
      }
    }
  }
  if (!due.empty()) Dispatch(due);
  return next;
}

void Mixer::Dispatch(const std::vector<HSYNC>& due) {
  std::lock_guard dispatch(dispatchMutex_);
  for (HSYNC handle : due) {
    Sync sync{};
    {
      std::lock_guard lock(stateMutex_);
      // The sync may have been removed since it was collected, so it is claimed again by handle
      // and copied out before the lock is released for the call.
      if (!syncs_.Claim(handle, &sync)) continue;
    }
    sync.proc(sync.handle, sync.channel, 0, sync.user);
  }
}

// Expects the caller to hold stateMutex_, and the pointer is good only while that lock is held.
ModuleChannel* Mixer::Find(HMUSIC handle) const {
  if (!open_) return nullptr;
  const auto found = channels_.find(handle);
  return found == channels_.end() ? nullptr : found->second.get();
}

// Estimates what is still unheard by subtracting the time since the stamp. With 16000 frames
// queued at 44100 Hz, 100 ms later 4410 have played and 11590 remain; the result stops at 0.
std::uint64_t Mixer::QueuedFrames() const {
  if (!clockFlowing_ || !running_) return latencyFrames_;
  const auto elapsed = std::chrono::steady_clock::now() - latencyStamp_;
  const auto played = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * rate_ / 1'000'000);
  return played >= latencyFrames_ ? 0 : latencyFrames_ - played;
}

std::uint64_t Mixer::HeardFrame() const {
  const std::uint64_t queued = QueuedFrames();
  // The counts are unsigned, so a queue longer than what was rendered must give 0 rather than
  // wrap.
  return renderedFrames_ > queued ? renderedFrames_ - queued : 0;
}

void Mixer::DiscardQueuedFor(const ModuleChannel* channel) {
  // What the output holds is silence or this module's old place, unless another module sounds in it:
  // dropping it lets a start or a jump be heard at once rather than after the queue.
  if (AnyPlaying(channel)) return;
  ++discards_;
  StateChanged();
}

bool Mixer::AnyPlaying(const ModuleChannel* except) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [except](const auto& entry) { return entry.second.get() != except && entry.second->IsPlaying(); });
}

// Runs the listener with stateMutex_ held by the caller.
void Mixer::StateChanged() {
  if (stateListener_) stateListener_();
}

}  // namespace platform::audio
