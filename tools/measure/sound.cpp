/*
 * Renders the module block by block and feeds the same frames to three measurements: the
 * libebur128 meter for loudness and true peak, the running mid and side energy for the width, and
 * a mono mix for the centroid track. The results are read once rendering has ended or reached the
 * cap.
 */
#include "tools/measure/sound.h"

#include <ebur128.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/measure/centroid_track.h"

namespace measure {
namespace {

constexpr double kSilentWindow = 0.003;  // -50 dBFS

double Decibels(double power_ratio) { return 10 * std::log10(std::max(power_ratio, 1e-12)); }

}  // namespace

SoundFigures MeasureSound(openmpt::module& module, double cap_seconds) {
  // The lambda is needed because ebur128_destroy takes the address of the pointer; it also frees
  // the meter if rendering throws.
  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
      ebur128_init(2, kRenderRate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK),
      [](ebur128_state* state) { ebur128_destroy(&state); });
  if (!meter) throw std::runtime_error("libebur128 could not start a meter");
  CentroidTrack centroid(kRenderRate, kRenderRate, kSilentWindow);
  constexpr size_t kBlock = 4096;
  std::vector<float> stereo(kBlock * 2), mono(kBlock);
  double mid = 0, side = 0;
  size_t frames = 0;
  // The cap is tested before a block is read, so the render can pass it by less than 4096 frames.
  while (frames < cap_seconds * kRenderRate) {
    const size_t got = module.read_interleaved_stereo(kRenderRate, kBlock, stereo.data());
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) {
      const double l = stereo[2 * i], r = stereo[2 * i + 1];
      mid += (l + r) * (l + r) / 4;
      side += (l - r) * (l - r) / 4;
      mono[i] = static_cast<float>((l + r) / 2);
    }
    ebur128_add_frames_float(meter.get(), stereo.data(), got);
    centroid.Add(mono.data(), got);
    frames += got;
  }
  SoundFigures figures;
  figures.seconds = static_cast<double>(frames) / kRenderRate;
  ebur128_loudness_global(meter.get(), &figures.integrated_lufs);
  ebur128_loudness_range(meter.get(), &figures.loudness_range_lu);
  double peak = 0;
  for (unsigned ch = 0; ch < 2; ++ch) {
    double channel_peak = 0;
    ebur128_true_peak(meter.get(), ch, &channel_peak);
    peak = std::max(peak, channel_peak);
  }
  // The peak is an amplitude, hence 20 and not the 10 used for powers: 0.5 gives about -6 dB. The
  // lower limit keeps silence at -180 instead of minus infinity.
  figures.true_peak_dbtp = 20 * std::log10(std::max(peak, 1e-9));
  figures.centroid_variation = centroid.Variation();
  // Identical channels have no side energy and end at the floor of -120 dB; sound in one channel
  // alone has equal mid and side and gives 0 dB.
  figures.width_db = Decibels(side / std::max(mid, 1e-12));
  return figures;
}

}  // namespace measure
