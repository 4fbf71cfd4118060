// The window outline: CreateRegionFromBitmap on the player's 272 × 187 mask, and on a 4096 × 4096
// worst case where every other pixel is inside (2048 one-pixel runs per row, 8 M rectangles).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "gfx/bitmaps.h"
#include "gfx/region_from_bitmap.h"
#include "tests/support/dib.h"

namespace {

constexpr DWORD kWhiteKey = 0x00FFFFFF;
constexpr DWORD kSkinTolerance = 0x00101010;

void BM_PlayerMask(benchmark::State& state) {
  const std::filesystem::path mask =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "app/resources/bitmaps/mask.bmp";
  CBitmap bitmap;
  SIZE size{};
  LoadPictureFile(mask.string().c_str(), bitmap, size);
  if (!bitmap.GetSafeHandle()) {
    state.SkipWithError("the player mask could not be read");
    return;
  }
  for (auto _ : state) {
    HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
    benchmark::DoNotOptimize(region);
    DeleteObject(region);
  }
  state.SetLabel(std::to_string(size.cx) + " x " + std::to_string(size.cy));
}
BENCHMARK(BM_PlayerMask)->Unit(benchmark::kMicrosecond);

void BM_AlternatingPixels(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  CBitmap bitmap;
  bitmap.Attach(test_support::MakeDib(side, side, [](int x, int y) { return (x + y) % 2 ? 0x00FFFFFFu : 0u; }).bitmap);
  for (auto _ : state) {
    HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
    benchmark::DoNotOptimize(region);
    DeleteObject(region);
  }
  state.counters["runs"] = static_cast<double>(side) * side / 2;
}
BENCHMARK(BM_AlternatingPixels)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
