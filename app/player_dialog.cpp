// The player window's structure: construction, initialisation, its window messages and teardown.
#include "app/player_dialog.h"

#include "app/about_dialog.h"
#include "app/resources/resource.h"
#include "platform/mfc/app.h"

std::atomic<PlayerDialog*> thePlayer{nullptr};

namespace {

constexpr int kSnapDistance = 15;
constexpr DWORD kOutputRate = 44100;

}  // namespace

BEGIN_MESSAGE_MAP(PlayerDialog, SkinDialog)
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_WINDOWPOSCHANGING()
  ON_MESSAGE(PlayerDialog::kTrackEndMessage, OnTrackEndMessage)
  ON_MESSAGE(WM_APPCOMMAND, OnAppCommand)
  ON_MESSAGE(PlayerDialog::kSeekMessage, OnSeekMessage)
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
  ON_MESSAGE(PlayerDialog::kVolumeMessage, OnVolumeMessage)
END_MESSAGE_MAP()

PlayerDialog::PlayerDialog(CWnd* parent) : SkinDialog(IDD_QUASEL_DIALOG, parent) {
  // OnTrackEnd runs on the audio thread and finds the window through this pointer.
  thePlayer = this;
  m_snapDistanceY = kSnapDistance;
  m_snapDistanceX = kSnapDistance;
  m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr;
  m_positionDragging = false;
  m_menuId = IDR_PLAYER_MENU;
}

PlayerDialog::~PlayerDialog() {
  // A player destroyed without its window ever closing must still silence its module.
  PlayerDialog* self = this;
  // Clears the pointer only if it still names this player, so another one registered since stays.
  thePlayer.compare_exchange_strong(self, nullptr);
  ReleaseMusic();
}

BOOL PlayerDialog::OnInitDialog() {
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  SetWindowText("Quasel music dizk");
  CDialog::OnInitDialog();
  ComposeSkin();
  RestorePlacement();
  // Read before ResetPlayback, which applies m_volume to the output.
  m_volume = SavedVolume();
  if (!BASS_Init(-1, kOutputRate, 0, m_hWnd)) {
    MessageBox("Couldn't initialize BASS SOUND SYSTEM", "BASS Error", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  ResetPlayback();
  // ResetPlayback leaves the state Stopped, in which LoadTrack loads a module without starting it;
  // setting Playing between the two makes the first track play at once.
  m_state = Playing;
  LoadTrack(m_track);
  // LoadTrack may have set this timer already through FollowPosition; the same id replaces it, so
  // one timer runs.
  SetTimer(kPositionTimer, 20);
  m_followingPosition = true;
  SetMediaControlsWindow(m_mediaControls, m_hWnd, kSeekMessage);
  SetMediaControlsVolumeMessage(m_mediaControls, kVolumeMessage);
  return TRUE;
}

void PlayerDialog::OnSysCommand(UINT id, LPARAM lParam) {
  // The system may use the low four bits itself, so they are masked off: 0x0012 still matches
  // 0x0010.
  if ((id & 0xFFF0) == kAboutCommand) {
    AboutDialog about(nullptr);
    about.DoModal();
    return;
  }
  CDialog::OnSysCommand(id, lParam);
}

void PlayerDialog::OnPaint() {
  if (!IsIconic()) {
    SkinDialog::OnPaint();
    return;
  }
  // Constructed even though only an icon is drawn: it validates the update region, without which
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int iconWidth = ::GetSystemMetrics(SM_CXICON);
  int iconHeight = ::GetSystemMetrics(SM_CYICON);
  CRect client;
  GetClientRect(&client);
  // The added 1 rounds an odd margin up: a client 35 wide and an icon 32 wide give (35 - 32 + 1) /
  // 2 = 2.
  int x = (client.Width() - iconWidth + 1) / 2;
  int y = (client.Height() - iconHeight + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR PlayerDialog::OnQueryDragIcon() { return m_hIcon; }

void PlayerDialog::OnClose() {
  KillTimer(kPositionTimer);
  // Kept in step with the timer, since FollowPosition sets no timer while this is true.
  m_followingPosition = false;
  BASS_Stop();
  CDialog::OnClose();
}

void PlayerDialog::OnDestroy() {
  // Cleared first: a notification already on its way then finds no player, and the module's
  // release below waits for one that is running.
  PlayerDialog* self = this;
  thePlayer.compare_exchange_strong(self, nullptr);
  SetMediaControlsWindow(m_mediaControls, nullptr, 0);
  ReleaseMusic();
  // Needs the window's rectangle, so it runs while the window still exists.
  SavePlacement();
  CDialog::OnDestroy();
}

void PlayerDialog::ReleaseMusic() {
  // Makes a second call harmless: after OnDestroy has released the module, the destructor's call
  // ends here.
  if (m_music == 0) return;
  BASS_Stop();
  BASS_MusicFree(m_music);
  m_music = 0;
  m_moduleStarted = false;
}

// Changes the proposed position before the move happens: with no taskbar on the left, an x of 12
// is within 15 of the edge and becomes 0.
void PlayerDialog::OnWindowPosChanging(WINDOWPOS* pos) { SnapToEdges(pos); }
