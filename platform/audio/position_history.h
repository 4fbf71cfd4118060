// What the decoder was playing at which output frame, so that the position reported is the one
// being heard rather than the one being decoded ahead of the ear: the order and row, and the time
// into the song.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

namespace platform::audio {

class PositionHistory {
 public:
  // From output frame `frame` on, `frames` frames of the song from its frame `songFrame` (song
  // time in output frames) play, at `position`. Frames only grow; a stamp for the same frame as the
  // newest replaces it, and a run that carries on the newest one at an unchanged position extends it.
  void Record(std::uint64_t frame, DWORD position, std::uint64_t songFrame, std::uint64_t frames);

  // The position playing at `frame`: that of the newest stamp at or before it, else the oldest.
  // False when nothing has been recorded.
  bool At(std::uint64_t frame, DWORD* position) const;
  // The song frame heard at `frame`: within the newest stamp at or before it, no further than its
  // run reached (a pause or a stop holds it there), else the oldest stamp's start. 0 when empty.
  std::uint64_t SongFrameAt(std::uint64_t frame) const;

  // Forgets the stamps that `frame` has left behind, keeping the one still in force there.
  void DropBefore(std::uint64_t frame);

 private:
  struct Stamp {
    std::uint64_t frame;
    DWORD position;
    std::uint64_t songFrame;
    std::uint64_t frames;
  };
  // Far more than the row changes that fit in the output's latency.
  static constexpr std::size_t kCapacity = 64;

  const Stamp& Nth(std::size_t i) const { return stamps_[(first_ + i) % kCapacity]; }
  Stamp& Nth(std::size_t i) { return stamps_[(first_ + i) % kCapacity]; }
  // Index of the newest stamp at or before `frame`, else 0 (the oldest); count_ must not be 0.
  std::size_t InForce(std::uint64_t frame) const;

  std::array<Stamp, kCapacity> stamps_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace platform::audio
