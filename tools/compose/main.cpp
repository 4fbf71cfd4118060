// compose OUTPUT_FOLDER: writes the fourteen modules into OUTPUT_FOLDER, levels each one to the same
// loudness, and prints each track's figures and the string table lines for the resource script.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/compose/catalogue.h"
#include "tools/compose/levels.h"
#include "tools/compose/plan.h"
#include "tools/compose/tracks.h"
#include "tools/compose/writer.h"

namespace compose {
namespace {

constexpr double kTargetRms = 0.089;  // -21 dBFS
constexpr double kPeakCeiling = 0.89;  // -1 dBFS
constexpr uint8_t kGlobalVolume = 0x10;

Plan PlanFor(int track) {
  using Composer = Plan (*)();
  static constexpr Composer kComposers[] = {NeonHarbour,   GlasswingAscent,  SpriteParade, TidepoolLanterns,
                                            VelcroGroove,  LettersNeverSent, ConcreteRun,  TinGullMarch,
                                            NightshiftCircuit, PixelPicnic,  VerandaBossa, FrostCitadel,
                                            DustyBoots,    LastTrainDub};
  return kComposers[track]();
}

double Gain(const Levels& levels) {
  return std::min(kTargetRms / std::max(levels.rms, 1e-6), kPeakCeiling / std::max(levels.peak, 1e-6));
}

// XM: a global volume at the first row sets the level without touching the samples.
std::vector<uint8_t> LevelXm(Song& song) {
  std::vector<uint8_t> bytes = WriteXm(song);
  double gain = Gain(MeasureLevels(bytes));
  if (gain > 1.0) std::fprintf(stderr, "warning: %s is %.1f dB too quiet\n", song.name.c_str(), 20 * std::log10(gain));
  int volume = std::clamp(static_cast<int>(std::floor(64 * gain)), 1, 64);
  Pattern& first = song.patterns[song.orders[0]];
  for (int ch = song.channels - 1; ch >= 0; --ch) {
    Cell& cell = first.at(0, ch);
    if (cell.HasEffect()) continue;
    cell.effect = kGlobalVolume;
    cell.param = static_cast<uint8_t>(volume);
    return WriteXm(song);
  }
  throw std::runtime_error("no free effect for the global volume in " + song.name);
}

// MOD has no global volume: the samples themselves are scaled.
std::vector<uint8_t> LevelMod(Song& song) {
  double gain = Gain(MeasureLevels(WriteMod(song)));
  for (Instrument& inst : song.instruments)
    for (float& v : inst.sample.data) v = static_cast<float>(std::clamp(v * gain, -1.0, 1.0));
  return WriteMod(song);
}

double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

}  // namespace
}  // namespace compose

int main(int argc, char** argv) {
  using namespace compose;
  if (argc != 2) {
    std::fprintf(stderr, "usage: compose OUTPUT_FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  std::string strings;
  bool ok = true;
  try {
    for (int i = 0; i < kTrackCount; ++i) {
      const TrackInfo& info = kTracks[i];
      Plan plan = PlanFor(i);
      Song song = Arrange(plan);
      if (static_cast<int>(song.orders.size()) != info.orders || song.channels != info.channels || plan.mod != info.mod)
        throw std::runtime_error(std::string("track does not match the catalogue: ") + info.title);
      std::vector<uint8_t> bytes = info.mod ? LevelMod(song) : LevelXm(song);
      std::ofstream(folder + "/" + info.file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      Levels levels = MeasureLevels(bytes);
      bool fits = levels.loaded && levels.duration_seconds >= 60 && levels.duration_seconds <= 300 && levels.peak < 1;
      ok = ok && fits;
      std::printf("%2d %-26s %7zu bytes %6.1f s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", i, info.title, bytes.size(),
                  levels.duration_seconds, Decibels(levels.peak), Decibels(levels.rms), fits ? "" : "  <- out of bounds");
      long kb = std::lround(static_cast<double>(bytes.size()) / 1024);
      strings += "  " + std::to_string(kAuthorStringId + i) + " \"" + info.author + "\"\n";
      strings += "  " + std::to_string(kTitleStringId + i) + " \"" + info.title + " [" + std::to_string(kb) + " kb]\"\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "compose: %s\n", e.what());
    return 1;
  }
  std::printf("\nSTRINGTABLE\nBEGIN\n%sEND\n", strings.c_str());
  return ok ? 0 : 1;
}
