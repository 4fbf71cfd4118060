/*
 * Turns a Song into the bytes of an XM file, written front to back into one ByteSink. WriteXm
 * checks the song's limits, writes the header and order table, then the patterns and last the
 * instruments, the order in which an XM reader expects them. Each pattern is packed into its own
 * buffer first, because its size stands in front of its data. An instrument is followed by its
 * sample headers and then by its sample data. Sizes in the headers are fixed numbers, so a field
 * added or dropped in a writer must be matched there.
 */
#include <cmath>
#include <stdexcept>

#include "tools/compose/byte_sink.h"
#include "tools/compose/writer.h"

namespace compose {
namespace {

// The sum of what WriteInstrument writes before the sample headers: 33 bytes up to the note map,
// 96 for the map, 96 for two envelopes, 14 single bytes, 2 for the fadeout and 22 zeros.
constexpr int kInstrumentHeaderSize = 263;
constexpr int kSampleHeaderSize = 40;

// Writes a flag byte per cell and then just the fields whose bits are set, so an empty cell costs
// one byte, 0x80. Note 49 with instrument 1 at volume 64 becomes 87 31 01 50 in hex.
std::vector<uint8_t> PackPattern(const Pattern& pattern) {
  ByteSink out;
  for (int row = 0; row < pattern.rows(); ++row) {
    for (int ch = 0; ch < pattern.channels(); ++ch) {
      const Cell& c = pattern.at(row, ch);
      int flags = 0x80;
      if (c.note) flags |= 1;
      if (c.instrument) flags |= 2;
      // Volume 0 is a real volume, so absence is a negative number here and not zero as in the
      // other fields.
      if (c.volume >= 0) flags |= 4;
      if (c.effect) flags |= 8;
      if (c.param) flags |= 16;
      out.U8(flags);
      if (c.note) out.U8(c.note);
      if (c.instrument) out.U8(c.instrument);
      // The volume column stores a set-volume command as 0x10 to 0x50, which stands for 0 to 64.
      if (c.volume >= 0) out.U8(0x10 + std::clamp(c.volume, 0, 64));
      if (c.effect) out.U8(c.effect);
      if (c.param) out.U8(c.param);
    }
  }
  return out.bytes();
}

// Relative note and finetune that make note 49 sound at C-4.
std::pair<int, int> Tuning(const Sample& s) {
  // Distance in semitones from the 8363 Hz at which XM plays an untuned sample's C-4. A sample at
  // 16726 Hz whose pitch equals kUnpitched gives 12, so relative note 12 and finetune 0. Both
  // pitch and rate must be above zero for the logarithm.
  double semitones = 12.0 * std::log2((Sample::kUnpitched / s.pitch_hz) * s.rate_hz / 8363.0);
  // Rounding to the nearest semitone leaves a remainder of at most half of one, so the finetune,
  // in 1/128 semitones, stays within -64 to 64.
  int relative = static_cast<int>(std::floor(semitones + 0.5));
  int finetune = static_cast<int>(std::lround((semitones - relative) * 128.0));
  return {relative, std::clamp(finetune, -128, 127)};
}

// The format reserves 12 points for an envelope, 48 bytes, whatever the number in use; the unused
// ones are zeros and the real count is written later.
void WriteEnvelope(ByteSink& out, const Envelope& env, const std::string& name) {
  if (env.points.size() > 12) throw std::runtime_error("envelope longer than 12 points: " + name);
  for (size_t i = 0; i < 12; ++i) {
    out.U16(i < env.points.size() ? env.points[i].first : 0);
    out.U16(i < env.points.size() ? env.points[i].second : 0);
  }
}

// Bit 0 switches the envelope on and bit 1 its sustain point. The loop bit is not set, which is
// why the loop positions are written as 0.
int EnvelopeType(const Envelope& env) { return env.points.empty() ? 0 : 1 | (env.sustain >= 0 ? 2 : 0); }

void WriteSampleHeader(ByteSink& out, const Sample& s, const std::string& name) {
  auto [relative, finetune] = Tuning(s);
  int frames = static_cast<int>(s.data.size());
  bool looped = s.loop_length > 0;
  int width = s.eight_bit ? 1 : 2;
  // The format counts length and loop in bytes, not frames: 100 frames of 16 bits are written as
  // 200.
  out.U32(frames * width);
  out.U32(looped ? s.loop_start * width : 0);
  out.U32(looped ? s.loop_length * width : 0);
  out.U8(s.volume);
  out.U8(finetune & 0xFF);
  out.U8((looped ? 1 : 0) | (s.eight_bit ? 0 : 0x10));
  out.U8(s.panning);
  out.U8(relative & 0xFF);
  out.U8(0);
  out.Text(name, 22);
}

// Stores differences between neighbouring values, starting from 0 for each sample. The 8-bit
// values 10, 13, 11 become 10, 3, 254; the mask lets a step wrap, and a reader adding in the same
// width wraps back.
void WriteSampleData(ByteSink& out, const Sample& s) {
  int previous = 0;
  for (float v : s.data) {
    int value = s.eight_bit ? ToInt8(v) : ToInt16(v);
    if (s.eight_bit)
      out.U8((value - previous) & 0xFF);
    else
      out.U16((value - previous) & 0xFFFF);
    previous = value;
  }
}

void WriteInstrument(ByteSink& out, const Instrument& inst) {
  std::vector<const Sample*> samples = {&inst.sample};
  for (const auto& [from, sample] : inst.upper) samples.push_back(&sample);
  if (samples.size() > 16) throw std::runtime_error("more than 16 samples: " + inst.name);
  out.U32(kInstrumentHeaderSize);
  out.Text(inst.name, 22);
  out.U8(0);
  out.U16(static_cast<int>(samples.size()));
  out.U32(kSampleHeaderSize);
  // The last entry of upper that starts at or below the note wins, so upper must be in ascending
  // order. With entries from 49 and 61, note 48 uses sample 0, note 60 sample 1 and note 61 sample
  // 2.
  for (int note = 1; note <= 96; ++note) {
    int index = 0;
    for (size_t i = 0; i < inst.upper.size(); ++i)
      if (note >= inst.upper[i].first) index = static_cast<int>(i) + 1;
    out.U8(index);
  }
  WriteEnvelope(out, inst.volume_envelope, inst.name);
  WriteEnvelope(out, inst.panning_envelope, inst.name);
  out.U8(static_cast<int>(inst.volume_envelope.points.size()));
  out.U8(static_cast<int>(inst.panning_envelope.points.size()));
  // A negative sustain means none; it is written as 0 and the type byte tells the reader to ignore
  // it.
  out.U8(std::max(inst.volume_envelope.sustain, 0));
  out.U8(0);
  out.U8(0);
  out.U8(std::max(inst.panning_envelope.sustain, 0));
  out.U8(0);
  out.U8(0);
  out.U8(EnvelopeType(inst.volume_envelope));
  out.U8(EnvelopeType(inst.panning_envelope));
  out.U8(inst.vibrato.type);
  out.U8(inst.vibrato.sweep);
  out.U8(inst.vibrato.depth);
  out.U8(inst.vibrato.rate);
  out.U16(inst.fadeout);
  out.Zeros(22);
  for (const Sample* s : samples) WriteSampleHeader(out, *s, inst.name);
  for (const Sample* s : samples) WriteSampleData(out, *s);
}

}  // namespace

std::vector<uint8_t> WriteXm(const Song& song) {
  if (song.orders.empty() || song.orders.size() > 256 || song.channels > 32 || song.patterns.size() > 256)
    throw std::runtime_error("song does not fit the XM format: " + song.name);
  ByteSink out;
  out.Text("Extended Module: ", 17);
  out.Text(song.name, 20);
  out.U8(0x1A);
  out.Text("QMZ compose", 20, ' ');
  out.U16(0x0104);
  // Header size counted from this field on: 4 bytes for itself, eight 16-bit fields and the
  // 256-byte order table.
  out.U32(276);
  out.U16(static_cast<int>(song.orders.size()));
  out.U16(0);  // restart position; the player never repeats a song
  out.U16(song.channels);
  out.U16(static_cast<int>(song.patterns.size()));
  out.U16(static_cast<int>(song.instruments.size()));
  out.U16(1);  // linear frequency table
  out.U16(song.speed);
  out.U16(song.tempo);
  for (int i = 0; i < 256; ++i) out.U8(i < static_cast<int>(song.orders.size()) ? song.orders[i] : 0);
  for (const Pattern& p : song.patterns) {
    // With at most 256 rows, 32 channels and 6 bytes per cell, a packed pattern takes no more than
    // 49152 bytes and fits its 16-bit size field.
    if (p.channels() != song.channels || p.rows() < 1 || p.rows() > 256)
      throw std::runtime_error("bad pattern shape in " + song.name);
    for (int row = 0; row < p.rows(); ++row)
      for (int ch = 0; ch < p.channels(); ++ch)
        if (p.at(row, ch).note > kNoteOff || p.at(row, ch).instrument > song.instruments.size())
          throw std::runtime_error("note or instrument out of range in " + song.name);
    std::vector<uint8_t> packed = PackPattern(p);
    // Length of the pattern header including this field: 4 + 1 + 2 + 2.
    out.U32(9);
    out.U8(0);
    out.U16(p.rows());
    out.U16(static_cast<int>(packed.size()));
    out.Append(packed);
  }
  for (const Instrument& inst : song.instruments) WriteInstrument(out, inst);
  return out.bytes();
}

}  // namespace compose
