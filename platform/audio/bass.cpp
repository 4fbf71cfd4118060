// The library's calls, checked and handed to the one mixer. Pausing and stopping never wait for the
// device: the mixer gives silence at once, and the device is closed later if the output stays
// silent. Whatever may make sound again opens it first.
#include "platform/audio/bass.h"

#include "platform/audio/library.h"

using platform::audio::TheMixer;

namespace {

constexpr int kDefaultDevice = -1;
constexpr DWORD kLowestRate = 8000;
constexpr DWORD kHighestRate = 192000;

}  // namespace

BOOL BASS_Init(int device, DWORD freq, DWORD, HWND) {
  if (device != kDefaultDevice || freq < kLowestRate || freq > kHighestRate) return FALSE;
  return platform::audio::OpenLibrary(static_cast<int>(freq)) ? TRUE : FALSE;
}

BOOL BASS_Free() { return platform::audio::CloseLibrary() ? TRUE : FALSE; }

BOOL BASS_Start() {
  if (!TheMixer().IsOpen()) return FALSE;
  const bool device = platform::audio::OutputNeeded();
  return TheMixer().Start() && device ? TRUE : FALSE;
}

BOOL BASS_Pause() {
  if (!TheMixer().Pause()) return FALSE;
  platform::audio::OutputMayFallSilent();
  return TRUE;
}

BOOL BASS_Stop() {
  if (!TheMixer().Stop()) return FALSE;
  platform::audio::OutputMayFallSilent();
  return TRUE;
}

BOOL BASS_SetVolume(DWORD volume) { return TheMixer().SetVolume(volume) ? TRUE : FALSE; }

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  if (!mem || file == nullptr || offset != 0 || length == 0) return 0;
  return TheMixer().Load(file, length, flags);
}

BOOL BASS_MusicFree(HMUSIC handle) { return TheMixer().Free(handle) ? TRUE : FALSE; }

BOOL BASS_MusicPlay(HMUSIC handle) {
  if (!TheMixer().IsOpen()) return FALSE;
  platform::audio::OutputNeeded();
  return TheMixer().Play(handle) ? TRUE : FALSE;
}

BOOL BASS_MusicPlayEx(HMUSIC handle, DWORD position, int flags, BOOL reset) {
  if (!TheMixer().IsOpen()) return FALSE;
  platform::audio::OutputNeeded();
  return TheMixer().PlayAt(handle, position, flags, reset != FALSE) ? TRUE : FALSE;
}

DWORD BASS_MusicGetLength(HMUSIC handle) { return TheMixer().Length(handle); }

DWORD BASS_ChannelGetPosition(DWORD handle) { return TheMixer().Position(handle); }

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, DWORD, SYNCPROC proc, DWORD user) {
  return TheMixer().SetSync(handle, type, proc, user);
}
