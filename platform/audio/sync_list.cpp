#include "platform/audio/sync_list.h"

#include <algorithm>

namespace platform::audio {

HSYNC SyncList::Add(HMUSIC channel, bool one_time, SYNCPROC proc, DWORD user) {
  if (++last_handle_ == 0) ++last_handle_;
  syncs_.push_back({last_handle_, channel, one_time, proc, user});
  return last_handle_;
}

void SyncList::RemoveChannel(HMUSIC channel) {
  std::erase_if(syncs_, [channel](const Sync& sync) { return sync.channel == channel; });
}

void SyncList::CollectForChannel(HMUSIC channel, std::vector<HSYNC>* handles) const {
  for (const Sync& sync : syncs_) {
    if (sync.channel == channel) handles->push_back(sync.handle);
  }
}

bool SyncList::Claim(HSYNC handle, Sync* sync) {
  const auto found = std::find_if(syncs_.begin(), syncs_.end(), [handle](const Sync& s) { return s.handle == handle; });
  if (found == syncs_.end()) return false;
  *sync = *found;
  if (found->one_time) syncs_.erase(found);
  return true;
}

}  // namespace platform::audio
