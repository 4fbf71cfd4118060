// The desktop's media controls: a player window offered on the session bus under the media
// player interface there (org.mpris.MediaPlayer2.<name>), so that the desktop's panels, media
// keys and remote controls can see and steer it.
//
// The bus is served on a thread of the library's own. What the desktop asks for reaches the
// window only as posted messages, on the window's own thread:
//   Play, Pause, PlayPause, Stop, Next, Previous  WM_APPCOMMAND, APPCOMMAND_MEDIA_*, FAPPCOMMAND_OEM
//   Quit                                          WM_APPCOMMAND, APPCOMMAND_CLOSE
//   Raise                                         WM_SYSCOMMAND, SC_RESTORE
//   Seek, SetPosition                             the window's seek message, lParam the time wanted
//                                                 in microseconds from the track's start
//   a set of the Volume property                  the window's volume message, lParam the level
//                                                 wanted, 0 to 100
// The program tells the library its state with SetMediaPlayerState whenever it changes (and as
// the position moves); the library answers the desktop's questions from it.
#pragma once

#include "platform/win/types.h"

struct MediaControls;
using HMEDIACONTROLS = MediaControls*;

constexpr DWORD MEDIA_PLAYBACK_PLAYING = 0;
constexpr DWORD MEDIA_PLAYBACK_PAUSED = 1;
constexpr DWORD MEDIA_PLAYBACK_STOPPED = 2;

struct MEDIA_PLAYER_STATE {
  DWORD status;       // MEDIA_PLAYBACK_*
  DWORD trackNumber;  // from 1; it also names the track
  CHAR title[256];    // ANSI text
  CHAR artist[256];
  LONGLONG lengthMicroseconds;
  // Being heard now; while playing it runs on from here until the next state.
  LONGLONG positionMicroseconds;
  BOOL canGoNext;
  BOOL canGoPrevious;
  DWORD volume;  // the output level, 0 (silent) to 100 (full)
};

// Connects to the session bus and takes the player's name. `name` is the name's last part,
// `identity` the player's name for people, `desktopEntry` its desktop entry's name (without
// ".desktop"); the icon that entry installs, beside the running program, is the tracks' picture.
// Null when there is no session bus (GetLastError: ERROR_NOT_CONNECTED) or another program holds
// the name already (ERROR_ALREADY_EXISTS).
HMEDIACONTROLS OpenMediaControls(LPCSTR name, LPCSTR identity, LPCSTR desktopEntry);
// Gives up the name and stops serving; no message is posted once it returns. Null is ignored.
void CloseMediaControls(HMEDIACONTROLS controls);

// The window that receives the desktop's commands (null: none, they are dropped), and its message
// for a seek. No message is posted to the window it replaces once this returns.
BOOL SetMediaControlsWindow(HMEDIACONTROLS controls, HWND window, UINT seekMessage);
// The window's message for a volume the desktop sets; 0 (the default) leaves Volume read-only.
BOOL SetMediaControlsVolumeMessage(HMEDIACONTROLS controls, UINT volumeMessage);
// The player's state now; the desktop hears of every change of status, volume, track and its details.
BOOL SetMediaPlayerState(HMEDIACONTROLS controls, const MEDIA_PLAYER_STATE* state);
// The player moved within the track, to `positionMicroseconds`.
BOOL NotifyMediaPlayerSeeked(HMEDIACONTROLS controls, LONGLONG positionMicroseconds);

// Asks the program holding the player name `name` to come to the front. FALSE when there is no
// session bus or nobody holds the name.
BOOL RaiseMediaPlayer(LPCSTR name);
