// The output level: the wheel, the keys and the desktop change it in steps of 5 % from 0 to 100 %
// (the audio library's linear gain), and the info line shows it for a second before it returns to
// what it was showing.
#include <algorithm>

#include "app/player_dialog.h"

namespace {

constexpr int kVolumeStep = 5;
constexpr UINT kVolumeShownMs = 1000;

}  // namespace

void PlayerDialog::ChangeVolume(int steps) {
  m_mutedFrom = 0;
  ApplyVolume(m_volume + steps * kVolumeStep);
  ShowVolume();
}

void PlayerDialog::ToggleMute() {
  if (m_mutedFrom > 0) {
    ApplyVolume(m_mutedFrom);
    m_mutedFrom = 0;
  } else if (m_volume > 0) {
    m_mutedFrom = m_volume;
    ApplyVolume(0);
  }
  ShowVolume();
}

void PlayerDialog::ApplyVolume(int level) {
  m_volume = std::clamp(level, 0, 100);
  SetTrackbarPos("VOLUME", m_volume);
  BASS_SetVolume(static_cast<DWORD>(m_volume));
  PublishState(false);
}

LRESULT PlayerDialog::OnMouseWheel(WPARAM wParam, LPARAM) {
  // A fine wheel turns by less than a notch at a time: the parts add up to steps.
  m_wheelTurned += GET_WHEEL_DELTA_WPARAM(wParam);
  const int steps = m_wheelTurned / WHEEL_DELTA;
  m_wheelTurned -= steps * WHEEL_DELTA;
  if (steps != 0) ChangeVolume(steps);
  return 0;
}

LRESULT PlayerDialog::OnVolumeMessage(WPARAM, LPARAM level) {
  m_mutedFrom = 0;
  ApplyVolume(static_cast<int>(std::clamp<LPARAM>(level, 0, 100)));
  ShowVolume();
  return 0;
}

void PlayerDialog::ShowInfo(const CString& text) {
  m_infoText = text;
  if (!m_volumeShown) SetText("BASS_INFO", text);
}

void PlayerDialog::ShowVolume() {
  CString text;
  text.Format("VOL %03d", m_volume);
  SetText("BASS_INFO", text);
  m_volumeShown = true;
  // Each change starts the second again.
  SetTimer(kVolumeTimer, kVolumeShownMs);
}

void PlayerDialog::EndVolumeDisplay() {
  KillTimer(kVolumeTimer);
  m_volumeShown = false;
  SetText("BASS_INFO", m_infoText);
}
