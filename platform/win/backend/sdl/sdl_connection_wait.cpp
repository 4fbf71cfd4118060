/*
 * Sleeps on SDL's X connection with poll, next to an eventfd that another thread writes to end the
 * sleep. The queue checks, flushing and sleeping need a successful Attach first, since they use
 * the display it borrows from SDL. SleepUntilReadable sends what is buffered, then polls both
 * descriptors and leaves taking the events to SDL.
 */
#include "platform/win/backend/sdl/sdl_connection_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform::win {

ConnectionWait::~ConnectionWait() { Detach(); }

bool ConnectionWait::Attach(SDL_Window* window) {
  if (attached()) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return false;
  }
  // Non-blocking, so that the drain in SleepUntilReadable ends with an error once the counter is
  // zero instead of hanging.
  const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) return false;
  display_ = info.info.x11.display;
  connection_ = ConnectionNumber(display_);
  std::lock_guard lock(wakeMutex_);
  wakeFd_ = wake;
  return true;
}

void ConnectionWait::Detach() {
  {
    std::lock_guard lock(wakeMutex_);
    // The display and its descriptor belong to SDL, so the eventfd alone is closed.
    if (wakeFd_ >= 0) close(wakeFd_);
    wakeFd_ = -1;
  }
  display_ = nullptr;
  connection_ = -1;
}

bool ConnectionWait::SomethingQueued() const { return XEventsQueued(display_, QueuedAlready) > 0; }

bool ConnectionWait::Readable() const {
  pollfd connection{connection_, POLLIN, 0};
  return poll(&connection, 1, 0) > 0;
}

// Only this thread uses the connection, so its buffer can be looked at without the display lock.
bool ConnectionWait::Flush() {
  if (display_->bufptr == display_->buffer) return false;
  XFlush(display_);
  return true;
}

bool ConnectionWait::SleepUntilReadable(int timeoutMs) {
  // A flush reads what has come: events it queued would otherwise wait out the sleep.
  if (Flush() && SomethingQueued()) return true;
  int wake;
  {
    std::lock_guard lock(wakeMutex_);
    wake = wakeFd_;
  }
  pollfd watched[2] = {{connection_, POLLIN, 0}, {wake, POLLIN, 0}};
  int ready;
  do {
    ready = poll(watched, 2, timeoutMs < 0 ? -1 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  // Looked at before the connection: a wake wins even if X bytes came too, and those stay unread
  // for the next call.
  if (watched[1].revents & POLLIN) {
    std::uint64_t count;
    while (read(watched[1].fd, &count, sizeof count) > 0) {
    }
    return false;
  }
  return ready > 0;
}

bool ConnectionWait::Wake() {
  std::lock_guard lock(wakeMutex_);
  if (wakeFd_ < 0) return false;
  const std::uint64_t one = 1;
  return write(wakeFd_, &one, sizeof one) == sizeof one;
}

}  // namespace platform::win
