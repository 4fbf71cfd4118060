#include "app/music_disk_app.h"

#include "app/player_dialog.h"
#include "platform/audio/bass.h"

MusicDiskApp theApp;

BEGIN_MESSAGE_MAP(MusicDiskApp, CWinApp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL MusicDiskApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();
  auto* player = new PlayerDialog(nullptr);
  m_pMainWnd = player;
  player->DoModal();
  delete player;
  m_pMainWnd = nullptr;
  // The player has stopped its output and freed its module; now the device can go.
  BASS_Free();
  return FALSE;
}
