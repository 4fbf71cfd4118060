// measure MODULE...: one row of figures per module, then the mean and spread over all of them.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/measure/figures.h"

// A file that cannot be read or played gets a line saying so and is left out of the summary; the
// rest are still measured, and the exit code becomes 1. A call without arguments returns 2.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: measure MODULE...\n");
    return 2;
  }
  std::printf("%-28s %6s %6s %6s %5s %6s %6s %6s %6s  %s\n", "module", "ins/ch", "reuse", "unique", "LRA", "cent",
              "width", "LUFS", "dBTP", "effects");
  // The extremes start far outside real loudness values, so the first measured module replaces
  // both.
  double instruments = 0, quietest = 1e9, loudest = -1e9;
  int measured = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    // Without a slash the search returns npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    name = name.substr(name.find_last_of('/') + 1);
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::printf("%-28s cannot be read\n", name.c_str());
      ok = false;
      continue;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const measure::Figures f = measure::Measure(bytes);
    if (!f.loaded) {
      std::printf("%-28s not a module libopenmpt plays\n", name.c_str());
      ok = false;
      continue;
    }
    std::printf("%-28s %6.2f %5.0f%% %5.0f%% %5.1f %6.3f %6.1f %6.1f %6.1f  %s\n", name.c_str(),
                f.score.instruments_per_channel, 100 * f.score.reused_orders, 100 * f.score.unique_blocks,
                f.sound.loudness_range_lu, f.sound.centroid_variation, f.sound.width_db, f.sound.integrated_lufs,
                f.sound.true_peak_dbtp, f.score.effects.c_str());
    instruments += f.score.instruments_per_channel;
    quietest = std::min(quietest, f.sound.integrated_lufs);
    loudest = std::max(loudest, f.sound.integrated_lufs);
    ++measured;
  }
  // A single module has no spread, and with none the average would divide by zero.
  if (measured > 1)
    std::printf("%d modules: %.2f instruments per channel on average, loudness spread %.1f LU\n", measured,
                instruments / measured, loudest - quietest);
  return ok ? 0 : 1;
}
