// The frequency centroid of a signal (its brightness), window by window: where the weight of its
// magnitudes by frequency lies, in hertz.
#pragma once

#include <complex>
#include <vector>

namespace measure {

class CentroidTrack {
 public:
  // Windows of `window_frames` at `rate`; a window quieter than `floor` (RMS, full scale 1) is skipped,
  // so the silence of an ending does not count as a timbre.
  CentroidTrack(int rate, int window_frames, double floor);
  void Add(const float* mono, size_t frames);
  const std::vector<double>& centroids() const { return centroids_; }
  // Standard deviation over mean of the windows' centroids; 0 with fewer than two.
  double Variation() const;

 private:
  void Transform();

  int rate_;
  int window_frames_;
  double floor_;
  std::vector<float> frame_;
  std::vector<double> magnitudes_;
  double energy_ = 0;
  size_t filled_ = 0, in_window_ = 0;
  std::vector<double> hann_;
  std::vector<std::complex<double>> bins_;
  std::vector<double> centroids_;
};

}  // namespace measure
