#include "app/music_disk_app.h"

#include "app/player_dialog.h"
#include "platform/audio/bass.h"
#include "platform/bus/media_controls.h"
#include "platform/win/kernel.h"

namespace {

// The player's name on the session bus, its name for people and its desktop entry.
constexpr const char* kBusName = "quasel";
constexpr const char* kIdentity = "Quasel";
constexpr const char* kDesktopEntry = "quasel";

}  // namespace

MusicDiskApp theApp;

BEGIN_MESSAGE_MAP(MusicDiskApp, CWinApp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL MusicDiskApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();
  // One player at a time: a second start brings the first one forward and ends, before it opens
  // a window or the sound device. Without a session bus every start plays.
  HMEDIACONTROLS controls = OpenMediaControls(kBusName, kIdentity, kDesktopEntry);
  if (controls == nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
    RaiseMediaPlayer(kBusName);
    return FALSE;
  }
  auto* player = new PlayerDialog(nullptr);
  player->m_mediaControls = controls;
  m_pMainWnd = player;
  player->DoModal();
  delete player;
  m_pMainWnd = nullptr;
  CloseMediaControls(controls);
  // The player has stopped its output and freed its module; now the device can go.
  BASS_Free();
  return FALSE;
}
