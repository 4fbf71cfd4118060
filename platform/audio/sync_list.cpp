/*
 * Keeps the registered syncs in one vector. A channel's handles can be collected first and each
 * claimed just before its call, so a sync removed in between is simply not found.
 */
#include "platform/audio/sync_list.h"

#include <algorithm>

namespace platform::audio {

HSYNC SyncList::Add(HMUSIC channel, bool oneTime, SYNCPROC proc, DWORD user) {
  // A counter that wraps to 0 steps on to 1, so 0 is never a handle.
  if (++lastHandle_ == 0) ++lastHandle_;
  syncs_.push_back({lastHandle_, channel, oneTime, proc, user});
  return lastHandle_;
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
  // The copy comes first because erasing invalidates `found`.
  if (found->oneTime) syncs_.erase(found);
  return true;
}

}  // namespace platform::audio
