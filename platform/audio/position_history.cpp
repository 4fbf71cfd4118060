#include "platform/audio/position_history.h"

namespace platform::audio {

void PositionHistory::Record(std::uint64_t frame, DWORD position) {
  if (count_ > 0) {
    Stamp& newest = Nth(count_ - 1);
    if (newest.position == position) return;
    if (newest.frame == frame) {
      newest.position = position;
      return;
    }
  }
  if (count_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  Nth(count_) = {frame, position};
  ++count_;
}

bool PositionHistory::At(std::uint64_t frame, DWORD* position) const {
  if (count_ == 0) return false;
  std::size_t found = 0;
  for (std::size_t i = 1; i < count_ && Nth(i).frame <= frame; ++i) found = i;
  *position = Nth(found).position;
  return true;
}

void PositionHistory::DropBefore(std::uint64_t frame) {
  while (count_ > 1 && Nth(1).frame <= frame) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
}

}  // namespace platform::audio
