/*
 * Renders instrument sounds into Samples, one frame at a time, from wavetables, sines, shift
 * registers and filtered noise. Pitched generators set pitch_hz for the writers' tuning, and the
 * steady ones also choose a loop that joins up. Drums and noises pass through Unpitched or Noisy,
 * which set the peak level, fade the tail and leave the sample without a loop. Noise comes from an
 * Rng with a given seed, so the order and number of draws are part of the sound.
 */
#include "tools/compose/synth.h"

#include <algorithm>
#include <cmath>

namespace compose::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 2048;

// The topology-preserving state-variable filter: stable under fast cutoff changes.
class Filter {
 public:
  // Changes the coefficients but keeps the integrator state, so it may be called for each frame of
  // a sweep. The cutoff is capped at 0.45 of the rate because the tangent runs off to infinity at
  // half the rate. Until Set has run, Low and Band return silence.
  void Set(double cutoff, double q, double rate) {
    double g = std::tan(kPi * std::min(cutoff, rate * 0.45) / rate);
    double k = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
    k_ = k;
  }
  // Low, Band and High each advance the filter by one sample, so call just one of them per frame;
  // a second call would feed the same input in twice.
  double Low(double x) { return Step(x), low_; }
  double Band(double x) { return Step(x), band_; }
  double High(double x) { return Step(x), x - k_ * band_ - low_; }

 private:
  void Step(double x) {
    double v3 = x - ic2_;
    band_ = a1_ * ic1_ + a2_ * v3;
    low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * band_ - ic1_;
    ic2_ = 2 * low_ - ic2_;
  }
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0, band_ = 0, low_ = 0;
};

// Relative strength of harmonic h, counted from 1. The pulse has a quarter-cycle width, which
// cancels harmonics 4, 8 and so on; the triangle's signs alternate over the odd harmonics, 1,
// -1/9, 1/25.
double HarmonicAmplitude(Wave wave, int h) {
  bool odd = h % 2 == 1;
  switch (wave) {
    case Wave::kSaw:
      return 1.0 / h;
    case Wave::kSquare:
      return odd ? 1.0 / h : 0;
    case Wave::kPulse:
      return 2.0 * std::sin(kPi * h * 0.25) / h;
    case Wave::kTriangle:
      return odd ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0;
    case Wave::kSine:
      return h == 1 ? 1 : 0;
    case Wave::kOrgan:
      switch (h) {
        case 1:
          return 1;
        case 2:
          return 0.6;
        case 3:
          return 0.5;
        case 4:
          return 0.35;
        case 6:
          return 0.25;
        case 8:
          return 0.2;
        default:
          return 0;
      }
    case Wave::kSoftSaw:
      return std::pow(h, -1.6);
    case Wave::kHollow:
      return odd ? std::pow(h, -1.2) : 0.08 / h;
  }
  return 0;
}

// One cycle, band-limited to the harmonics that fit below half the recording rate.
std::vector<double> Wavetable(Wave wave, int max_harmonic) {
  std::vector<double> table(kTableSize);
  for (int h = 1; h <= max_harmonic; ++h) {
    double a = HarmonicAmplitude(wave, h);
    if (a == 0) continue;
    for (int i = 0; i < kTableSize; ++i) table[i] += a * std::sin(2 * kPi * h * i / kTableSize);
  }
  return table;
}

// Reads between table entries in a straight line. Phase is counted in cycles and must not be
// negative; whole cycles wrap, and the last entry blends into the first.
double Lookup(const std::vector<double>& table, double phase) {
  double pos = phase * kTableSize;
  int i = static_cast<int>(pos) % kTableSize;
  double frac = pos - std::floor(pos);
  return table[i] + (table[(i + 1) % kTableSize] - table[i]) * frac;
}

void Normalise(std::vector<float>& data, double level) {
  // The tiny starting peak keeps an all-zero buffer from dividing by zero.
  float peak = 1e-9f;
  for (float v : data) peak = std::max(peak, std::fabs(v));
  for (float& v : data) v = static_cast<float>(v / peak * level);
}

void FadeTail(std::vector<float>& data, int frames) {
  frames = std::min<int>(frames, static_cast<int>(data.size()));
  // Counts back from the end, so the very last frame becomes exactly 0. A fade of no frames skips
  // the loop and its division.
  for (int i = 0; i < frames; ++i) data[data.size() - 1 - i] *= static_cast<float>(i) / frames;
}

// Makes [start, end) loop seamlessly by blending its end into the material just before it.
void CrossFadeLoop(Sample& s, int start) {
  int end = static_cast<int>(s.data.size());
  int length = end - start;
  // Needs at least half a loop of material before start. With 1000 frames and start 400 the loop
  // is 600 long, and frames 700..999 fade into 100..399. The last frame thus nearly equals the one
  // before start, which is where playback jumps.
  int fade = length / 2;
  std::vector<float> original = s.data;
  for (int i = end - fade; i < end; ++i) {
    double w = static_cast<double>(i - (end - fade)) / fade;
    // Cosine and sine weights keep the power steady when the two stretches are unrelated;
    // straight-line weights would dip in the middle.
    s.data[i] = static_cast<float>(original[i] * std::cos(w * kPi / 2) + original[i - length] * std::sin(w * kPi / 2));
  }
  s.loop_start = start;
  s.loop_length = length;
}

// pitch_hz keeps its default, kUnpitched, so note 49 plays the data at its recorded rate. The 4 ms
// fade stops the one-shot ending in a click.
Sample Unpitched(double rate, std::vector<float> data, double level) {
  Sample s;
  s.rate_hz = rate;
  Normalise(data, level);
  FadeTail(data, static_cast<int>(rate * 0.004));
  s.data = std::move(data);
  return s;
}

// Noise needs no more than 8 bits, and takes half the room.
Sample Noisy(double rate, std::vector<float> data, double level) {
  Sample s = Unpitched(rate, std::move(data), level);
  s.eight_bit = true;
  return s;
}

}  // namespace

Sample MakeTone(const Tone& t) {
  // The loop is rounded to whole periods so that the wave and the movement meet at the same frame.
  // At 8363 Hz, period 128 and motion 0.98 this gives 64 periods, 8192 frames.
  int loop = t.motion > 0 ? std::max(1, static_cast<int>(std::lround(t.motion * t.rate / t.period))) * t.period : 0;
  // The extra half loop is the lead-in that CrossFadeLoop blends from.
  int frames = std::max(static_cast<int>(t.seconds * t.rate), loop * 3 / 2);
  bool pwm = t.wave == Wave::kPulse && t.width_motion > 0;
  // With period 64 the table stops at harmonic 31, since harmonic 32 would sit exactly at half the
  // rate.
  std::vector<double> table = Wavetable(pwm ? Wave::kSaw : t.wave, t.period / 2 - 1);
  // The first voice is the undetuned one; detune_cents adds to it.
  std::vector<double> voices = {0};
  voices.insert(voices.end(), t.detune_cents.begin(), t.detune_cents.end());
  std::vector<double> phases(voices.size());
  // Spread starting phases keep the voices from all beginning at the same point of the wave.
  for (size_t v = 0; v < voices.size(); ++v) phases[v] = static_cast<double>(v) * 0.37;
  Filter filter;
  std::vector<float> data(frames);
  for (int n = 0; n < frames; ++n) {
    double time = n / t.rate;
    // One cycle of movement per loop, so that the loop's ends meet.
    double lfo = loop ? std::sin(2 * kPi * n / loop) : 0;
    // At full width_motion the width runs from 0.05 to 0.95, so the pulse never closes to nothing.
    double width = 0.5 + 0.45 * t.width_motion * lfo;
    double x = 0;
    for (size_t v = 0; v < voices.size(); ++v) {
      // Subtracting a saw shifted by width from itself leaves a pulse of that width, still
      // band-limited.
      x += pwm ? Lookup(table, phases[v]) - Lookup(table, std::fmod(phases[v] + width, 1.0)) : Lookup(table, phases[v]);
      phases[v] += std::pow(2.0, voices[v] / 1200.0) / t.period;
      phases[v] -= std::floor(phases[v]);
    }
    // Normalise would even out the loudness later, but the drive stage responds to the level here,
    // so extra voices must not push it much harder.
    x /= std::sqrt(static_cast<double>(voices.size()));
    // Moves the cutoff by equal ratios in equal times, then holds it: from 2500 to 800 Hz it
    // passes about 1414 Hz halfway. cutoff_time and cutoff_start must be above zero, as both are
    // divisors.
    double sweep = std::min(time / t.cutoff_time, 1.0);
    double cutoff =
        t.cutoff_start * std::pow(t.cutoff_end / t.cutoff_start, sweep) * std::pow(2.0, t.cutoff_motion * lfo);
    filter.Set(cutoff, t.resonance, t.rate);
    double y = filter.Low(x);
    // Dividing by tanh(drive) keeps an input of 1 at 1, so more drive bends the curve without
    // raising that point.
    if (t.drive > 1) y = std::tanh(y * t.drive) / std::tanh(t.drive);
    if (t.decay > 0) y *= std::pow(0.5, time / t.decay);
    data[n] = static_cast<float>(y);
  }
  Sample s;
  s.rate_hz = t.rate;
  s.pitch_hz = t.rate / t.period;
  s.data = std::move(data);
  Normalise(s.data, t.level);
  // A decaying tone stays a one-shot, even when motion is set. Otherwise the loop is one full
  // movement, or the last three fifths for detuned voices, whose beating has no short repeat.
  if (t.decay > 0) {
    FadeTail(s.data, static_cast<int>(t.rate * 0.01));
  } else if (loop) {
    CrossFadeLoop(s, frames - loop);
  } else if (voices.size() > 1) {
    CrossFadeLoop(s, frames * 2 / 5);
  } else {
    // A single steady voice repeats exactly, so whole cycles need no blend: period 64 loops 4
    // cycles, period 256 loops one. The tone must be at least that long and the cutoff settled
    // before the loop starts.
    int cycles = std::max(1, 256 / t.period);
    s.loop_length = t.period * cycles;
    s.loop_start = frames - s.loop_length;
  }
  return s;
}

Sample Kick(double rate, double start_hz, double end_hz, double seconds, double click) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(7);
  double phase = 0;
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    double hz = end_hz + (start_hz - end_hz) * std::exp(-time / 0.025);
    // The phase is summed frame by frame because the pitch is moving; hz times time would give the
    // wrong frequency during the drop. From 200 to 52 Hz the pitch is near 106 Hz after 25 ms.
    phase += hz / rate;
    double body = std::sin(2 * kPi * phase) * std::exp(-time / (seconds * 0.35));
    double snap = time < 0.004 ? rng.Noise() * click * (1 - time / 0.004) : 0;
    data[n] = static_cast<float>(std::tanh(1.6 * (body + snap)));
  }
  return Unpitched(rate, std::move(data), 0.95);
}

Sample Snare(double rate, double body_hz, double seconds, double noise_mix, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter high;
  high.Set(1800, 0.7, rate);
  double phase = 0;
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    // The body starts at one and a half times body_hz and settles with a 10 ms time constant;
    // noise_mix then weighs it against the high-passed noise, 0 being all body.
    phase += body_hz * (1 + 0.5 * std::exp(-time / 0.01)) / rate;
    double body = std::sin(2 * kPi * phase) * std::exp(-time / 0.045);
    double noise = high.High(rng.Noise()) * std::exp(-time / (seconds * 0.3));
    data[n] = static_cast<float>(body * (1 - noise_mix) + noise * noise_mix * 1.6);
  }
  return Unpitched(rate, std::move(data), 0.9);
}

Sample HiHat(double rate, double seconds, uint32_t seed) {
  static constexpr double kMetal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter high;
  high.Set(6000, 0.8, rate);
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    double metal = 0;
    // Six square waves at unrelated pitches give a clang without a clear note; the high-pass then
    // keeps mainly their upper partials and the noise.
    for (double hz : kMetal) metal += std::fmod(time * hz * 4.1, 1.0) < 0.5 ? 1 : -1;
    double x = metal / 6 * 0.5 + rng.Noise() * 0.7;
    data[n] = static_cast<float>(high.High(x) * std::exp(-time / (seconds * 0.3)));
  }
  return Noisy(rate, std::move(data), 0.7);
}

Sample Clap(double rate, uint32_t seed) {
  int frames = static_cast<int>(0.25 * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter band;
  band.Set(1300, 1.5, rate);
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    double env = 0;
    // Three 11 ms bursts, each starting afresh at full level, imitate several hands; from 33 ms a
    // longer tail takes over at 0.8.
    for (int burst = 0; burst < 3; ++burst) {
      double t0 = burst * 0.011;
      if (time >= t0 && time < t0 + 0.011) env = std::max(env, std::exp(-(time - t0) / 0.004));
    }
    if (time >= 0.033) env = std::max(env, 0.8 * std::exp(-(time - 0.033) / 0.06));
    data[n] = static_cast<float>(band.Band(rng.Noise()) * env);
  }
  return Unpitched(rate, std::move(data), 0.85);
}

Sample Tom(double rate, double hz, double seconds) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  double phase = 0;
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    phase += hz * (1 + 0.6 * std::exp(-time / 0.04)) / rate;
    // The sine is saturated before the envelope is applied, so the tone colour stays the same as
    // the drum dies away.
    data[n] = static_cast<float>(std::tanh(1.3 * std::sin(2 * kPi * phase)) * std::exp(-time / (seconds * 0.3)));
  }
  return Unpitched(rate, std::move(data), 0.9);
}

Sample Crash(double rate, double seconds, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter high;
  high.Set(3500, 0.6, rate);
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    // Multiplying the sines yields their sum and difference, 1432 and 258 Hz, in place of the two
    // pitches themselves.
    double ring = std::sin(2 * kPi * 587 * time) * std::sin(2 * kPi * 845 * time) * 0.3;
    data[n] = static_cast<float>(high.High(rng.Noise() + ring) * std::exp(-time / (seconds * 0.28)));
  }
  return Noisy(rate, std::move(data), 0.6);
}

Sample Shaker(double rate, uint32_t seed) {
  int frames = static_cast<int>(0.09 * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter high;
  high.Set(5000, 0.7, rate);
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    // The 12 ms rise softens the attack, so it sounds like moving grains and not a hit.
    double env = std::min(time / 0.012, 1.0) * std::exp(-time / 0.03);
    data[n] = static_cast<float>(high.High(rng.Noise()) * env);
  }
  return Noisy(rate, std::move(data), 0.6);
}

Sample Pluck(double rate, int period, double seconds, double brightness, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  Rng rng(seed);
  Filter soften;
  soften.Set(rate * 0.45 * brightness, 0.6, rate);
  std::vector<double> line(period);
  for (double& v : line) v = soften.Low(rng.Noise());
  // The line is passed seconds * rate / period times, and this per-pass factor brings the level
  // down to a thousandth by the end, before the averaging takes its share.
  double feedback = std::pow(0.001, 1.0 / (seconds * rate / period));
  std::vector<float> data(frames);
  for (int n = 0; n < frames; ++n) {
    int i = n % period;
    double out = line[i];
    // Averaging neighbours dulls the highs a little on each pass, as on a real string. The last
    // entry reads the first one after its update, which is the next sample in time.
    line[i] = feedback * 0.5 * (line[i] + line[(i + 1) % period]);
    data[n] = static_cast<float>(out);
  }
  Sample s;
  s.rate_hz = rate;
  s.pitch_hz = rate / (period + 0.5);
  s.data = std::move(data);
  Normalise(s.data, 0.85);
  FadeTail(s.data, static_cast<int>(rate * 0.02));
  return s;
}

Sample Bell(double rate, int period, double ratio, double index, double seconds) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  double carrier = rate / period;
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    // The modulation depth falls to 15 percent of index over the first 70 percent of the sound and
    // then holds, so the loop must lie in the steady rest.
    double settle = std::min(time / (seconds * 0.7), 1.0);
    double depth = index * (1 - 0.85 * settle);
    double modulator = std::sin(2 * kPi * carrier * ratio * time);
    data[n] = static_cast<float>(std::sin(2 * kPi * carrier * time + depth * modulator));
  }
  Sample s;
  s.rate_hz = rate;
  s.pitch_hz = carrier;
  s.data = std::move(data);
  Normalise(s.data, 0.8);
  // A whole ratio repeats after one carrier period, a half one such as 3.5 after two, so ratio
  // should be a multiple of 0.5. Period 32 with 3.5 repeats every 64 frames and loops 256.
  int repeat = std::fmod(ratio, 1.0) == 0 ? period : period * 2;
  s.loop_length = repeat * std::max(1, 256 / repeat);
  s.loop_start = frames - s.loop_length;
  return s;
}

Sample NoiseSweep(double rate, double seconds, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter band;
  for (int n = 0; n < frames; ++n) {
    double progress = static_cast<double>(n) / frames;
    // Rises by equal ratios from 400 towards 6000 Hz, passing about 1549 Hz halfway, while the
    // level grows from 0.2 to 1.
    band.Set(400 * std::pow(15.0, progress), 2.0, rate);
    data[n] = static_cast<float>(band.Band(rng.Noise()) * (0.2 + 0.8 * progress));
  }
  return Noisy(rate, std::move(data), 0.6);
}

Sample BrushSweep(double rate, double seconds, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter band;
  for (int n = 0; n < frames; ++n) {
    double progress = static_cast<double>(n) / frames;
    band.Set(2500 + 2500 * progress, 0.8, rate);
    // Swells over the first 35 percent and is pulled down to zero by the end of the stroke.
    double env = std::min(progress / 0.35, 1.0) * std::pow(1 - progress, 1.5);
    data[n] = static_cast<float>(band.Band(rng.Noise()) * env);
  }
  return Noisy(rate, std::move(data), 0.55);
}

Sample BrushTap(double rate, uint32_t seed) {
  int frames = static_cast<int>(0.12 * rate);
  std::vector<float> data(frames);
  Rng rng(seed);
  Filter band;
  band.Set(3200, 0.9, rate);
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    data[n] = static_cast<float>(band.Band(rng.Noise()) * std::exp(-time / 0.025));
  }
  return Noisy(rate, std::move(data), 0.7);
}

Sample ChipKick(double rate, double seconds) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  double phase = 0;
  for (int n = 0; n < frames; ++n) {
    double time = n / rate;
    // The pitch starts at 300 Hz and drops towards 50.
    phase += (50 + 250 * std::exp(-time / 0.02)) / rate;
    double square = std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
    data[n] = static_cast<float>(square * std::exp(-time / (seconds * 0.4)));
  }
  return Unpitched(rate, std::move(data), 0.8);
}

Sample ChipNoise(double rate, double seconds, bool short_period, uint32_t seed) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<float> data(frames);
  // The lowest bit is forced on because a register of all zeros would stay there and give no
  // noise.
  uint32_t lfsr = (seed & 0x7FFF) | 1;
  double level = 1;
  for (int n = 0; n < frames; ++n) {
    // A new bit every fourth frame, the register's tap moved for the metallic short mode.
    if (n % 4 == 0) {
      uint32_t bit = (lfsr ^ (lfsr >> 1)) & 1;
      lfsr = (lfsr >> 1) | (bit << 14);
      // Feeding the new bit into bit 6 as well makes the low seven bits a loop of their own, which
      // repeats after 127 steps, or 508 frames, and is heard as a buzz.
      if (short_period) lfsr = (lfsr & ~0x40u) | (bit << 6);
      level = (lfsr & 1) ? 1 : -1;
    }
    data[n] = static_cast<float>(level * std::exp(-n / rate / (seconds * 0.3)));
  }
  return Noisy(rate, std::move(data), 0.6);
}

Sample Break(double rate, const std::string& pattern, int row_frames, uint32_t seed) {
  // One spare row at the end gives the last hit room to ring.
  std::vector<float> data(static_cast<size_t>(row_frames) * pattern.size() + row_frames);
  const Sample kick = Kick(rate, 180, 50, 0.25, 0.8), snare = Snare(rate, 190, 0.2, 0.7, seed),
               hat = HiHat(rate, 0.04, seed + 1);
  for (size_t row = 0; row < pattern.size(); ++row) {
    const Sample* hit = nullptr;
    double level = 1;
    switch (pattern[row]) {
      case 'k':
        hit = &kick;
        break;
      case 's':
        hit = &snare;
        break;
      case 'g':
        hit = &snare, level = 0.35;
        break;
      case 'h':
        hit = &hat, level = 0.5;
        break;
      default:
        break;
    }
    // Hits are added, not overwritten, so a long kick rings on under the next rows. Whatever runs
    // past the buffer is cut, and Noisy brings the summed peaks back to level.
    for (size_t i = 0; hit && i < hit->data.size() && row * row_frames + i < data.size(); ++i)
      data[row * row_frames + i] += static_cast<float>(hit->data[i] * level);
  }
  return Noisy(rate, std::move(data), 0.9);
}

}  // namespace compose::synth
