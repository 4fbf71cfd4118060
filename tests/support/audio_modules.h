// Small modules written byte by byte, for the audio tests, the benchmark and the output probe:
// an XM (version 0x0104, one instrument with one looped square-wave sample) and a 4-channel
// "M.K." MOD with 31 sample headers and a 128-entry order table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio_test {

struct Cell {
  std::uint8_t note = 0;  // XM: 1 (C-0) to 96, 97 key off. MOD: a period, scaled down by 4.
  std::uint8_t instrument = 0;
  std::uint8_t volume = 0;
  std::uint8_t effect = 0;
  std::uint8_t param = 0;
};

// pattern[row][channel]
using Pattern = std::vector<std::vector<Cell>>;

struct Song {
  int channels = 2;
  int speed = 2;  // ticks per row
  int bpm = 125;  // 125 BPM gives 882 frames per tick at 44100 Hz
  std::vector<std::uint8_t> orders;
  std::vector<Pattern> patterns;
};

class ByteWriter {
 public:
  void U8(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void U16(unsigned value) {
    U8(value & 0xFF);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }
  void U16BigEndian(unsigned value) {
    U8(value >> 8);
    U8(value & 0xFF);
  }
  void Text(const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  std::size_t size() const { return bytes_.size(); }
  void PatchU16(std::size_t at, unsigned value) {
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

constexpr int kSquareLength = 32;
constexpr int kSquareAmplitude = 48;

inline std::vector<std::uint8_t> WriteXm(const Song& song) {
  ByteWriter out;
  out.Text("Extended Module: ", 17);
  out.Text("audio test", 20);
  out.U8(0x1A);
  out.Text("test fixture", 20);
  out.U16(0x0104);
  out.U32(276);  // header size, counted from this field: 20 bytes of fields and the order table
  out.U16(static_cast<unsigned>(song.orders.size()));
  out.U16(0);  // restart position
  out.U16(static_cast<unsigned>(song.channels));
  out.U16(static_cast<unsigned>(song.patterns.size()));
  out.U16(1);  // instruments
  out.U16(1);  // linear frequency table
  out.U16(static_cast<unsigned>(song.speed));
  out.U16(static_cast<unsigned>(song.bpm));
  for (int i = 0; i < 256; ++i) out.U8(i < static_cast<int>(song.orders.size()) ? song.orders[i] : 0);

  for (const Pattern& pattern : song.patterns) {
    out.U32(9);  // pattern header length
    out.U8(0);   // packing type
    out.U16(static_cast<unsigned>(pattern.size()));
    const std::size_t size_at = out.size();
    out.U16(0);
    const std::size_t data_start = out.size();
    for (const auto& row : pattern) {
      for (int channel = 0; channel < song.channels; ++channel) {
        const Cell cell = channel < static_cast<int>(row.size()) ? row[channel] : Cell{};
        const std::uint8_t fields[] = {cell.note, cell.instrument, cell.volume, cell.effect, cell.param};
        unsigned mask = 0;
        for (int f = 0; f < 5; ++f) mask |= fields[f] != 0 ? 1u << f : 0u;
        out.U8(0x80 | mask);
        for (int f = 0; f < 5; ++f) {
          if (fields[f] != 0) out.U8(fields[f]);
        }
      }
    }
    out.PatchU16(size_at, static_cast<unsigned>(out.size() - data_start));
  }

  out.U32(263);  // instrument header size with one sample
  out.Text("square", 22);
  out.U8(0);           // type
  out.U16(1);          // samples
  out.U32(40);         // sample header size
  out.Zeros(96);       // every note plays sample 0
  out.Zeros(48 + 48);  // envelope points
  out.Zeros(2);        // envelope point counts
  out.Zeros(6);        // sustain and loop points
  out.Zeros(2);        // envelope types: off
  out.Zeros(4);        // vibrato
  out.U16(0);          // fadeout
  out.Zeros(22);       // reserved

  out.U32(kSquareLength);
  out.U32(0);  // loop start
  out.U32(kSquareLength);
  out.U8(64);    // volume
  out.U8(0);     // finetune
  out.U8(1);     // forward loop, 8-bit
  out.U8(0x80);  // panning
  out.U8(0);     // relative note
  out.U8(0);     // reserved
  out.Text("square", 22);
  // 8-bit sample data is stored as differences from the previous sample.
  int previous = 0;
  for (int i = 0; i < kSquareLength; ++i) {
    const int value = i < kSquareLength / 2 ? kSquareAmplitude : -kSquareAmplitude;
    out.U8(static_cast<unsigned>((value - previous) & 0xFF));
    previous = value;
  }
  return out.Take();
}

inline std::vector<std::uint8_t> WriteMod(const Song& song) {
  ByteWriter out;
  out.Text("audio test mod", 20);
  out.Text("square", 22);
  out.U16BigEndian(kSquareLength / 2);  // length in words
  out.U8(0);                            // finetune
  out.U8(64);                           // volume
  out.U16BigEndian(0);                  // loop start
  out.U16BigEndian(kSquareLength / 2);  // loop length
  for (int i = 1; i < 31; ++i) {
    out.Zeros(22);
    out.U16BigEndian(0);
    out.U8(0);
    out.U8(0);
    out.U16BigEndian(0);
    out.U16BigEndian(1);  // no loop
  }
  out.U8(static_cast<unsigned>(song.orders.size()));
  out.U8(127);
  for (int i = 0; i < 128; ++i) out.U8(i < static_cast<int>(song.orders.size()) ? song.orders[i] : 0);
  out.Text("M.K.", 4);
  for (const Pattern& pattern : song.patterns) {
    for (int row = 0; row < 64; ++row) {
      for (int channel = 0; channel < 4; ++channel) {
        Cell cell;
        if (row < static_cast<int>(pattern.size()) && channel < static_cast<int>(pattern[row].size())) {
          cell = pattern[row][channel];
        }
        const unsigned period = cell.note * 4u;
        out.U8((cell.instrument & 0xF0) | ((period >> 8) & 0x0F));
        out.U8(period & 0xFF);
        out.U8(((cell.instrument & 0x0F) << 4) | (cell.effect & 0x0F));
        out.U8(cell.param);
      }
    }
  }
  for (int i = 0; i < kSquareLength; ++i) out.U8(i < kSquareLength / 2 ? kSquareAmplitude : 0x100 - kSquareAmplitude);
  return out.Take();
}

// Two orders of four rows at speed 2: each row lasts 1764 frames at 44100 Hz. Every row starts a
// note, so the module sounds from its first frame to its last.
inline Song ShortSong(int channels = 2) {
  Song song;
  song.channels = channels;
  song.orders = {0, 1};
  for (int p = 0; p < 2; ++p) {
    Pattern pattern(4, std::vector<Cell>(channels));
    for (int row = 0; row < 4; ++row) {
      for (int channel = 0; channel < channels; ++channel) {
        pattern[row][channel].note = static_cast<std::uint8_t>(49 + 2 * row + 7 * p + channel);
        pattern[row][channel].instrument = 1;
      }
    }
    song.patterns.push_back(pattern);
  }
  return song;
}

constexpr int kShortSongRowFrames = 1764;
constexpr int kShortSongRows = 8;

inline std::vector<std::uint8_t> ShortXm() { return WriteXm(ShortSong()); }

// The same shape as a MOD: speed 2 set on the first row, a pattern break after four rows.
inline std::vector<std::uint8_t> ShortMod() {
  Song song;
  song.orders = {0, 1};
  for (int p = 0; p < 2; ++p) {
    Pattern pattern(4, std::vector<Cell>(4));
    for (int row = 0; row < 4; ++row) {
      pattern[row][0].note = static_cast<std::uint8_t>((428 - 40 * row - 60 * p) / 4);
      pattern[row][0].instrument = 1;
    }
    pattern[0][1].effect = 0xF;
    pattern[0][1].param = 2;
    pattern[3][1].effect = 0xD;
    song.patterns.push_back(pattern);
  }
  return WriteMod(song);
}

}  // namespace audio_test
