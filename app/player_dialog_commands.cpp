// The player's commands from outside its buttons: the keyboard, media keys and the desktop's media
// controls, each run as its button runs it; and what the media controls are told of the player.
#include <cmath>
#include <cstring>

#include "app/player_dialog.h"
#include "app/resources/resource.h"

namespace {

constexpr double kMicroseconds = 1e6;
// WM_KEYDOWN's lParam: the key was down already, so this press is the keyboard's repeat.
constexpr LPARAM kKeyWasDown = 1 << 30;

// The button a command presses; null for a command the player has none for.
const char* ButtonOf(short command, PlaybackState state) {
  switch (command) {
    case APPCOMMAND_MEDIA_PLAY_PAUSE:
      return state == Playing ? "PAUSE" : "PLAY";
    case APPCOMMAND_MEDIA_PLAY:
      return "PLAY";
    case APPCOMMAND_MEDIA_PAUSE:
      return "PAUSE";
    case APPCOMMAND_MEDIA_STOP:
      return "STOP";
    case APPCOMMAND_MEDIA_NEXTTRACK:
      return "NEXT";
    case APPCOMMAND_MEDIA_PREVIOUSTRACK:
      return "PREV";
    case APPCOMMAND_CLOSE:
      return "QUIT";
    default:
      return nullptr;
  }
}

// The steps a key changes the level by; 0 for any other key.
int VolumeStepsOfKey(WPARAM key) {
  switch (key) {
    case VK_OEM_PLUS:
    case VK_ADD:
      return 1;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
      return -1;
    default:
      return 0;
  }
}

short CommandOfKey(WPARAM key) {
  switch (key) {
    case VK_SPACE:
      return APPCOMMAND_MEDIA_PLAY_PAUSE;
    case VK_LEFT:
      return APPCOMMAND_MEDIA_PREVIOUSTRACK;
    case VK_RIGHT:
      return APPCOMMAND_MEDIA_NEXTTRACK;
    default:
      return 0;
  }
}

LONGLONG MicrosecondsOf(HMUSIC music, QWORD bytes) {
  return std::llround(BASS_ChannelBytes2Seconds(music, bytes) * kMicroseconds);
}

void CopyText(CHAR* dest, std::size_t size, const CString& text) {
  std::strncpy(dest, text, size - 1);
  dest[size - 1] = '\0';
}

}  // namespace

BOOL PlayerDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    if (msg->wParam == 'D' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
      ToggleDoubleSize();
      return TRUE;
    }
    // A held key runs its command once, as a held button clicks once; a held + or - goes on.
    const bool repeat = (msg->lParam & kKeyWasDown) != 0;
    if (short command = CommandOfKey(msg->wParam)) {
      if (const char* button = ButtonOf(command, m_state); button != nullptr && !repeat) OnButtonClick(button);
      return TRUE;
    }
    if (int steps = VolumeStepsOfKey(msg->wParam)) {
      ChangeVolume(steps);
      return TRUE;
    }
    if (msg->wParam == 'M') {
      if (!repeat) ToggleMute();
      return TRUE;
    }
  }
  return SkinDialog::PreTranslateMessage(msg);
}

LRESULT PlayerDialog::OnAppCommand(WPARAM, LPARAM lParam) {
  const char* button = ButtonOf(GET_APPCOMMAND_LPARAM(lParam), m_state);
  if (button == nullptr) return Default();
  OnButtonClick(button);
  return TRUE;
}

LRESULT PlayerDialog::OnSeekMessage(WPARAM, LPARAM microseconds) {
  if (m_music == 0) return 0;
  const QWORD wanted = BASS_ChannelSeconds2Bytes(m_music, static_cast<double>(microseconds) / kMicroseconds);
  // The order holding that time: the last one starting at or before it.
  const DWORD orders = BASS_MusicGetLength(m_music);
  DWORD order = 0;
  while (order + 1 < orders && BASS_MusicGetOrderPosition(m_music, order + 1) <= wanted) ++order;
  const DWORD before = BASS_ChannelGetPosition(m_music) & 0xFFFF;
  SeekToOrder(order);
  if (order == before) return 0;
  UpdateTrackInfo(m_track);
  // Stopped, the next PLAY starts from the beginning all the same: the position stays 0.
  if (m_state == Stopped) return 0;
  const LONGLONG now = MicrosecondsOf(m_music, BASS_MusicGetOrderPosition(m_music, order));
  m_published.positionMicroseconds = now;
  SetMediaPlayerState(m_mediaControls, &m_published);
  NotifyMediaPlayerSeeked(m_mediaControls, now);
  return 0;
}

void PlayerDialog::PublishState(bool track) {
  if (m_mediaControls == nullptr) return;
  MEDIA_PLAYER_STATE& state = m_published;
  state.volume = static_cast<DWORD>(m_volume);
  if (track) {
    state.status = m_state == Playing  ? MEDIA_PLAYBACK_PLAYING
                   : m_state == Paused ? MEDIA_PLAYBACK_PAUSED
                                       : MEDIA_PLAYBACK_STOPPED;
    state.trackNumber = static_cast<DWORD>(m_track + 1);
    CString text;
    text.LoadString(IDS_TITLE_FIRST + m_track);
    CopyText(state.title, sizeof state.title, text);
    text.LoadString(IDS_AUTHOR_FIRST + m_track);
    CopyText(state.artist, sizeof state.artist, text);
    state.lengthMicroseconds = MicrosecondsOf(m_music, BASS_ChannelGetLength(m_music, BASS_POS_BYTE));
    state.canGoNext = m_track < kTrackCount - 1;
    state.canGoPrevious = m_track > 0;
  }
  // Stopped, the next PLAY starts the track from its beginning.
  state.positionMicroseconds =
      m_state == Stopped ? 0 : MicrosecondsOf(m_music, BASS_ChannelGetPosition(m_music, BASS_POS_BYTE));
  SetMediaPlayerState(m_mediaControls, &state);
}
