// What the decoder was playing at which output frame, so that the position reported is the one
// being heard rather than the one being decoded ahead of the ear.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

namespace platform::audio {

class PositionHistory {
 public:
  // `position` is playing from output frame `frame` on. Frames only grow; a stamp for the same
  // frame as the newest replaces it, and an unchanged position is not stored again.
  void Record(std::uint64_t frame, DWORD position);

  // The position playing at `frame`: that of the newest stamp at or before it, else the oldest.
  // False when nothing has been recorded.
  bool At(std::uint64_t frame, DWORD* position) const;

  // Forgets the stamps that `frame` has left behind, keeping the one still in force there.
  void DropBefore(std::uint64_t frame);

 private:
  struct Stamp {
    std::uint64_t frame;
    DWORD position;
  };
  // Far more than the row changes that fit in the output's latency.
  static constexpr std::size_t kCapacity = 64;

  const Stamp& Nth(std::size_t i) const { return stamps_[(first_ + i) % kCapacity]; }
  Stamp& Nth(std::size_t i) { return stamps_[(first_ + i) % kCapacity]; }

  std::array<Stamp, kCapacity> stamps_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace platform::audio
