// The media controls' shared state: what the window's thread sets and the bus thread reads and
// announces. Private to the library.
#pragma once

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/bus/media_controls.h"

namespace platform::bus {

inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// What the desktop has not yet been told, set by the window's thread, taken by the bus thread.
struct Pending {
  bool status = false;
  bool volume = false;
  bool track = false;  // the metadata and whether there is a next and a previous track
  std::optional<LONGLONG> seeked;
  bool stop = false;
};

}  // namespace platform::bus

struct MediaControls {
  sd_bus* bus = nullptr;
  std::string busName;
  std::string identity;
  std::string desktopEntry;
  // A file: address of the desktop entry's installed icon, empty when there is none.
  std::string artUrl;
  int wakeFd = -1;
  std::thread thread;

  // Guards everything below, which both threads use.
  std::mutex mutex;
  HWND window = nullptr;
  UINT seekMessage = 0;
  UINT volumeMessage = 0;
  MEDIA_PLAYER_STATE state{};
  std::chrono::steady_clock::time_point stateTime;
  platform::bus::Pending pending;
};

namespace platform::bus {

// Publishes the object on the bus; the vtables take `controls` as their user data.
int AddPlayerObject(MediaControls* controls);
// The state's position now, run on while playing and held within the track.
LONGLONG PositionNow(const MediaControls& controls);
// Posts `message` to the window, if there is one; called on the bus thread.
void PostToWindow(MediaControls* controls, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::bus
