/*
 * Collects samples in blocks of 2048, transforms each full block and adds its magnitudes to the
 * current window. When the window is long enough, Transform turns the sums into one centroid, or
 * drops the window as too quiet, and starts afresh. Windows end on block boundaries, so 48000
 * frames asked for become 24 blocks, 49152 frames. Samples left over when the input stops yield no
 * centroid.
 */
#include "tools/measure/centroid_track.h"

#include <cmath>

namespace measure {
namespace {

constexpr size_t kFftSize = 2048;
constexpr double kPi = 3.14159265358979323846;

// In place, radix 2; the size is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  // Puts the input in bit-reversed order, with j counting as i does but from the top bit down. For
  // n = 8, index 1 swaps with 4 and 3 with 6; the test i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(length));
    for (size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> u = x[i + k], v = x[i + k + length / 2] * w;
        x[i + k] = u + v;
        x[i + k + length / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

CentroidTrack::CentroidTrack(int rate, int window_frames, double floor)
    : rate_(rate),
      window_frames_(window_frames),
      floor_(floor),
      frame_(kFftSize),
      magnitudes_(kFftSize / 2),
      hann_(kFftSize),
      bins_(kFftSize) {
  for (size_t i = 0; i < kFftSize; ++i) hann_[i] = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kFftSize);
}

void CentroidTrack::Add(const float* mono, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    frame_[filled_++] = mono[i];
    energy_ += static_cast<double>(mono[i]) * mono[i];
    if (filled_ == kFftSize) Transform();
  }
}

void CentroidTrack::Transform() {
  for (size_t i = 0; i < kFftSize; ++i) bins_[i] = frame_[i] * hann_[i];
  Fft(bins_);
  for (size_t k = 0; k < kFftSize / 2; ++k) magnitudes_[k] += std::abs(bins_[k]);
  filled_ = 0;
  in_window_ += kFftSize;
  if (in_window_ < static_cast<size_t>(window_frames_)) return;
  double weighted = 0, total = 0;
  // Bin k stands for k * rate / 2048 Hz. Bin 0 is a constant offset: it would add nothing to the
  // weighted sum but enlarge the total and pull the centroid down.
  for (size_t k = 1; k < kFftSize / 2; ++k) {
    weighted += magnitudes_[k] * static_cast<double>(k) * rate_ / kFftSize;
    total += magnitudes_[k];
  }
  // The energy covers exactly the frames of this window, since both are reset together. The test
  // on the total prevents a division by zero.
  if (std::sqrt(energy_ / static_cast<double>(in_window_)) >= floor_ && total > 0)
    centroids_.push_back(weighted / total);
  std::fill(magnitudes_.begin(), magnitudes_.end(), 0.0);
  energy_ = 0;
  in_window_ = 0;
}

double CentroidTrack::Variation() const {
  if (centroids_.size() < 2) return 0;
  double sum = 0, squares = 0;
  for (double c : centroids_) sum += c, squares += c * c;
  const double n = static_cast<double>(centroids_.size());
  const double mean = sum / n;
  // Rounding can push the variance of equal centroids slightly below zero, hence the max.
  // Centroids of 1000 and 3000 give a deviation of 1000 over a mean of 2000, so 0.5.
  return std::sqrt(std::max(0.0, squares / n - mean * mean)) / mean;
}

}  // namespace measure
