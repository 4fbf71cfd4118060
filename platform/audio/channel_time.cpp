// The library's time calls: lengths and positions of a module in bytes of output, and their seconds.
#include <algorithm>
#include <cmath>

#include "platform/audio/bass.h"
#include "platform/audio/library.h"

using platform::audio::TheMixer;

namespace {

constexpr QWORD kBytesPerFrame = 2 * sizeof(float);
// Far beyond any song, and far within what the conversion can hold.
constexpr double kLongestSeconds = 1e9;

// A handle the library knows: its length is never 0, since a module without orders does not load.
bool Known(DWORD handle) { return TheMixer().Length(handle) != 0; }

}  // namespace

QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode) {
  if (mode == BASS_POS_MUSIC_ORDER) return TheMixer().Length(handle);
  return mode == BASS_POS_BYTE ? TheMixer().LengthFrames(handle) * kBytesPerFrame : 0;
}

QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode) {
  if (mode == BASS_POS_MUSIC_ORDER) return TheMixer().Position(handle);
  return mode == BASS_POS_BYTE ? TheMixer().HeardSongFrame(handle) * kBytesPerFrame : 0;
}

QWORD BASS_MusicGetOrderPosition(HMUSIC handle, DWORD order) {
  return TheMixer().OrderStartFrame(handle, order) * kBytesPerFrame;
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD position) {
  const int rate = TheMixer().Rate();
  if (rate == 0 || !Known(handle)) return 0;
  return static_cast<double>(position / kBytesPerFrame) / rate;
}

QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double seconds) {
  const int rate = TheMixer().Rate();
  if (rate == 0 || !Known(handle) || !(seconds > 0)) return 0;
  return static_cast<QWORD>(std::llround(std::min(seconds, kLongestSeconds) * rate)) * kBytesPerFrame;
}
