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

constexpr double kTargetRms = 0.089;   // -21 dBFS
constexpr double kPeakCeiling = 0.89;  // -1 dBFS

Plan PlanFor(int track) {
  using Composer = Plan (*)();
  static constexpr Composer kComposers[] = {
      NeonHarbour,  GlasswingAscent,   SpriteParade, TidepoolLanterns, VelcroGroove, LettersNeverSent, ConcreteRun,
      TinGullMarch, NightshiftCircuit, PixelPicnic,  VerandaBossa,     FrostCitadel, DustyBoots,       LastTrainDub};
  return kComposers[track]();
}

double Gain(const Levels& levels) {
  return std::min(kTargetRms / std::max(levels.rms, 1e-6), kPeakCeiling / std::max(levels.peak, 1e-6));
}

// XM: every note's volume is scaled, rather than setting a global volume at the first row, which a
// player that seeks straight to a later order would never see.
std::vector<uint8_t> LevelXm(Song& song) {
  double gain = Gain(MeasureLevels(WriteXm(song)));
  for (Pattern& pattern : song.patterns)
    for (int row = 0; row < pattern.rows(); ++row)
      for (int ch = 0; ch < pattern.channels(); ++ch) {
        Cell& cell = pattern.at(row, ch);
        if (cell.volume >= 0) cell.volume = std::clamp(static_cast<int>(std::lround(cell.volume * gain)), 0, 64);
      }
  for (Instrument& inst : song.instruments)
    inst.sample.volume = std::clamp(static_cast<int>(std::lround(inst.sample.volume * gain)), 0, 64);
  return WriteXm(song);
}

// MOD: the samples themselves are scaled, since its notes may carry effects in place of volumes.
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
  std::string authors, titles;
  bool ok = true;
  try {
    for (int i = 0; i < kTrackCount; ++i) {
      const TrackInfo& info = kTracks[i];
      Plan plan = PlanFor(i);
      Song song = Arrange(plan);
      if (static_cast<int>(song.orders.size()) != info.orders || song.channels != info.channels || plan.mod != info.mod)
        throw std::runtime_error(std::string("track does not match the catalogue: ") + info.title);
      std::vector<uint8_t> bytes = info.mod ? LevelMod(song) : LevelXm(song);
      std::string path = folder + "/" + info.file;
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!file) throw std::runtime_error("cannot write " + path);
      Levels levels = MeasureLevels(bytes);
      bool ends = std::fabs(levels.rendered_seconds - levels.duration_seconds) < 0.5;
      bool fits =
          levels.loaded && ends && levels.duration_seconds >= 60 && levels.duration_seconds <= 300 && levels.peak < 1;
      ok = ok && fits;
      std::printf("%2d %-26s %7zu bytes %6.1f s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", i, info.title, bytes.size(),
                  levels.duration_seconds, Decibels(levels.peak), Decibels(levels.rms),
                  fits ? "" : "  <- out of bounds");
      long kb = std::lround(static_cast<double>(bytes.size()) / 1024);
      authors += "  " + std::to_string(kAuthorStringId + i) + " \"" + info.author + "\"\n";
      titles += "  " + std::to_string(kTitleStringId + i) + " \"" + info.title + " [" + std::to_string(kb) + " kb]\"\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "compose: %s\n", e.what());
    return 1;
  }
  std::printf("\nSTRINGTABLE\nBEGIN\n%s%sEND\n", authors.c_str(), titles.c_str());
  return ok ? 0 : 1;
}
