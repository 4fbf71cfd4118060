// Where each order of a module starts in song time. Measuring means seeking a decoder to every
// order, each seek playing the song through silently from its start: too slow for every track
// change and impossible on the decoder that plays. So it is done once, when first asked, on a
// decoder of its own made from a copy of the module, outside the library's lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/win/types.h"

namespace platform::audio {

class OrderTimes {
 public:
  OrderTimes(const void* data, std::size_t size, int rate, std::uint64_t lengthFrames);

  // Where `order` starts, in output frames; the song's length for an order past the last.
  std::uint64_t StartFrame(DWORD order);

 private:
  void Measure();

  std::mutex mutex_;
  // Let go of once measured.
  std::vector<std::uint8_t> module_;
  int rate_;
  std::uint64_t lengthFrames_;
  bool measured_ = false;
  std::vector<std::uint64_t> starts_;
};

}  // namespace platform::audio
