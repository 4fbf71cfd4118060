// One loaded module: its decoder, whether it plays, and where the ear is in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio/order_times.h"
#include "platform/audio/position_history.h"
#include "platform/win/types.h"

struct openmpt_module;

namespace platform::audio {

class ModuleChannel {
 public:
  // Null when the data is not a module libopenmpt can read.
  static std::unique_ptr<ModuleChannel> Load(const void* data, std::size_t size, DWORD flags, int rate);
  ~ModuleChannel();
  ModuleChannel(const ModuleChannel&) = delete;
  ModuleChannel& operator=(const ModuleChannel&) = delete;

  void ApplyFlags(DWORD flags);
  DWORD OrderCount() const;
  // The song's length played from its start, in output frames, and where its orders start.
  std::uint64_t LengthFrames() const { return lengthFrames_; }
  const std::shared_ptr<OrderTimes>& Orders() const { return orders_; }

  // Starts from where the module is, or from its beginning once it has played to its end;
  // `frame` is the output frame the first rendered frame will land on.
  void Play(std::uint64_t frame);
  // Starts at `order`, `row`; false (and nothing changes) when the module has no such row.
  bool PlayAt(DWORD order, DWORD row, bool reset, std::uint64_t frame);
  // Stops it where it is; an end not yet heard is no longer reported.
  void Stop();
  bool IsPlaying() const { return playing_; }

  // Adds the next `frames` frames to the interleaved stereo `out`, which lands on
  // the output from frame `firstFrame`. Reaching the end stops the module.
  void MixInto(float* out, std::size_t frames, std::uint64_t firstFrame);

  // The position playing when output frame `heardFrame` is heard; older history is forgotten.
  DWORD HeardPosition(std::uint64_t heardFrame);
  // The song frame heard at output frame `heardFrame`.
  std::uint64_t HeardSongFrame(std::uint64_t heardFrame) const { return history_.SongFrameAt(heardFrame); }
  // True once per play-through, when the output has been heard up to the module's last frame.
  bool TakeHeardEnd(std::uint64_t heardFrame);
  // The output frame where an end rendered but not yet reported will be heard.
  std::optional<std::uint64_t> PendingEndFrame() const;

 private:
  ModuleChannel(openmpt_module* module, int rate);
  DWORD DecoderPosition() const;
  std::uint64_t ToFrames(double seconds) const;
  std::uint64_t DecoderSongFrame() const;

  // Small enough that a row change is placed within 6 ms, large enough to cost libopenmpt little.
  static constexpr std::size_t kChunkFrames = 256;

  openmpt_module* module_;
  int rate_;
  bool playing_ = false;
  bool ended_ = false;
  bool endReported_ = false;
  std::uint64_t endFrame_ = 0;
  PositionHistory history_;
  std::uint64_t lengthFrames_ = 0;
  std::shared_ptr<OrderTimes> orders_;
  std::array<float, 2 * kChunkFrames> chunk_{};
};

}  // namespace platform::audio
