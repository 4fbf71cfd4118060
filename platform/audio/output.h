// What the library needs of an output: a device that pulls frames from the mixer on a thread of
// its own until it is destroyed.
#pragma once

namespace platform::audio {

class Output {
 public:
  virtual ~Output() = default;

  // A pause can be held without a wake-up: the output stays open while paused, so that resuming
  // plays exactly what it held. Otherwise it is closed like a stopped one.
  virtual bool HoldsPauseForFree() const = 0;
  // The connection behind it is gone; the library opens a new output when sound is next needed.
  virtual bool Broken() const = 0;

  // True on an output's own thread, where closing the output would wait for the thread itself.
  static bool OnOutputThread();

 protected:
  // Called by an output on its thread before it renders.
  static void MarkOutputThread();
};

}  // namespace platform::audio
