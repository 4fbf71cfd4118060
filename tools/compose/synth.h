// Instrument sounds made from oscillators, noise and filters. Pitched sounds are recorded at a pitch
// of rate / period so that their tails repeat exactly and can loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/compose/module.h"

namespace compose::synth {

constexpr double kRate = 16726.0;     // XM: note 49 plays this rate one octave up from 8363 Hz
constexpr double kModRate = 16574.0;  // MOD: C-3 on a PAL machine

// Deterministic noise: the same module bytes on every run and platform.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
    return state_;
  }
  float Noise() { return static_cast<float>(Next() % 65536) / 32768.0f - 1.0f; }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint32_t state_;
};

enum class Wave { kSaw, kSquare, kPulse, kTriangle, kSine, kOrgan, kSoftSaw, kHollow };

struct Tone {
  Wave wave = Wave::kSaw;
  double rate = kRate;
  int period = 64;  // 32, 64, 128 or 256 samples: C-5, C-4, C-3, C-2
  double seconds = 0.5;
  std::vector<double> detune_cents = {};  // extra voices; with any, the loop is a cross-fade
  double cutoff_start = 8000, cutoff_end = 8000, cutoff_time = 0.1;
  double resonance = 0.7;  // filter Q
  double drive = 1.0;      // soft saturation amount, 1 = clean
  double decay = 0;        // amplitude half-life in seconds, 0 = steady (loops)
  double level = 0.8;
  // Movement over a loop of `motion` seconds, which makes the loop that long: the cutoff swings by
  // `cutoff_motion` octaves either way, a pulse's width by `width_motion` (0..1) around a half.
  double motion = 0;
  double cutoff_motion = 0;
  double width_motion = 0;
};

Sample MakeTone(const Tone& tone);
Sample Kick(double rate, double start_hz, double end_hz, double seconds, double click);
Sample Snare(double rate, double body_hz, double seconds, double noise_mix, uint32_t seed);
Sample HiHat(double rate, double seconds, uint32_t seed);
Sample Clap(double rate, uint32_t seed);
Sample Tom(double rate, double hz, double seconds);
Sample Crash(double rate, double seconds, uint32_t seed);
Sample Shaker(double rate, uint32_t seed);
Sample Pluck(double rate, int period, double seconds, double brightness, uint32_t seed);
Sample Bell(double rate, int period, double ratio, double index, double seconds);
Sample NoiseSweep(double rate, double seconds, uint32_t seed);
// A brush: swept wires for the long stroke, a short pat for the tap.
Sample BrushSweep(double rate, double seconds, uint32_t seed);
Sample BrushTap(double rate, uint32_t seed);
// A handheld console's drums: a square that drops in pitch, and noise from a short shift register.
Sample ChipKick(double rate, double seconds);
Sample ChipNoise(double rate, double seconds, bool short_period, uint32_t seed);
// A drummer's bar played into one sample, to be sliced by sample offsets: `pattern` has one letter a
// row (k kick, s snare, h hat, g ghost snare, . nothing), `row_frames` apart, a multiple of the 256
// frames an offset counts in so that every slice starts on its hit.
Sample Break(double rate, const std::string& pattern, int row_frames, uint32_t seed);

}  // namespace compose::synth
