// The playback controller: commands, track changes, the texts and the position bar, the 20 ms
// timer and the advance at the end of each module.
#include "app/player_dialog.h"
#include "app/resources/resource.h"
#include "platform/mfc/app.h"

namespace {

constexpr int kLastTrack = PlayerDialog::kTrackCount - 1;
constexpr DWORD kModuleFlags = BASS_MUSIC_RAMP | BASS_MUSIC_FT2MOD;
constexpr DWORD kEndSync = BASS_SYNC_ONETIME | BASS_SYNC_END;

DWORD OrderOf(DWORD position) { return position & 0xFFFF; }
DWORD RowOf(DWORD position) { return position >> 16; }

// The bar's percentage; a module without orders leaves it at 0 rather than dividing.
int PercentOf(DWORD order, DWORD length) { return length == 0 ? 0 : static_cast<int>((order * 100) / length); }

}  // namespace

void PlayerDialog::OnButtonClick(CString name) {
  if (name == "QUIT") {
    EndDialog(IDOK);
  } else if (name == "MINIMIZE") {
    ShowWindow(SW_SHOWMINIMIZED);
  } else if (name == "PAUSE") {
    BASS_Pause();
    m_state = Paused;
    UpdateTrackInfo(m_track);
  } else if (name == "PLAY") {
    if (m_state == Playing) return;
    BASS_Start();
    // From Stopped, and from a pause that came before the module was ever started (a track change
    // or PAUSE while stopped), the module has to be started; a real pause just resumes.
    if (m_music != 0 && (m_state == Stopped || !m_moduleStarted)) {
      BASS_MusicPlayEx(m_music, 0, kModuleFlags, TRUE);
      m_moduleStarted = true;
    }
    m_state = Playing;
    FollowPosition();
    UpdateTrackInfo(m_track);
  } else if (name == "STOP") {
    BASS_Pause();
    BASS_Stop();
    m_moduleStarted = false;
    m_state = Stopped;
    UpdateTrackInfo(m_track);
  } else if (name == "NEXT") {
    if (m_track < kLastTrack) LoadTrack(++m_track);
  } else if (name == "PREV") {
    if (m_track > 0) LoadTrack(--m_track);
  } else if (name == "URL") {
    OpenHomePage();
  }
}

void PlayerDialog::OnTrackbarNotify(CString name, int code, int) {
  if (name == "VOLUME") {
    ApplyVolume(GetTrackbarPos("VOLUME"));
    return;
  }
  if (name != "POSITION") return;
  auto percent = static_cast<DWORD>(GetTrackbarPos("POSITION"));
  DWORD length = BASS_MusicGetLength(m_music);
  DWORD target = length == 0 ? 0 : ((length - 1) * percent) / 100;
  CString text;
  text.Format("-> %03d", static_cast<int>(target));
  ShowInfo(text);
  if (code == TB_ENDTRACK) {
    SeekToOrder(target);
    m_positionDragging = false;
  } else {
    m_positionDragging = true;
  }
}

void PlayerDialog::SeekToOrder(DWORD order) {
  if (m_music != 0 && OrderOf(BASS_ChannelGetPosition(m_music)) != order) {
    BASS_MusicPlayEx(m_music, order, kModuleFlags, TRUE);
  }
}

void PlayerDialog::ResetPlayback() {
  m_track = 0;
  m_state = Stopped;
  m_music = 0;
  m_moduleStarted = false;
  SetTrackbarPos("POSITION", 0);
  ApplyVolume(m_volume);
}

void PlayerDialog::LoadTrack(int i) {
  if (i < 0 || i > kLastTrack) return;
  BASS_Stop();
  if (m_music != 0) BASS_MusicFree(m_music);
  m_moduleStarted = false;
  HINSTANCE module = AfxGetResourceHandle();
  const void* data = nullptr;
  DWORD size = 0;
  if (HRSRC resource = ::FindResource(module, MAKEINTRESOURCE(IDR_MUSIC_FIRST + i), "MUSIC")) {
    data = ::LockResource(::LoadResource(module, resource));
    size = ::SizeofResource(module, resource);
  }
  m_music = BASS_MusicLoad(TRUE, data, 0, size, kModuleFlags);
  if (m_state != Stopped) {
    BASS_Start();
    if (m_state != Paused) {
      m_moduleStarted = BASS_MusicPlay(m_music) != FALSE;
      m_state = Playing;
      FollowPosition();
    }
  }
  BASS_ChannelSetSync(m_music, kEndSync, 0, &PlayerDialog::OnTrackEnd, 0);
  UpdateTrackInfo(i);
}

void PlayerDialog::UpdateTrackInfo(int i) {
  CString author;
  author.LoadString(IDS_AUTHOR_FIRST + i);
  // Crossed on purpose: SNG_TITLE (the upper label) gets the author and SNG_AUTHOR the title, as skins lay them out.
  SetText("SNG_TITLE", author);
  CString title;
  title.LoadString(IDS_TITLE_FIRST + i);
  SetText("SNG_AUTHOR", title);
  PublishState(true);
  if (m_music == 0) return;
  DWORD length = BASS_MusicGetLength(m_music);
  DWORD position = BASS_ChannelGetPosition(m_music);
  DWORD order = OrderOf(position);
  DWORD row = RowOf(position);
  if (!m_positionDragging) SetTrackbarPos("POSITION", PercentOf(order, length));
  CString text;
  switch (m_state) {
    case Playing:
      text.Format("%03d / %03d", static_cast<int>(order), static_cast<int>(row));
      break;
    case Paused:
      text.Format("%03d : %03d", static_cast<int>(order), static_cast<int>(row));
      break;
    case Stopped:
      text = "----";
      break;
    default:
      return;
  }
  ShowInfo(text);
}

void PlayerDialog::OnTimer(UINT_PTR id) {
  if (id == kVolumeTimer) {
    EndVolumeDisplay();
    return;
  }
  if (id != kPositionTimer) {
    SkinDialog::OnTimer(id);
    return;
  }
  // Stopped or paused there is nothing to follow: the timer goes, so that an idle player sleeps
  // instead of waking fifty times a second, and PLAY or a track change brings it back.
  if (m_state != Playing || m_music == 0) {
    KillTimer(kPositionTimer);
    m_followingPosition = false;
    return;
  }
  if (m_positionDragging) return;
  DWORD length = BASS_MusicGetLength(m_music);
  DWORD position = BASS_ChannelGetPosition(m_music);
  SetTrackbarPos("POSITION", PercentOf(OrderOf(position), length));
  CString text;
  text.Format("%03d : %03d", static_cast<int>(OrderOf(position)), static_cast<int>(RowOf(position)));
  // While the level shows, the line is left alone.
  ShowInfo(text);
  PublishState(false);
}

void PlayerDialog::FollowPosition() {
  if (m_followingPosition) return;
  SetTimer(kPositionTimer, 20);
  m_followingPosition = true;
}

void PlayerDialog::OnTrackEnd(HSYNC, DWORD channel, DWORD, DWORD) {
  if (PlayerDialog* player = thePlayer.load()) ::PostMessage(player->m_hWnd, kTrackEndMessage, channel, 0);
}

LRESULT PlayerDialog::OnTrackEndMessage(WPARAM channel, LPARAM) {
  // A module replaced while its end was on the way has nothing left to advance from.
  if (m_music == 0 || channel != m_music) return 0;
  if (m_track == kLastTrack) {
    m_track = 0;
    LoadTrack(0);
  } else {
    OnButtonClick("NEXT");
  }
  return 0;
}
