// Present calls the memory back end has seen so far, over every native window, and the pixels they
// sent: what a benchmark on it reads to tell that its frames really reached the screen, and only
// what changed.
#pragma once

#include <cstddef>

#include "platform/win/backend/memory/memory_backend.h"

namespace bench {

inline std::size_t Presents(const platform::MemoryBackend& backend) {
  std::size_t count = 0;
  for (platform::NativeId id : backend.NativeWindows()) count += backend.NativeWindow(id)->presents.size();
  return count;
}

// The device pixels of every rectangle presented so far, over every native window.
inline double PresentedPixels(const platform::MemoryBackend& backend) {
  double pixels = 0;
  for (platform::NativeId id : backend.NativeWindows()) {
    for (const auto& present : backend.NativeWindow(id)->presents) {
      for (const RECT& r : present) pixels += static_cast<double>(r.right - r.left) * (r.bottom - r.top);
    }
  }
  return pixels;
}

}  // namespace bench
