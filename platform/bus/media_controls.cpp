// The media controls' life: the connection and the name, the bus thread that serves them and
// announces what changed, and the calls the program makes from its window's thread.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/bus/media_controls_internal.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::bus {
namespace {

// Five seconds, in the microseconds sd_bus_call takes: the longest RaiseMediaPlayer waits for a
// reply.
constexpr std::uint64_t kRaiseTimeoutUs = 5'000'000;

std::string FullName(LPCSTR name) { return std::string(kRootInterface) + "." + name; }

// A file: address for a path, with every byte outside the unreserved ones escaped.
std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // The bytes are read as unsigned: isalnum is undefined for other negative values, and the shift
  // below must give an index from 0 to 15.
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // A space, 0x20, becomes %20: the high four bits pick '2' and the low four '0'.
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

// The icon the desktop entry installs beside the program: <prefix>/bin/program with
// <prefix>/share/icons/hicolor/256x256/apps/<entry>.png.
std::string InstalledIconUrl(const std::string& desktopEntry) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path icon =
      program.parent_path().parent_path() / "share/icons/hicolor/256x256/apps" / (desktopEntry + ".png");
  // A missing icon or a failed lookup gives an empty string instead of an exception, and Metadata
  // then leaves the picture out.
  return std::filesystem::is_regular_file(icon, error) ? FileUrl(icon.string()) : std::string();
}

void Wake(MediaControls* controls) {
  // The eventfd adds this to its counter, so several wake-ups before one read merge into one.
  // Nothing is lost by that, since what changed is kept in `pending`.
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(controls->wakeFd, &one, sizeof one);
}

// Turns sd-bus's deadline, an absolute CLOCK_MONOTONIC time in microseconds, into the relative
// milliseconds poll takes; -1 waits without limit.
int PollTimeoutMs(sd_bus* bus) {
  std::uint64_t until = 0;
  if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
  if (until <= nowUs) return 0;
  // Rounded up, so 1500 us left gives 2 ms. Rounding down would turn the last fraction of a
  // millisecond into 0 and make the loop spin until the deadline.
  const std::uint64_t ms = (until - nowUs + 999) / 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// Must be called without the mutex: sd-bus fetches the value of each named property through the
// getters in the Player vtable, and those lock it themselves.
void Announce(MediaControls* controls, const Pending& pending) {
  std::vector<const char*> names;
  if (pending.status) names.push_back("PlaybackStatus");
  if (pending.volume) names.push_back("Volume");
  if (pending.track) {
    names.push_back("Metadata");
    names.push_back("CanGoNext");
    names.push_back("CanGoPrevious");
  }
  if (!names.empty()) {
    // sd-bus takes the names as a null-terminated array.
    names.push_back(nullptr);
    sd_bus_emit_properties_changed_strv(controls->bus, kObjectPath, kPlayerInterface, const_cast<char**>(names.data()));
  }
  if (pending.seeked) {
    sd_bus_emit_signal(controls->bus, kObjectPath, kPlayerInterface, "Seeked", "x",
                       static_cast<std::int64_t>(*pending.seeked));
  }
}

// Serves the bus until CloseMediaControls; a lost connection leaves it waiting for that.
void Serve(MediaControls* controls) {
  bool connected = true;
  for (;;) {
    int r = 0;
    // Each call handles at most one step of work, and the method and property handlers run inside
    // it, on this thread. Draining until 0 matters because messages already read into sd-bus's
    // queue would not make the socket readable again.
    while (connected && (r = sd_bus_process(controls->bus, nullptr)) > 0) {
    }
    if (r < 0) connected = false;
    Pending pending;
    {
      // The changes are taken and cleared in one step. One made after this is left for the next
      // round, and its wake-up cuts the poll below short.
      std::lock_guard lock(controls->mutex);
      pending = controls->pending;
      controls->pending = Pending{};
    }
    // Checked before announcing, so changes still pending at the close are not sent.
    if (pending.stop) return;
    if (connected) {
      Announce(controls, pending);
      if (sd_bus_flush(controls->bus) < 0) connected = false;
    }
    // poll skips an entry whose descriptor is -1, so after a lost connection only the eventfd is
    // watched.
    pollfd watched[2] = {{controls->wakeFd, POLLIN, 0}, {-1, 0, 0}};
    if (connected) {
      watched[1].fd = sd_bus_get_fd(controls->bus);
      watched[1].events = static_cast<short>(sd_bus_get_events(controls->bus));
    }
    int ready;
    do {
      ready = poll(watched, 2, connected ? PollTimeoutMs(controls->bus) : -1);
    } while (ready < 0 && errno == EINTR);
    // Reading resets the counter, without which poll would return at once every time. `pending` is
    // taken only after this, so a change made in between is either picked up in the next round or
    // raises the counter again.
    if (watched[0].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t got = read(controls->wakeFd, &count, sizeof count);
    }
  }
}

// Status, volume and position are left out, as they are not track details. The text comparisons
// stop at the buffer's end, and the BOOLs are compared by truth, since any nonzero value means
// true.
bool SameTrack(const MEDIA_PLAYER_STATE& a, const MEDIA_PLAYER_STATE& b) {
  return a.trackNumber == b.trackNumber && std::strncmp(a.title, b.title, sizeof a.title) == 0 &&
         std::strncmp(a.artist, b.artist, sizeof a.artist) == 0 && a.lengthMicroseconds == b.lengthMicroseconds &&
         (a.canGoNext != FALSE) == (b.canGoNext != FALSE) && (a.canGoPrevious != FALSE) == (b.canGoPrevious != FALSE);
}

// Also cleans up after a half-finished open, hence the checks. The thread must be joined or never
// started, because destroying a joinable std::thread ends the program.
void Destroy(MediaControls* controls) {
  if (controls->bus != nullptr) sd_bus_flush_close_unref(controls->bus);
  if (controls->wakeFd >= 0) close(controls->wakeFd);
  delete controls;
}

}  // namespace

// The caller holds the mutex. With a position of 10 s set 3 s ago, a playing track is at 13 s, or
// at 12 s if that is its length; a paused one stays at 10 s.
LONGLONG PositionNow(const MediaControls& controls) {
  const MEDIA_PLAYER_STATE& state = controls.state;
  LONGLONG position = state.positionMicroseconds;
  if (state.status == MEDIA_PLAYBACK_PLAYING) {
    position +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - controls.stateTime)
            .count();
  }
  if (position > state.lengthMicroseconds) position = state.lengthMicroseconds;
  return position < 0 ? 0 : position;
}

void PostToWindow(MediaControls* controls, UINT message, WPARAM wParam, LPARAM lParam) {
  // Held across the post, so that once SetMediaControlsWindow has swapped the window no post to
  // the old one can still be under way. Callers must not hold the mutex already.
  std::lock_guard lock(controls->mutex);
  if (controls->window == nullptr) return;
  // An application command names the window it began at.
  if (message == WM_APPCOMMAND) wParam = reinterpret_cast<WPARAM>(controls->window);
  PostMessage(controls->window, message, wParam, lParam);
}

}  // namespace platform::bus

using platform::bus::Pending;

HMEDIACONTROLS OpenMediaControls(LPCSTR name, LPCSTR identity, LPCSTR desktopEntry) {
  if (name == nullptr || identity == nullptr || desktopEntry == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* controls = new MediaControls;
  controls->busName = name;
  controls->identity = AnsiToUtf8(identity);
  controls->desktopEntry = desktopEntry;
  controls->artUrl = platform::bus::InstalledIconUrl(desktopEntry);
  // Set explicitly because a zeroed status would mean playing.
  controls->state.status = MEDIA_PLAYBACK_STOPPED;
  controls->state.volume = 100;
  controls->stateTime = std::chrono::steady_clock::now();
  if (sd_bus_open_user(&controls->bus) < 0) {
    controls->bus = nullptr;
    platform::bus::Destroy(controls);
    SetLastError(ERROR_NOT_CONNECTED);
    return nullptr;
  }
  // The object is in place before the name is requested, so whoever sees the name finds the
  // interfaces behind it.
  int r = platform::bus::AddPlayerObject(controls);
  if (r >= 0) r = sd_bus_request_name(controls->bus, platform::bus::FullName(name).c_str(), 0);
  if (r >= 0) {
    controls->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Brought into the negative errno form of the sd-bus calls, so one check below covers all
    // three steps.
    if (controls->wakeFd < 0) r = -errno;
  }
  if (r < 0) {
    platform::bus::Destroy(controls);
    // Set after the cleanup, so that nothing done there can replace the error.
    SetLastError(r == -EEXIST ? ERROR_ALREADY_EXISTS : ERROR_NOT_CONNECTED);
    return nullptr;
  }
  // Started last: from here on the bus connection is used by that thread alone until it is joined.
  controls->thread = std::thread(platform::bus::Serve, controls);
  return controls;
}

void CloseMediaControls(HMEDIACONTROLS controls) {
  if (controls == nullptr) return;
  {
    // Released before the join, since the bus thread needs the mutex to see `stop` and would
    // otherwise never finish.
    std::lock_guard lock(controls->mutex);
    controls->pending.stop = true;
    controls->window = nullptr;
  }
  platform::bus::Wake(controls);
  controls->thread.join();
  platform::bus::Destroy(controls);
}

BOOL SetMediaControlsWindow(HMEDIACONTROLS controls, HWND window, UINT seekMessage) {
  if (controls == nullptr) return FALSE;
  std::lock_guard lock(controls->mutex);
  controls->window = window;
  controls->seekMessage = seekMessage;
  return TRUE;
}

BOOL SetMediaControlsVolumeMessage(HMEDIACONTROLS controls, UINT volumeMessage) {
  if (controls == nullptr) return FALSE;
  std::lock_guard lock(controls->mutex);
  controls->volumeMessage = volumeMessage;
  return TRUE;
}

BOOL SetMediaPlayerState(HMEDIACONTROLS controls, const MEDIA_PLAYER_STATE* state) {
  if (controls == nullptr || state == nullptr) return FALSE;
  bool changed = false;
  {
    std::lock_guard lock(controls->mutex);
    Pending& pending = controls->pending;
    // Flags are only raised here, never lowered, so changes from several calls add up until the
    // bus thread takes them.
    if (state->status != controls->state.status) pending.status = changed = true;
    if (state->volume != controls->state.volume) pending.volume = changed = true;
    if (!platform::bus::SameTrack(*state, controls->state)) pending.track = changed = true;
    // Stored even when nothing is announced, because the position and its time are the base
    // PositionNow counts from. An update of the position alone wakes nobody.
    controls->state = *state;
    controls->stateTime = std::chrono::steady_clock::now();
  }
  if (changed) platform::bus::Wake(controls);
  return TRUE;
}

BOOL NotifyMediaPlayerSeeked(HMEDIACONTROLS controls, LONGLONG positionMicroseconds) {
  if (controls == nullptr) return FALSE;
  {
    std::lock_guard lock(controls->mutex);
    // Only the latest jump is kept if a second one comes before the bus thread has taken the
    // first.
    controls->pending.seeked = positionMicroseconds;
  }
  platform::bus::Wake(controls);
  return TRUE;
}

BOOL RaiseMediaPlayer(LPCSTR name) {
  if (name == nullptr) return FALSE;
  // A connection of its own, so this works in a program that has opened no media controls.
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return FALSE;
  sd_bus_message* call = nullptr;
  int r = sd_bus_message_new_method_call(bus, &call, platform::bus::FullName(name).c_str(), platform::bus::kObjectPath,
                                         platform::bus::kRootInterface, "Raise");
  // A name nobody holds must not start anything.
  if (r >= 0) r = sd_bus_message_set_auto_start(call, 0);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // `r` keeps the first failure and the later steps are skipped; the cleanup below accepts a
  // `call` that is still null.
  if (r >= 0) r = sd_bus_call(bus, call, platform::bus::kRaiseTimeoutUs, &error, nullptr);
  sd_bus_error_free(&error);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return r >= 0 ? TRUE : FALSE;
}
