/*
 * Keeps a ring of stamps, each laying a stretch of song on output frames. Record works at the
 * newest end and DropBefore trims the oldest, while lookups walk from the oldest and so rely on
 * rising frames.
 */
#include "platform/audio/position_history.h"

#include <algorithm>

namespace platform::audio {

void PositionHistory::Record(std::uint64_t frame, DWORD position, std::uint64_t songFrame, std::uint64_t frames) {
  if (count_ > 0) {
    Stamp& newest = Nth(count_ - 1);
    // Song time is rounded to frames from the decoder's seconds: a frame either way still carries on.
    const std::uint64_t carriedOn = newest.songFrame + newest.frames;
    // After 256 frames from song frame 1000, a start at 1255, 1256 or 1257 carries on.
    const bool continues =
        newest.frame + newest.frames == frame && songFrame + 1 >= carriedOn && songFrame <= carriedOn + 1;
    if (newest.position == position && continues) {
      newest.frames += frames;
      return;
    }
    if (newest.frame == frame) {
      newest = {frame, position, songFrame, frames};
      return;
    }
  }
  // When full, the oldest stamp gives way to the new one.
  if (count_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  Nth(count_) = {frame, position, songFrame, frames};
  ++count_;
}

std::size_t PositionHistory::InForce(std::uint64_t frame) const {
  std::size_t found = 0;
  for (std::size_t i = 1; i < count_ && Nth(i).frame <= frame; ++i) found = i;
  return found;
}

bool PositionHistory::At(std::uint64_t frame, DWORD* position) const {
  if (count_ == 0) return false;
  *position = Nth(InForce(frame)).position;
  return true;
}

std::uint64_t PositionHistory::SongFrameAt(std::uint64_t frame) const {
  if (count_ == 0) return 0;
  const Stamp& stamp = Nth(InForce(frame));
  if (frame < stamp.frame) return stamp.songFrame;
  // A stamp at frame 500 with song frame 2000 and 100 frames gives 2050 at 550, and holds 2100
  // from 600 on.
  return stamp.songFrame + std::min(frame - stamp.frame, stamp.frames);
}

void PositionHistory::DropBefore(std::uint64_t frame) {
  while (count_ > 1 && Nth(1).frame <= frame) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
}

}  // namespace platform::audio
