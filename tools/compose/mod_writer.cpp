/*
 * Packs a Song into the bytes of a four-channel Amiga MOD. WriteMod works out a tuning and an
 * 8-bit copy of each instrument's main sample while it writes the 31 sample headers, then writes
 * the order table, the 64-row patterns and last the sample bytes. The headers have to come before
 * the pattern cells, because PeriodFor reads the tunings collected there. A song shape, sample
 * length, row count or effect number that does not fit throws std::runtime_error.
 */
#include <cmath>
#include <stdexcept>

#include "tools/compose/byte_sink.h"
#include "tools/compose/writer.h"

namespace compose {
namespace {

constexpr int kModRows = 64;
constexpr int kModSlots = 31;
// Amiga periods (finetune 0) from C-1 to B-3.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
                              302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
constexpr double kC3Rate = 7093789.2 / (2 * 214);

struct ModTuning {
  int shift;     // semitones added to every note of the sample
  int finetune;  // eighths of a semitone, -8..7
};

// Note 49 must sound at C-4, which is MOD's C-3 (period 214) for a sample recorded at kC3Rate.
ModTuning Tuning(const Sample& s) {
  // An unpitched sample recorded at 33452 Hz gives about 12.16 semitones, so shift 12 and finetune
  // 1. Rounding to the nearest semitone leaves at most a half, so finetune stays within -4..4.
  double semitones = 12.0 * std::log2((Sample::kUnpitched / s.pitch_hz) * s.rate_hz / kC3Rate);
  int shift = static_cast<int>(std::floor(semitones + 0.5));
  int finetune = static_cast<int>(std::lround((semitones - shift) * 8.0));
  return {shift, std::clamp(finetune, -8, 7)};
}

int PeriodFor(int note, const ModTuning& tuning) {
  // The table spans three octaves, so a note outside it is folded by whole octaves: it keeps its
  // name but not its height. Note 49 with shift 12 gives index 36, folded to 24, period 214.
  int index = note - 49 + 24 + tuning.shift;
  while (index < 0) index += 12;
  while (index > 35) index -= 12;
  return kPeriods[index];
}

std::vector<int8_t> SampleBytes(const Sample& s) {
  std::vector<int8_t> bytes;
  for (float v : s.data) bytes.push_back(static_cast<int8_t>(ToInt8(v)));
  // The replayer repeats the first word of a one-shot sample, so it must be silent.
  if (s.loop_length == 0)
    for (size_t i = 0; i < std::min<size_t>(2, bytes.size()); ++i) bytes[i] = 0;
  // Lengths are stored in 16-bit words, so an odd byte count is padded.
  if (bytes.size() % 2) bytes.push_back(0);
  return bytes;
}

}  // namespace

std::vector<uint8_t> WriteMod(const Song& song) {
  if (song.channels != 4 || song.instruments.size() > kModSlots || song.orders.size() > 128)
    throw std::runtime_error("song does not fit the MOD format: " + song.name);
  ByteSink out;
  out.Text(song.name, 20);
  std::vector<ModTuning> tunings;
  std::vector<std::vector<int8_t>> samples;
  for (int slot = 0; slot < kModSlots; ++slot) {
    if (slot >= static_cast<int>(song.instruments.size())) {
      out.Zeros(22);
      // A repeat length of one word marks a sample without a loop, here as in the used slots
      // below.
      out.U16BigEndian(0), out.U8(0), out.U8(0), out.U16BigEndian(0), out.U16BigEndian(1);
      continue;
    }
    const Instrument& inst = song.instruments[slot];
    tunings.push_back(Tuning(inst.sample));
    samples.push_back(SampleBytes(inst.sample));
    const Sample& s = inst.sample;
    int words = static_cast<int>(samples.back().size() / 2);
    if (words > 0xFFFF) throw std::runtime_error("sample too long for MOD: " + inst.name);
    out.Text(inst.name, 22);
    out.U16BigEndian(words);
    // The finetune is a signed nibble: -3 is stored as 13.
    out.U8(tunings.back().finetune & 0x0F);
    out.U8(std::min(s.volume, 64));
    out.U16BigEndian(s.loop_length > 0 ? s.loop_start / 2 : 0);
    out.U16BigEndian(s.loop_length > 0 ? s.loop_length / 2 : 1);
  }
  out.U8(static_cast<int>(song.orders.size()));
  out.U8(127);
  // Unused order entries hold 0, so pattern 0 is written even for an empty order list. Patterns
  // above the highest order are left out.
  int pattern_count = 0;
  for (int i = 0; i < 128; ++i) {
    int order = i < static_cast<int>(song.orders.size()) ? song.orders[i] : 0;
    out.U8(order);
    pattern_count = std::max(pattern_count, order + 1);
  }
  out.Text("M.K.", 4);
  for (int p = 0; p < pattern_count; ++p) {
    const Pattern& pattern = song.patterns.at(p);
    if (pattern.rows() != kModRows) throw std::runtime_error("MOD patterns have 64 rows: " + song.name);
    for (int row = 0; row < kModRows; ++row) {
      for (int ch = 0; ch < 4; ++ch) {
        const Cell& c = pattern.at(row, ch);
        int period = 0;
        if (c.note && c.note != kNoteOff) period = PeriodFor(c.note, tunings.at(c.instrument ? c.instrument - 1 : 0));
        // A cell has one effect column, so a volume is written as effect C when that column is
        // free and is otherwise dropped.
        int effect = c.effect, param = c.param;
        if (c.note == kNoteOff)
          effect = 0x0C, param = 0;  // MOD has no key-off: silence the channel
        else if (!c.HasEffect() && c.volume >= 0)
          effect = 0x0C, param = c.volume;
        if (effect > 0x0F) throw std::runtime_error("effect outside MOD's range in " + song.name);
        // The instrument number is split over two bytes: instrument 18 with period 214 and effect
        // C gives 0x10, 0xD6, 0x2C.
        out.U8((c.instrument & 0xF0) | (period >> 8));
        out.U8(period & 0xFF);
        out.U8(((c.instrument & 0x0F) << 4) | effect);
        out.U8(param);
      }
    }
  }
  for (const auto& bytes : samples)
    for (int8_t b : bytes) out.U8(static_cast<uint8_t>(b));
  return out.bytes();
}

}  // namespace compose
