// The one instance of the library: its mixer and the output that pulls from it.
#pragma once

#include "platform/audio/mixer.h"

namespace platform::audio {

// Lives for the whole process, so that an output thread still running at exit finds it.
Mixer& TheMixer();

// Opens the mixer and, unless on-demand output was chosen, the default device. False when the
// library is open already or no device can be opened.
bool OpenLibrary(int rate);
// Closes the device first, so that the output thread is gone before the modules are freed.
// Both refuse on the output thread (from an end notification), which closing would wait for.
bool CloseLibrary();

// The output may be about to make sound (a start, a module played): reopens the device if it was
// closed while silent. False when it cannot be opened.
bool OutputNeeded();

// The output may have fallen silent (a pause, a stop): the closer takes a look soon.
void OutputMayFallSilent();

}  // namespace platform::audio
