// The library's shared state and its one mixing path. The output thread (or a test pulling
// frames) renders through Render; every other call comes from the program's threads. One lock
// guards the state; end notifications are called after it has been let go.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/bass.h"
#include "platform/audio/gain_ramp.h"
#include "platform/audio/module_channel.h"
#include "platform/audio/sync_list.h"

namespace platform::audio {

class Mixer {
 public:
  // Opens for output at `rate`; false when already open.
  bool Open(int rate);
  // Frames that the output holds between rendering and the ear, for an output that cannot tell.
  void SetLatency(std::uint64_t frames);
  // Called, under the mixer's lock, whenever the output should look at OutputState again: it must
  // return at once and not call back into the mixer. Empty to stop.
  void SetStateListener(std::function<void()> listener);
  struct OutputState {
    bool running;
    // Counts the stops, starts and jumps after which what the output still holds should not be heard.
    std::uint64_t discards;
  };
  OutputState State()
      const;  // Frees every module and sync; once it returns no end notification is running or will run.
  void Close();
  bool IsOpen() const;
  // Started, not paused or stopped since, and some module playing: the output is making sound.
  bool IsAudible() const;
  // Paused with some module playing: what the output holds is to be heard on the next start.
  bool IsPausedWithMusic() const;

  bool Start();
  bool Pause();
  bool Stop();
  bool SetVolume(DWORD volume);

  HMUSIC Load(const void* data, std::size_t size, DWORD flags);
  // Once it returns, the module is gone and none of its notifications is running or will run.
  bool Free(HMUSIC handle);
  bool Play(HMUSIC handle);
  bool PlayAt(HMUSIC handle, DWORD position, int flags, bool reset);
  DWORD Length(HMUSIC handle) const;
  DWORD Position(HMUSIC handle) const;
  // Song time in output frames: the whole length, the frame being heard, where `order` starts.
  std::uint64_t LengthFrames(HMUSIC handle) const;
  std::uint64_t HeardSongFrame(HMUSIC handle) const;
  std::uint64_t OrderStartFrame(HMUSIC handle, DWORD order) const;
  // The output rate while open, else 0.
  int Rate() const;
  HSYNC SetSync(HMUSIC handle, DWORD type, SYNCPROC proc, DWORD user);

  // Fills `frames` interleaved stereo float frames, then calls the notifications that came due.
  void Render(float* out, std::size_t frames);
  // The same for an output that knows its buffering: `queuedAfter` frames will be ahead of the ear
  // once these are handed over, and it plays on at the mixer's rate until it asks for more. Renders
  // nothing and gives false while paused or stopped.
  bool RenderQueued(float* out, std::size_t frames, std::uint64_t queuedAfter);
  // For an output that renders far ahead: calls the end notifications heard by now, and tells how
  // many frames from now the next end will be heard (none while nothing runs towards one).
  std::optional<std::uint64_t> NotifyHeardEnds();

 private:
  ModuleChannel* Find(HMUSIC handle) const;
  std::uint64_t HeardFrame() const;
  std::uint64_t QueuedFrames() const;
  void RenderLocked(float* out, std::size_t frames, std::vector<HSYNC>* due);
  void CollectHeardEnds(std::uint64_t heard, std::vector<HSYNC>* due);
  // Some module other than `except` plays.
  bool AnyPlaying(const ModuleChannel* except = nullptr) const;
  void DiscardQueuedFor(const ModuleChannel* channel);
  void StateChanged();
  void Dispatch(const std::vector<HSYNC>& due);

  mutable std::mutex stateMutex_;
  // Held while notifications run, so that freeing waits for a running one; recursive because a
  // notification may free modules itself.
  std::recursive_mutex dispatchMutex_;

  bool open_ = false;
  int rate_ = 0;
  // Paused and stopped output both give silence; stopping also stops every module.
  bool running_ = false;
  GainRamp gain_;
  std::uint64_t renderedFrames_ = 0;
  // Ahead of the ear when last told; with a flowing clock the ear has moved on since `latencyStamp_`.
  std::uint64_t latencyFrames_ = 0;
  std::chrono::steady_clock::time_point latencyStamp_;
  bool clockFlowing_ = false;
  std::uint64_t discards_ = 0;
  std::function<void()> stateListener_;
  std::map<HMUSIC, std::unique_ptr<ModuleChannel>> channels_;
  HMUSIC lastHandle_ = 0;
  SyncList syncs_;
};

}  // namespace platform::audio
