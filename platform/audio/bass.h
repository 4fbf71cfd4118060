// The audio library: module playback over libopenmpt, output to a PulseAudio server when one
// answers (and SDL_AUDIODRIVER does not choose an SDL driver), else through SDL2 audio.
// Handles are 32-bit values and 0 is never a valid one. Every call that gets a bad handle, a null
// pointer or an unusable argument returns its failure value (FALSE or 0) and changes nothing.
#pragma once

#include "platform/win/types.h"

using HMUSIC = DWORD;
using HSYNC = DWORD;
using QWORD = ULONGLONG;

// Called with the sync's handle, the module's handle, 0, and the value given at registration.
// It runs on the thread that renders the output, after the library has let go of its own lock,
// so it may post messages or call back into the library; it must not wait for a thread that is
// freeing the same module, since that thread waits for the procedure to return.
using SYNCPROC = void (*)(HSYNC sync, DWORD channel, DWORD data, DWORD user);

// Module flags: volume ramping, and FastTracker 2 rules for MOD files.
constexpr DWORD BASS_MUSIC_RAMP = 1;
constexpr DWORD BASS_MUSIC_FT2MOD = 16;

// Sync types: the module has been heard to its end; ONETIME removes the sync once it has fired.
constexpr DWORD BASS_SYNC_END = 2;
constexpr DWORD BASS_SYNC_ONETIME = 0x80000000;

// Opens the default output device (device -1) at the given rate, float stereo, and starts it: on
// PulseAudio about 370 ms ahead of the ear (a pause, a stop or a jump is heard at once all the
// same), through SDL two buffers of 1024 frames (about 46 ms at 44100 Hz). FALSE when no device
// can be opened or the library is already open. The window is not used.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window);

// Stops and closes the output and frees every module and sync. Safe to call twice or before
// BASS_Init; the library can be opened again afterwards. FALSE only from an end notification
// running on the output thread, which cannot close the device it runs on.
BOOL BASS_Free();

// Starts or resumes the output. Modules stopped by BASS_Stop stay stopped.
BOOL BASS_Start();
// Freezes the output where it is; BASS_Start resumes exactly there.
BOOL BASS_Pause();
// Stops the output and every module playing on it.
BOOL BASS_Stop();

// Output volume 0 (silent) to 100 (unity gain).
BOOL BASS_SetVolume(DWORD volume);

// Loads a module (any format libopenmpt reads) from `length` bytes at `file`; only loading from
// memory is offered, so `mem` must be TRUE, and `offset` must be 0. The data is not kept.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
BOOL BASS_MusicFree(HMUSIC handle);

// Plays the module from where it is; a module that has played to its end starts again. This and
// BASS_MusicPlayEx also work while the output is paused or stopped: the module sounds once the
// output runs.
BOOL BASS_MusicPlay(HMUSIC handle);
// Plays from `position` (order in the low 16 bits, row in the high 16). `flags` replaces the
// module's flags unless it is -1. `reset` starts the target afresh instead of as if the song had
// played up to it.
BOOL BASS_MusicPlayEx(HMUSIC handle, DWORD position, int flags, BOOL reset);

// The number of orders.
DWORD BASS_MusicGetLength(HMUSIC handle);
// The position being heard now: order in the low 16 bits, row in the high 16 bits.
DWORD BASS_ChannelGetPosition(DWORD handle);

// Position modes: bytes of output (8 a frame, float stereo at the output rate, counted from the
// song's start as if played from there), or order and row as BASS_ChannelGetPosition(handle) gives.
constexpr DWORD BASS_POS_BYTE = 0;
constexpr DWORD BASS_POS_MUSIC_ORDER = 1;

// The song's length played from its start: bytes, or the number of orders.
QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode);
// The position being heard now, in either mode. A paused or stopped module holds its place.
QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode);
// Where order `order` starts, in bytes; the song's length for an order past the last.
QWORD BASS_MusicGetOrderPosition(HMUSIC handle, DWORD order);
// Converts between bytes and seconds at the output rate; 0 for a bad handle.
double BASS_ChannelBytes2Seconds(DWORD handle, QWORD position);
QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double seconds);

// Registers `proc` for BASS_SYNC_END (optionally with BASS_SYNC_ONETIME); `param` is unused.
// Freeing the module removes its syncs.
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, DWORD param, SYNCPROC proc, DWORD user);
