// The player object the desktop talks to: the root and Player interfaces of the media player
// interface, answered from the shared state on the bus thread. Commands are only posted.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/bus/media_controls_internal.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::bus {
namespace {

// The pointer is the one AddPlayerObject registered. The property entries give an offset of 0, so
// getters receive it unshifted, just as methods do.
MediaControls* Of(void* userdata) { return static_cast<MediaControls*>(userdata); }

// For the bus name "player" and track 3 this gives "/player/track/3". It is sent as a D-Bus object
// path, so the name may hold only letters, digits and underscores. The track is passed in so that
// the caller can read it under the mutex; `busName` does not change once the thread runs.
std::string TrackId(const MediaControls& controls, DWORD track) {
  return "/" + controls.busName + "/track/" + std::to_string(track);
}

int PostCommand(sd_bus_message* call, void* userdata, short command) {
  // The command and its device flag share the high word of lParam, where a WM_APPCOMMAND handler
  // looks for them. PostToWindow fills in wParam.
  PostToWindow(Of(userdata), WM_APPCOMMAND, 0, MAKELPARAM(0, static_cast<WORD>(command) | FAPPCOMMAND_OEM));
  // The reply says only that the request was received: it does not wait for the window to act, and
  // it is the same when there is no window.
  return sd_bus_reply_method_return(call, "");
}

int Raise(sd_bus_message* call, void* userdata, sd_bus_error*) {
  PostToWindow(Of(userdata), WM_SYSCOMMAND, SC_RESTORE, 0);
  return sd_bus_reply_method_return(call, "");
}

int Quit(sd_bus_message* call, void* userdata, sd_bus_error*) { return PostCommand(call, userdata, APPCOMMAND_CLOSE); }
int Play(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_PLAY);
}
int Pause(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_PAUSE);
}
int PlayPause(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_PLAY_PAUSE);
}
int Stop(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_STOP);
}
int Next(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_NEXTTRACK);
}
int Previous(sd_bus_message* call, void* userdata, sd_bus_error*) {
  return PostCommand(call, userdata, APPCOMMAND_MEDIA_PREVIOUSTRACK);
}

// A time within the track goes to the window as a seek; past its end is the next track, as the
// interface has it, and before its start is the start.
void SeekTo(MediaControls* controls, LONGLONG target, LONGLONG length) {
  // With a length of 180 s, a target of 185 s moves to the next track, while exactly 180 s is
  // still a seek. Only Seek can get here with such a target, since SetPosition rules it out
  // beforehand.
  if (target > length) {
    PostToWindow(controls, WM_APPCOMMAND, 0, MAKELPARAM(0, APPCOMMAND_MEDIA_NEXTTRACK | FAPPCOMMAND_OEM));
    return;
  }
  UINT message = 0;
  {
    // Locked just for the read: PostToWindow takes the same mutex, which is not recursive, so
    // holding it across that call would deadlock.
    std::lock_guard lock(controls->mutex);
    message = controls->seekMessage;
  }
  // While no seek message is set, seeks are dropped.
  if (message != 0) PostToWindow(controls, message, 0, static_cast<LPARAM>(target < 0 ? 0 : target));
}

int Seek(sd_bus_message* call, void* userdata, sd_bus_error*) {
  std::int64_t offset = 0;
  int r = sd_bus_message_read(call, "x", &offset);
  // A negative result handed back to sd-bus becomes an error reply to the caller.
  if (r < 0) return r;
  MediaControls* controls = Of(userdata);
  LONGLONG position = 0;
  LONGLONG length = 0;
  {
    // Position and length are read under one lock, so that both belong to the same track.
    std::lock_guard lock(controls->mutex);
    position = PositionNow(*controls);
    length = controls->state.lengthMicroseconds;
  }
  // Both are within a few days of microseconds, far from overflow once the offset is bounded.
  constexpr LONGLONG kBound = LONGLONG{1} << 50;
  // 2^50 microseconds is about 35 years, beyond either end of any real track, so the bound does
  // not change where a seek lands. The lowest 64-bit offset, for example, becomes -2^50 and ends
  // as a seek to 0.
  if (offset > kBound) offset = kBound;
  if (offset < -kBound) offset = -kBound;
  SeekTo(controls, position + offset, length);
  return sd_bus_reply_method_return(call, "");
}

int SetPosition(sd_bus_message* call, void* userdata, sd_bus_error*) {
  // Points into the message, so it is not freed here and is valid only as long as `call` is.
  const char* track = nullptr;
  std::int64_t position = 0;
  int r = sd_bus_message_read(call, "ox", &track, &position);
  if (r < 0) return r;
  MediaControls* controls = Of(userdata);
  std::string current;
  LONGLONG length = 0;
  {
    // The identifier and the length come from one state, so the time is checked against the very
    // track the caller named.
    std::lock_guard lock(controls->mutex);
    current = TrackId(*controls, controls->state.trackNumber);
    length = controls->state.lengthMicroseconds;
  }
  // A request for another track, or for a time outside this one, is to be ignored.
  if (current == track && position >= 0 && position <= length) SeekTo(controls, position, length);
  // An ignored request gets the same empty reply as one that was carried out, not an error.
  return sd_bus_reply_method_return(call, "");
}

int OpenUri(sd_bus_message*, void*, sd_bus_error* error) {
  // Fills in the error and returns a negative code, which makes sd-bus send that error as the
  // reply.
  return sd_bus_error_set_const(error, "org.freedesktop.DBus.Error.NotSupported", "The player plays its own tracks");
}

// The getters append one value of exactly the type their vtable entry declares. For "b" sd-bus
// reads an int, not a bool.
int True(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "b", 1);
}
int False(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "b", 0);
}
int One(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  // The literal has to be a double: the arguments are variadic, so a plain 1 would be misread.
  // Rate and both its limits use this getter, which fixes the speed at normal.
  return sd_bus_message_append(reply, "d", 1.0);
}
int NoStrings(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  // The 0 is the element count, giving an empty array.
  return sd_bus_message_append(reply, "as", 0);
}
int Identity(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  // Read without the mutex, because the string is set before the bus thread starts and not changed
  // afterwards.
  return sd_bus_message_append(reply, "s", Of(userdata)->identity.c_str());
}
int DesktopEntry(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  return sd_bus_message_append(reply, "s", Of(userdata)->desktopEntry.c_str());
}

int PlaybackStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  DWORD status = MEDIA_PLAYBACK_STOPPED;
  {
    std::lock_guard lock(controls->mutex);
    status = controls->state.status;
  }
  // Any value other than playing or paused is reported as stopped.
  const char* text = status == MEDIA_PLAYBACK_PLAYING  ? "Playing"
                     : status == MEDIA_PLAYBACK_PAUSED ? "Paused"
                                                       : "Stopped";
  return sd_bus_message_append(reply, "s", text);
}

int Position(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  LONGLONG position = 0;
  {
    std::lock_guard lock(controls->mutex);
    // Worked out at the moment of asking, so a playing track gives a fresh value even if the
    // program has not reported for a while.
    position = PositionNow(*controls);
  }
  return sd_bus_message_append(reply, "x", static_cast<std::int64_t>(position));
}

int Volume(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  DWORD volume = 0;
  {
    std::lock_guard lock(controls->mutex);
    volume = controls->state.volume;
  }
  // Percent to the interface's fraction: 75 becomes 0.75. SetVolume does the reverse.
  return sd_bus_message_append(reply, "d", static_cast<double>(volume) / 100.0);
}

// The window is asked for the level, in whole percent; the property changes once it has taken
// it. Below 0 is silence and above 1 full, the most the output gives; what is no number is nothing.
int SetVolume(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
              sd_bus_error* error) {
  double wanted = 0;
  int r = sd_bus_message_read(value, "d", &wanted);
  if (r < 0) return r;
  MediaControls* controls = Of(userdata);
  UINT message = 0;
  {
    std::lock_guard lock(controls->mutex);
    message = controls->volumeMessage;
  }
  // The vtable declares Volume writable in every case, so a player that takes no volume has to
  // refuse here, at run time.
  if (message == 0) {
    return sd_bus_error_set_const(error, "org.freedesktop.DBus.Error.PropertyReadOnly", "The volume is the player's");
  }
  // Must come before the clamp, which lets a NaN through; converting that to an integer is
  // undefined. The caller sees success, but nothing is posted.
  if (std::isnan(wanted)) return 0;
  // 1.7 is held to 1 and gives 100. Rounding matters because 0.29 * 100 comes out just under 29 in
  // floating point, and the cast alone would make it 28.
  const double percent = std::round(std::clamp(wanted, 0.0, 1.0) * 100.0);
  // The shared state is left alone: Volume reads the old level until the program reports the new
  // one through SetMediaPlayerState, which also has it announced.
  PostToWindow(controls, message, 0, static_cast<LPARAM>(percent));
  return 0;
}

int CanGoNext(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  std::lock_guard lock(controls->mutex);
  // A BOOL may hold any nonzero value for true, so it is reduced to 0 or 1.
  return sd_bus_message_append(reply, "b", controls->state.canGoNext ? 1 : 0);
}

int CanGoPrevious(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                  sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  std::lock_guard lock(controls->mutex);
  return sd_bus_message_append(reply, "b", controls->state.canGoPrevious ? 1 : 0);
}

// Text the state holds, cut at its buffer's end should the program not have ended it.
std::string Utf8Of(const CHAR* text, std::size_t size) {
  // Converted because D-Bus strings must be valid UTF-8.
  return AnsiToUtf8(std::string_view(text, strnlen(text, size)));
}

int Metadata(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
  MediaControls* controls = Of(userdata);
  MEDIA_PLAYER_STATE state{};
  {
    // The whole state is copied at once, so title, artist and number come from the same update,
    // and the conversions and the message building run without the mutex.
    std::lock_guard lock(controls->mutex);
    state = controls->state;
  }
  // The same form SetPosition compares with, so a client can hand this identifier back to it.
  const std::string id = TrackId(*controls, state.trackNumber);
  const std::string title = Utf8Of(state.title, sizeof state.title);
  const std::string artist = Utf8Of(state.artist, sizeof state.artist);
  // The reply is an array of entries, each a key and a variant given as its type followed by its
  // value. After a failed step `r` stays negative, the rest is skipped and sd-bus gets the error.
  int r = sd_bus_message_open_container(reply, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_append(reply, "{sv}", "mpris:trackid", "o", id.c_str());
  if (r >= 0) {
    r = sd_bus_message_append(reply, "{sv}", "mpris:length", "x", static_cast<std::int64_t>(state.lengthMicroseconds));
  }
  if (r >= 0) r = sd_bus_message_append(reply, "{sv}", "xesam:title", "s", title.c_str());
  // The interface wants a list of artists; the 1 is its element count.
  if (r >= 0) r = sd_bus_message_append(reply, "{sv}", "xesam:artist", "as", 1, artist.c_str());
  if (r >= 0) {
    r = sd_bus_message_append(reply, "{sv}", "xesam:trackNumber", "i", static_cast<std::int32_t>(state.trackNumber));
  }
  // The key is left out when no icon was found, rather than sent empty.
  if (r >= 0 && !controls->artUrl.empty()) {
    r = sd_bus_message_append(reply, "{sv}", "mpris:artUrl", "s", controls->artUrl.c_str());
  }
  if (r >= 0) r = sd_bus_message_close_container(reply);
  return r;
}

// Tells clients the value stays the same for the object's lifetime, so they may cache it. Use it
// only for properties whose getter cannot change its answer.
constexpr std::uint64_t kConst = SD_BUS_VTABLE_PROPERTY_CONST;
// Promises a change signal carrying the new value. Announce sends it, so a property marked with
// this also has to be named there.
constexpr std::uint64_t kChanges = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;
// Without this flag sd-bus limits a method to privileged callers.
constexpr std::uint64_t kAnyone = SD_BUS_VTABLE_UNPRIVILEGED;

// sd-bus keeps a pointer to the table instead of copying it, so it has to outlive the connection,
// as a constant at namespace scope does.
const sd_bus_vtable kRootVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Raise", "", "", Raise, kAnyone),
    SD_BUS_METHOD("Quit", "", "", Quit, kAnyone),
    SD_BUS_PROPERTY("CanQuit", "b", True, 0, kConst),
    SD_BUS_PROPERTY("CanRaise", "b", True, 0, kConst),
    SD_BUS_PROPERTY("HasTrackList", "b", False, 0, kConst),
    SD_BUS_PROPERTY("Identity", "s", Identity, 0, kConst),
    SD_BUS_PROPERTY("DesktopEntry", "s", DesktopEntry, 0, kConst),
    SD_BUS_PROPERTY("SupportedUriSchemes", "as", NoStrings, 0, kConst),
    SD_BUS_PROPERTY("SupportedMimeTypes", "as", NoStrings, 0, kConst),
    SD_BUS_VTABLE_END,
};

// Position is asked for, never announced: it moves all the time.
const sd_bus_vtable kPlayerVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Next", "", "", Next, kAnyone),
    SD_BUS_METHOD("Previous", "", "", Previous, kAnyone),
    SD_BUS_METHOD("Pause", "", "", Pause, kAnyone),
    SD_BUS_METHOD("PlayPause", "", "", PlayPause, kAnyone),
    SD_BUS_METHOD("Stop", "", "", Stop, kAnyone),
    SD_BUS_METHOD("Play", "", "", Play, kAnyone),
    SD_BUS_METHOD("Seek", "x", "", Seek, kAnyone),
    SD_BUS_METHOD("SetPosition", "ox", "", SetPosition, kAnyone),
    SD_BUS_METHOD("OpenUri", "s", "", OpenUri, kAnyone),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", PlaybackStatus, 0, kChanges),
    SD_BUS_PROPERTY("Rate", "d", One, 0, kConst),
    SD_BUS_PROPERTY("MinimumRate", "d", One, 0, kConst),
    SD_BUS_PROPERTY("MaximumRate", "d", One, 0, kConst),
    SD_BUS_PROPERTY("Metadata", "a{sv}", Metadata, 0, kChanges),
    SD_BUS_PROPERTY("Position", "x", Position, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("Volume", "d", Volume, SetVolume, 0, kChanges),
    SD_BUS_PROPERTY("CanGoNext", "b", CanGoNext, 0, kChanges),
    SD_BUS_PROPERTY("CanGoPrevious", "b", CanGoPrevious, 0, kChanges),
    SD_BUS_PROPERTY("CanPlay", "b", True, 0, kConst),
    SD_BUS_PROPERTY("CanPause", "b", True, 0, kConst),
    SD_BUS_PROPERTY("CanSeek", "b", True, 0, kConst),
    SD_BUS_PROPERTY("CanControl", "b", True, 0, kConst),
    SD_BUS_VTABLE_END,
};

}  // namespace

int AddPlayerObject(MediaControls* controls) {
  // The null slot ties the registration to the connection's lifetime. `controls` must therefore
  // outlive the bus, which Destroy ensures by closing the bus before deleting it.
  int r = sd_bus_add_object_vtable(controls->bus, nullptr, kObjectPath, kRootInterface, kRootVtable, controls);
  // If only one interface can be added, the negative result makes OpenMediaControls close the
  // whole connection, so no half-published object remains.
  if (r < 0) return r;
  return sd_bus_add_object_vtable(controls->bus, nullptr, kObjectPath, kPlayerInterface, kPlayerVtable, controls);
}

}  // namespace platform::bus
