// compose OUTPUT_FOLDER: writes the fourteen modules into OUTPUT_FOLDER at the levels their plans
// give, and prints each track's figures and the string table lines for the resource script.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/compose/catalogue.h"
#include "tools/compose/plan.h"
#include "tools/compose/tracks.h"
#include "tools/compose/writer.h"
#include "tools/measure/figures.h"

namespace compose {
namespace {

constexpr double kTargetLufs = -16.5;
constexpr double kPeakCeiling = -1;  // dBTP

Plan PlanFor(int track) {
  using Composer = Plan (*)();
  static constexpr Composer kComposers[] = {
      NeonHarbour,  GlasswingAscent,   SpriteParade, TidepoolLanterns, VelcroGroove, LettersNeverSent, ConcreteRun,
      TinGullMarch, NightshiftCircuit, PixelPicnic,  VerandaBossa,     FrostCitadel, DustyBoots,       LastTrainDub};
  return kComposers[track]();
}

int Scaled(int volume, double gain) { return std::clamp(static_cast<int>(std::lround(volume * gain)), 0, 64); }

// A louder track also has its samples raised towards full scale, since note volumes stop at 64.
void Raise(Sample& sample, double gain) {
  float peak = 1e-6f;
  for (float v : sample.data) peak = std::max(peak, std::fabs(v));
  float by = static_cast<float>(std::min(gain, 0.99 / peak));
  for (float& v : sample.data) v *= by;
}

// XM: every note's volume is scaled, rather than setting a global volume at the first row, which a
// player that seeks straight to a later order would never see.
std::vector<uint8_t> LevelXm(Song& song, double gain) {
  for (Pattern& pattern : song.patterns)
    for (int row = 0; row < pattern.rows(); ++row)
      for (int ch = 0; ch < pattern.channels(); ++ch) {
        Cell& cell = pattern.at(row, ch);
        if (cell.volume >= 0) cell.volume = Scaled(cell.volume, gain);
      }
  for (Instrument& inst : song.instruments) {
    inst.sample.volume = Scaled(inst.sample.volume, gain);
    for (auto& [from, sample] : inst.upper) sample.volume = Scaled(sample.volume, gain);
    if (gain <= 1) continue;
    Raise(inst.sample, gain);
    for (auto& [from, sample] : inst.upper) Raise(sample, gain);
  }
  return WriteXm(song);
}

// MOD: the samples themselves are scaled, since its notes may carry effects in place of volumes.
std::vector<uint8_t> LevelMod(Song& song, double gain) {
  for (Instrument& inst : song.instruments)
    for (float& v : inst.sample.data) v = static_cast<float>(std::clamp(v * gain, -1.0, 1.0));
  return WriteMod(song);
}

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
      std::vector<uint8_t> bytes = info.mod ? LevelMod(song, plan.gain) : LevelXm(song, plan.gain);
      std::string path = folder + "/" + info.file;
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!file) throw std::runtime_error("cannot write " + path);
      const measure::Figures f = measure::Measure(bytes);
      const measure::SoundFigures& sound = f.sound;
      bool fits = f.loaded && sound.seconds >= 60 && sound.seconds <= 300 && sound.true_peak_dbtp <= kPeakCeiling &&
                  bytes.size() <= 400 * 1024;
      ok = ok && fits;
      // The gain that would bring the track to the disk's loudness: what its plan should say.
      double level = plan.gain * std::pow(10.0, (kTargetLufs - sound.integrated_lufs) / 20);
      std::printf("%2d %-26s %7zu bytes %6.1f s %6.1f LUFS %5.1f dBTP  level %.3f%s\n", i, info.title, bytes.size(),
                  sound.seconds, sound.integrated_lufs, sound.true_peak_dbtp, level, fits ? "" : "  <- out of bounds");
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
