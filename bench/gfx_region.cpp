// The window outline: CreateRegionFromBitmap on the player's 272 × 187 mask, and on masks where every
// other pixel is inside (one-pixel runs): 2048 × 1024 gives the most runs the builder takes (1 M),
// 8192 × 8192, the largest picture, 32 M runs, which the builder gives up on.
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
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  CBitmap bitmap;
  bitmap.Attach(
      test_support::MakeDib(width, height, [](int x, int y) { return (x + y) % 2 ? 0x00FFFFFFu : 0u; }).bitmap);
  for (auto _ : state) {
    HRGN region = CreateRegionFromBitmap(bitmap, kWhiteKey, kSkinTolerance);
    benchmark::DoNotOptimize(region);
    DeleteObject(region);
  }
  state.counters["runs"] = static_cast<double>(width) * height / 2;
}
BENCHMARK(BM_AlternatingPixels)->Args({2048, 1024})->Args({8192, 8192})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
