#include "platform/audio/mixer.h"

#include <algorithm>

namespace platform::audio {

bool Mixer::Open(int rate) {
  std::lock_guard lock(stateMutex_);
  if (open_) return false;
  open_ = true;
  rate_ = rate;
  running_ = true;
  gain_ = 1.0f;
  renderedFrames_ = 0;
  latencyFrames_ = 0;
  return true;
}

void Mixer::SetLatency(std::uint64_t frames) {
  std::lock_guard lock(stateMutex_);
  latencyFrames_ = frames;
}

void Mixer::Close() {
  // Destroyed after the locks are let go: a decoder takes a while to tear down.
  std::map<HMUSIC, std::unique_ptr<ModuleChannel>> closing;
  {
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
  return std::any_of(channels_.begin(), channels_.end(), [](const auto& entry) { return entry.second->IsPlaying(); });
}

bool Mixer::Start() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  running_ = true;
  return true;
}

bool Mixer::Pause() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  running_ = false;
  return true;
}

bool Mixer::Stop() {
  std::lock_guard lock(stateMutex_);
  if (!open_) return false;
  running_ = false;
  for (auto& [handle, channel] : channels_) channel->Stop();
  return true;
}

bool Mixer::SetVolume(DWORD volume) {
  std::lock_guard lock(stateMutex_);
  if (!open_ || volume > 100) return false;
  gain_ = static_cast<float>(volume) / 100.0f;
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
  if (!open_ || rate != rate_) return 0;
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
  channel->Play(renderedFrames_);
  return true;
}

bool Mixer::PlayAt(HMUSIC handle, DWORD position, int flags, bool reset) {
  std::lock_guard lock(stateMutex_);
  ModuleChannel* channel = Find(handle);
  if (channel == nullptr) return false;
  if (!channel->PlayAt(position & 0xFFFF, position >> 16, reset, renderedFrames_)) return false;
  if (flags != -1) channel->ApplyFlags(static_cast<DWORD>(flags));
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

HSYNC Mixer::SetSync(HMUSIC handle, DWORD type, SYNCPROC proc, DWORD user) {
  std::lock_guard lock(stateMutex_);
  if (Find(handle) == nullptr || proc == nullptr) return 0;
  if ((type & ~BASS_SYNC_ONETIME) != BASS_SYNC_END) return 0;
  return syncs_.Add(handle, (type & BASS_SYNC_ONETIME) != 0, proc, user);
}

void Mixer::Render(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::vector<HSYNC> due;
  {
    std::lock_guard lock(stateMutex_);
    if (!open_) return;
    if (running_) {
      for (auto& [handle, channel] : channels_) {
        if (channel->IsPlaying()) channel->MixInto(out, frames, gain_, renderedFrames_);
      }
    }
    renderedFrames_ += frames;
    const std::uint64_t heard = HeardFrame();
    for (auto& [handle, channel] : channels_) {
      if (channel->TakeHeardEnd(heard)) syncs_.CollectForChannel(handle, &due);
    }
  }
  if (!due.empty()) Dispatch(due);
}

void Mixer::Dispatch(const std::vector<HSYNC>& due) {
  std::lock_guard dispatch(dispatchMutex_);
  for (HSYNC handle : due) {
    Sync sync{};
    {
      std::lock_guard lock(stateMutex_);
      if (!syncs_.Claim(handle, &sync)) continue;
    }
    sync.proc(sync.handle, sync.channel, 0, sync.user);
  }
}

ModuleChannel* Mixer::Find(HMUSIC handle) const {
  if (!open_) return nullptr;
  const auto found = channels_.find(handle);
  return found == channels_.end() ? nullptr : found->second.get();
}

std::uint64_t Mixer::HeardFrame() const {
  return renderedFrames_ > latencyFrames_ ? renderedFrames_ - latencyFrames_ : 0;
}

}  // namespace platform::audio
