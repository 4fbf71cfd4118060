// Present calls the memory back end has seen so far, over every native window: what a benchmark on
// it reads to tell that its frames really reached the screen.
#pragma once

#include <cstddef>

#include "platform/win/backend/memory/memory_backend.h"

namespace bench {

inline std::size_t Presents(const platform::MemoryBackend& backend) {
  std::size_t count = 0;
  for (platform::NativeId id : backend.NativeWindows()) count += backend.NativeWindow(id)->presents.size();
  return count;
}

}  // namespace bench
