// The in-memory form of a tracker module, shared by the XM and MOD writers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace compose {

constexpr uint8_t kNoteOff = 97;  // XM key-off; C-4 is note 49

// One pattern cell; volume is a set-volume 0..64 or -1 for none.
struct Cell {
  uint8_t note = 0;
  uint8_t instrument = 0;
  int volume = -1;
  uint8_t effect = 0;
  uint8_t param = 0;
  bool HasEffect() const { return effect != 0 || param != 0; }
};

class Pattern {
 public:
  Pattern(int rows, int channels) : rows_(rows), channels_(channels), cells_(rows * channels) {}
  int rows() const { return rows_; }
  int channels() const { return channels_; }
  Cell& at(int row, int channel) { return cells_[row * channels_ + channel]; }
  const Cell& at(int row, int channel) const { return cells_[row * channels_ + channel]; }

 private:
  int rows_;
  int channels_;
  std::vector<Cell> cells_;
};

// Sample data in -1..1 recorded at rate_hz. pitch_hz is the pitch heard at that rate; the writers tune
// the sample so that note 49 sounds at C-4 (261.63 Hz). Unpitched sounds use kUnpitched: note 49 plays
// them at their recorded rate.
struct Sample {
  static constexpr double kUnpitched = 261.6255653;
  std::vector<float> data;
  double rate_hz = 16726.0;
  double pitch_hz = kUnpitched;
  int loop_start = 0;
  int loop_length = 0;  // forward loop when positive
  int volume = 64;
  int panning = 128;
  bool eight_bit = false;  // halves the size of noisy sounds that do not need 16 bits
};

struct Envelope {
  std::vector<std::pair<int, int>> points;  // tick, level 0..64
  int sustain = -1;                         // point index, or -1
};

// The instrument's own vibrato, which deepens over `sweep` ticks after each note starts.
struct AutoVibrato {
  int type = 0;  // 0 sine, 1 square, 2 ramp down, 3 ramp up
  int sweep = 0;
  int depth = 0;  // 0..15
  int rate = 0;   // 0..63
};

struct Instrument {
  std::string name;
  Sample sample;                              // plays every note below the first of `upper`
  std::vector<std::pair<int, Sample>> upper;  // (lowest note, sample) in rising order: XM only
  Envelope volume_envelope;
  Envelope panning_envelope;  // levels 0..64, 32 the centre: XM only
  AutoVibrato vibrato;        // XM only
  int fadeout = 0;
};

struct Song {
  std::string name;
  int channels = 4;
  int speed = 6;
  int tempo = 125;
  std::vector<int> orders;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

}  // namespace compose
