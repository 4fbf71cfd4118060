// The registered end notifications, by sync handle and by module.
#pragma once

#include <vector>

#include "platform/audio/bass.h"

namespace platform::audio {

struct Sync {
  HSYNC handle;
  HMUSIC channel;
  bool oneTime;
  SYNCPROC proc;
  DWORD user;
};

class SyncList {
 public:
  HSYNC Add(HMUSIC channel, bool oneTime, SYNCPROC proc, DWORD user);
  void RemoveChannel(HMUSIC channel);
  void Clear() { syncs_.clear(); }

  // Appends the handles of the channel's syncs.
  void CollectForChannel(HMUSIC channel, std::vector<HSYNC>* handles) const;
  // The sync about to be called, if it is still registered; a one-time sync is removed by it.
  bool Claim(HSYNC handle, Sync* sync);

 private:
  std::vector<Sync> syncs_;
  HSYNC lastHandle_ = 0;
};

}  // namespace platform::audio
