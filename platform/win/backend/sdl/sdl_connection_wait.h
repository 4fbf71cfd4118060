// Sleeping on the X connection itself. SDL's own wait reads the connection before and after every
// sleep, several system calls each time, even when the sleep only ends because a timer is due; a
// player that wakes fifty times a second for its position timer spends most of its time there.
// This wait reads nothing when nothing came: it flushes only what is buffered (XFlush always reads
// the connection, even with nothing to send), polls the connection and a wake-up descriptor, and
// leaves the reading to SDL when the connection has something. Private to the window system.
#pragma once

#include <SDL.h>

#include <mutex>

struct _XDisplay;

namespace platform::win {

class ConnectionWait {
 public:
  ConnectionWait() = default;
  ~ConnectionWait();
  ConnectionWait(const ConnectionWait&) = delete;
  ConnectionWait& operator=(const ConnectionWait&) = delete;

  // Binds to the X connection `window` was made on; false (and nothing changes) when SDL does not
  // run on X11, and the caller waits through SDL.
  bool Attach(SDL_Window* window);
  void Detach();
  bool attached() const { return display_ != nullptr; }

  // Events read from the connection that SDL has not taken yet (SDL's own queue needs no reading).
  bool SomethingQueued() const;
  // Whether the connection has bytes to read now.
  bool Readable() const;
  // Sends the requests buffered on the connection (presents leave theirs there); false, and no
  // system call, when there are none.
  bool Flush();
  // Flushes, then sleeps until the connection is readable, Wake is called or
  // `timeoutMs` has passed (-1: no limit). False when the time ran out or Wake ended it.
  bool SleepUntilReadable(int timeoutMs);
  // Ends a sleep from any thread; false when not attached.
  bool Wake();

 private:
  _XDisplay* display_ = nullptr;
  int connection_ = -1;
  // Guards the wake-up descriptor against a Wake from another thread while it is closed.
  std::mutex wakeMutex_;
  int wakeFd_ = -1;
};

}  // namespace platform::win
