// The window-outline workload of regions: one-pixel-high runs of a mask collected top to bottom
// into region data, handed over in batches of 2000 rectangles and ORed into a growing region.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/win/gdi.h"

namespace {

constexpr std::size_t kBatch = 2000;

class RegionBuilder {
 public:
  RegionBuilder() : buffer_(sizeof(RGNDATAHEADER) + kBatch * sizeof(RECT)) {}
  ~RegionBuilder() {
    if (result_ != nullptr) DeleteObject(result_);
  }

  void Add(int left, int right, int y) {
    rects_.push_back({left, y, right, y + 1});
    if (rects_.size() == kBatch) Flush();
  }

  HRGN Finish() {
    Flush();
    return result_;
  }

 private:
  void Flush() {
    const RGNDATAHEADER header{
        sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects_.size()), 0, {0, 0, 0, 0}};
    std::memcpy(buffer_.data(), &header, sizeof header);
    std::memcpy(buffer_.data() + sizeof header, rects_.data(), rects_.size() * sizeof(RECT));
    HRGN batch =
        ExtCreateRegion(nullptr, static_cast<DWORD>(buffer_.size()), reinterpret_cast<const RGNDATA*>(buffer_.data()));
    rects_.clear();
    if (result_ == nullptr) {
      result_ = batch;
      return;
    }
    CombineRgn(result_, result_, batch, RGN_OR);
    DeleteObject(batch);
  }

  std::vector<std::uint8_t> buffer_;
  std::vector<RECT> rects_;
  HRGN result_ = nullptr;
};

// Collects the runs of opaque pixels, row by row, the way the outline builder scans a mask.
std::size_t BuildRegion(int width, int height, const std::function<bool(int, int)>& opaque) {
  RegionBuilder builder;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      while (x < width && !opaque(x, y)) ++x;
      const int start = x;
      while (x < width && opaque(x, y)) ++x;
      if (x > start) builder.Add(start, x, y);
      ++x;
    }
  }
  HRGN region = builder.Finish();
  return region == nullptr ? 0 : GetRegionData(region, 0, nullptr);
}

// Every other pixel opaque, shifted by one on each row: no two runs merge, no two rows coalesce.
void BM_AlternatingPixels(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildRegion(side, side, [](int x, int y) { return ((x + y) & 1) == 0; }));
  }
  state.counters["rects"] = static_cast<double>(side) * side / 2;
}
BENCHMARK(BM_AlternatingPixels)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

// A window-sized mask: a rounded outline with a few cut-out holes.
void BM_WindowMask(benchmark::State& state) {
  const int w = 272;
  const int h = 187;
  const auto opaque = [w, h](int x, int y) {
    const double dx = (x - w / 2.0) / (w / 2.0);
    const double dy = (y - h / 2.0) / (h / 2.0);
    const bool inside = dx * dx * dx * dx + dy * dy * dy * dy <= 1.0;
    const bool hole = (x / 17) % 3 == 1 && (y / 23) % 2 == 1;
    return inside && !hole;
  };
  for (auto _ : state) benchmark::DoNotOptimize(BuildRegion(w, h, opaque));
}
BENCHMARK(BM_WindowMask)->Unit(benchmark::kMicrosecond);

}  // namespace
