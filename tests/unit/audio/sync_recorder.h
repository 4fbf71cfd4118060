// Counts the end notifications a test receives, and where they ran.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/audio/bass.h"

namespace audio_test {

struct SyncRecord {
  std::atomic<int> calls{0};
  std::atomic<DWORD> channel{0};
  std::mutex mutex;
  std::thread::id thread;
};

// The notification's user value picks the record.
inline SyncRecord g_sync_records[4];

inline void RecordSync(HSYNC, DWORD channel, DWORD, DWORD user) {
  SyncRecord& record = g_sync_records[user];
  {
    std::lock_guard lock(record.mutex);
    record.thread = std::this_thread::get_id();
  }
  record.channel = channel;
  ++record.calls;
}

inline void ResetSyncRecords() {
  for (SyncRecord& record : g_sync_records) {
    record.calls = 0;
    record.channel = 0;
    std::lock_guard lock(record.mutex);
    record.thread = {};
  }
}

}  // namespace audio_test
