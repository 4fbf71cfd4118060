// Regions: hit testing, combination results against a pixel reference, the banded fast paths
// against the general path, and malformed region data.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/win/gdi/region_ops.h"
#include "platform/win/paint/surface.h"
#include "platform/win/user.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

// Compares region operations with a plain reference: rectangles are painted into a 24 x 24 grid of
// booleans, combined cell by cell, and matched against the grid painted from the region's own
// rectangles. Results are also checked for canonical form, because two regions covering the same
// area can be compared rectangle by rectangle only if both are kept in that form. Fast paths are
// run beside the general one on the same input. Random input comes from fixed seeds, so a failing
// round can be repeated. The last tests feed raw region data in and out as bytes.
constexpr int kGrid = 24;
using Mask = std::vector<bool>;

// Paints the union of the rectangles, row by row, with exclusive right and bottom edges. Overlaps
// set the same cell twice and empty rectangles set none, so the input needs no order or form.
Mask MaskOf(const std::vector<RECT>& rects) {
  Mask mask(kGrid * kGrid);
  for (const RECT& r : rects) {
    // Clamping to the grid keeps the index within the mask for rectangles that reach outside it.
    for (int y = std::max(0L, long{r.top}); y < std::min<long>(kGrid, r.bottom); ++y) {
      for (int x = std::max(0L, long{r.left}); x < std::min<long>(kGrid, r.right); ++x) mask[y * kGrid + x] = true;
    }
  }
  return mask;
}

// Sorted, banded, spans apart, touching bands distinct: the form every region is kept in.
void ExpectCanonical(const std::vector<RECT>& rects) {
  // A fatal assertion leaves only this helper, so the calling test goes on after a failure here.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    ASSERT_LT(r.left, r.right);
    ASSERT_LT(r.top, r.bottom);
    if (i == 0) continue;
    const RECT& p = rects[i - 1];
    if (r.top == p.top) {
      // Equal tops mean the same band, so the bottoms must agree too. The gap must be strictly
      // positive: spans 0..4 and 4..6 should have been merged into 0..6.
      ASSERT_EQ(r.bottom, p.bottom);
      ASSERT_GT(r.left, p.right);
    } else {
      // Equality is allowed, since a band may start right where the one above ends when their
      // spans differ.
      ASSERT_GE(r.top, p.bottom);
    }
  }
}

// Coordinates run from 0 to 24 inclusive and are put in order by min and max. Two equal draws give
// an empty rectangle, so the code under test meets those as well. A count of zero gives an empty
// list.
std::vector<RECT> RandomRects(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> coord(0, kGrid);
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) {
    // Each declarator is evaluated before the next, so the order of the draws is fixed for a given
    // seed.
    int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    rects.push_back({std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
  }
  return rects;
}

TEST(Region, CombineMatchesAPixelReferenceForEveryMode) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    // The counts cycle through 0 to 6 and 0 to 4. As 7 and 5 share no factor, all 35 pairings come
    // up within 35 rounds, including two empty regions in round 0.
    const std::vector<RECT> first = RandomRects(rng, round % 7);
    const std::vector<RECT> second = RandomRects(rng, round % 5);
    HRGN a = platform::win::CreateRegionFromRects(first);
    HRGN b = platform::win::CreateRegionFromRects(second);
    const Mask ma = MaskOf(first);
    const Mask mb = MaskOf(second);
    ASSERT_EQ(MaskOf(platform::win::RegionRects(a)), ma);
    ExpectCanonical(platform::win::RegionRects(a));
    for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
      HRGN out = CreateRectRgn(0, 0, 0, 0);
      const int kind = CombineRgn(out, a, b, mode);
      Mask want(kGrid * kGrid);
      for (int i = 0; i < kGrid * kGrid; ++i) {
        const bool x = ma[i], y = mb[i];
        // The last branch is RGN_COPY, which takes the first region and ignores the second.
        want[i] = mode == RGN_AND    ? x && y
                  : mode == RGN_OR   ? x || y
                  : mode == RGN_XOR  ? x != y
                  : mode == RGN_DIFF ? x && !y
                                     : x;
      }
      const std::vector<RECT>& rects = platform::win::RegionRects(out);
      ASSERT_EQ(MaskOf(rects), want) << "round " << round << " mode " << mode;
      ExpectCanonical(rects);
      // The return value has to agree with the rectangle count: none, one or several.
      ASSERT_EQ(kind, rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
      DeleteObject(out);
    }
    DeleteObject(a);
    DeleteObject(b);
  }
}

TEST(Region, GrowingInPlaceGivesTheSameRectanglesAsTheGeneralPath) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    // A region built top to bottom, then one more batch that starts at, above or below its last band.
    std::vector<RECT> grown;
    const int rows = 1 + round % 6;
    for (int y = 0; y < rows; ++y) {
      // Steps are 2 to 4 and widths 1 or 2. In round 3, row 0 has step 2 and width 2, so its spans
      // touch and must be merged into one.
      for (int x = 0; x < kGrid; x += 2 + (y + round) % 3) grown.push_back({x, y, x + 1 + (round % 2), y + 1});
    }
    std::vector<RECT> batch;
    // Places the two-row batch relative to the last band. In round 3 there are 4 rows and the
    // batch covers rows 3 and 4, the last band and a new one; in round 5 there are 6 rows and it
    // covers rows 3 and 4, both above the last band.
    const int start = rows - 1 - round % 3;
    for (int y = start; y < start + 2; ++y) {
      for (int x = (round % 4); x < kGrid; x += 3) batch.push_back({x, y, x + 1, y + 1});
    }
    const platform::win::Rects a = platform::win::RectsFromList(grown.data(), grown.size());
    const platform::win::Rects b = platform::win::RectsFromList(batch.data(), batch.size());
    // Works on a copy because the general path below still needs the original.
    platform::win::Rects inPlace = a;
    platform::win::UniteInPlace(inPlace, b);
    const platform::win::Rects general = platform::win::CombineRects(a, b, platform::win::RegionOp::kOr);
    ASSERT_EQ(inPlace.size(), general.size()) << round;
    // RECT is four integers of equal size without padding, so comparing bytes compares the fields.
    // The size check above keeps the read within both arrays.
    EXPECT_EQ(std::memcmp(inPlace.data(), general.data(), general.size() * sizeof(RECT)), 0) << round;
    ExpectCanonical(inPlace);
  }
  // Banded input taken as is equals the same rectangles shuffled and sorted out the slow way.
  std::vector<RECT> banded;
  // A checkerboard: spans never touch within a row, and neighbouring rows differ, so nothing can
  // merge. All 8 * 12 = 96 rectangles must survive.
  for (int y = 0; y < 8; ++y) {
    for (int x = y % 2; x < kGrid; x += 2) banded.push_back({x, y, x + 1, y + 1});
  }
  std::vector<RECT> shuffled = banded;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  HRGN fast = platform::win::CreateRegionFromRects(banded);
  HRGN slow = platform::win::CreateRegionFromRects(shuffled);
  EXPECT_TRUE(EqualRgn(fast, slow));
  EXPECT_EQ(platform::win::RegionRects(fast).size(), banded.size());
  DeleteObject(fast);
  DeleteObject(slow);
}

TEST(Region, CuttingToARectangleGivesWhatTheGeneralIntersectionGives) {
  std::mt19937 rng(13);
  for (int round = 0; round < 300; ++round) {
    const std::vector<RECT> shape = RandomRects(rng, 1 + round % 9);
    const platform::win::Rects rects = platform::win::RectsFromList(shape.data(), shape.size());
    // The cut may be empty, in which case both paths must give no rectangles.
    const RECT cut = RandomRects(rng, 1).front();
    const platform::win::Rects fast = platform::win::RectsWithin(rects, cut);
    const platform::win::Rects general =
        platform::win::CombineRects(rects, platform::win::RectsFromList(&cut, 1), platform::win::RegionOp::kAnd);
    const auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
    // Passing both end iterators makes a difference in length count as a mismatch too.
    EXPECT_TRUE(std::equal(fast.begin(), fast.end(), general.begin(), general.end(), same)) << round;
  }
}

TEST(Region, HitTestingFollowsTheRectanglesWithExclusiveRightAndBottomEdges) {
  // Two spans with a gap at x 4..6 share the upper band, and a single span lies below it.
  HRGN region = platform::win::CreateRegionFromRects({RECT{0, 0, 4, 2}, RECT{6, 0, 8, 2}, RECT{2, 2, 6, 5}});
  struct Case {
    int x, y;
    bool inside;
  };
  for (const Case& c : {Case{0, 0, true}, Case{3, 1, true}, Case{4, 1, false}, Case{5, 0, false}, Case{6, 1, true},
                        Case{8, 1, false}, Case{0, 2, false}, Case{2, 2, true}, Case{5, 4, true}, Case{5, 5, false},
                        Case{-1, 0, false}, Case{3, -1, false}}) {
    EXPECT_EQ(PtInRegion(region, c.x, c.y) != FALSE, c.inside) << c.x << "," << c.y;
  }
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 5);
  const RECT gap{4, 0, 6, 2};
  // Overlaps the upper right span at (6, 1) and the lower one at (5, 2), while the gap rectangle
  // fits exactly between the spans and meets neither.
  const RECT touching{5, 1, 7, 3};
  EXPECT_FALSE(RectInRegion(region, &gap));
  EXPECT_TRUE(RectInRegion(region, &touching));
  EXPECT_EQ(OffsetRgn(region, 10, 20), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(region, 10, 20));
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  DeleteObject(region);
}

TEST(Region, CombineReportsErrorsAndSimpleResults) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(10, 0, 20, 10);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), SIMPLEREGION);  // touching spans merge
  // The two meet at x = 10, which is exclusive for the first, so they share no pixel.
  EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_OR), ERROR);
  // The destination is also both sources, so the result must not depend on an input that has
  // already been overwritten.
  EXPECT_EQ(CombineRgn(a, a, a, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), SIMPLEREGION);  // in place
  HRGN wide = CreateRectRgn(0, 0, 20, 10);
  EXPECT_TRUE(EqualRgn(a, wide));
  DeleteObject(out);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), ERROR);  // deleted
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(wide);
}

// The header fields are written just as given, whatever the rectangles are, so a test can make the
// header disagree with the data behind it.
std::vector<std::uint8_t> RegionBytes(DWORD size, DWORD type, DWORD count, const std::vector<RECT>& rects) {
  std::vector<std::uint8_t> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  const RGNDATAHEADER header{size, type, count, 0, {0, 0, 0, 0}};
  std::memcpy(bytes.data(), &header, sizeof header);
  // An empty vector may return a null pointer, which memcpy must not be given even for zero bytes.
  if (!rects.empty()) std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
  return bytes;
}

// The result points into the vector, which has to outlive it.
const RGNDATA* AsRegionData(const std::vector<std::uint8_t>& bytes) {
  return reinterpret_cast<const RGNDATA*>(bytes.data());
}

TEST(ExtCreateRegion, RefusesMalformedDataAndHonoursTheCount) {
  const std::vector<RECT> rects{{0, 0, 2, 2}, {5, 5, 6, 6}};
  struct Case {
    const char* what;
    DWORD size, type, count;
    DWORD bytesGiven;  // 0: all
  };
  // The full data is 32 + 2 * 16 = 64 bytes. A count of 3 would need 80, and a given size of 48
  // holds only one rectangle. The huge count times 16 is 2 to the power of 32, which wraps to 0 in
  // 32 bits, so the size check cannot rely on a 32-bit product.
  for (const Case& c : {Case{"header size", 31, RDH_RECTANGLES, 2, 0}, Case{"type", 32, 2, 2, 0},
                        Case{"count beyond data", 32, RDH_RECTANGLES, 3, 0},
                        Case{"count beyond given size", 32, RDH_RECTANGLES, 2, 32 + 16},
                        Case{"shorter than a header", 32, RDH_RECTANGLES, 0, 31},
                        Case{"huge count", 32, RDH_RECTANGLES, 0x10000000, 0}}) {
    const auto bytes = RegionBytes(c.size, c.type, c.count, rects);
    const DWORD given = c.bytesGiven != 0 ? c.bytesGiven : static_cast<DWORD>(bytes.size());
    EXPECT_EQ(ExtCreateRegion(nullptr, given, AsRegionData(bytes)), nullptr) << c.what;
  }
  EXPECT_EQ(ExtCreateRegion(nullptr, 100, nullptr), nullptr);
  const auto bytes = RegionBytes(32, RDH_RECTANGLES, 1, rects);
  // The 0.5 shears the shape, and a sheared rectangle can no longer be expressed as rectangles.
  const XFORM skew{1, 0.5f, 0, 1, 0, 0};
  EXPECT_EQ(ExtCreateRegion(&skew, static_cast<DWORD>(bytes.size()), AsRegionData(bytes)), nullptr);
  HRGN one = ExtCreateRegion(nullptr, static_cast<DWORD>(bytes.size()), AsRegionData(bytes));
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(PtInRegion(one, 1, 1));
  EXPECT_FALSE(PtInRegion(one, 5, 5));  // beyond nCount
  DeleteObject(one);
}

TEST(ExtCreateRegion, RoundTripsThroughGetRegionData) {
  HRGN source = platform::win::CreateRegionFromRects({RECT{0, 0, 3, 1}, RECT{5, 0, 9, 1}, RECT{1, 1, 4, 7}});
  // A null buffer only asks for the size, here 32 + 3 * 16 = 80 bytes.
  const DWORD needed = GetRegionData(source, 0, nullptr);
  ASSERT_EQ(needed, sizeof(RGNDATAHEADER) + 3 * sizeof(RECT));
  std::vector<std::uint8_t> bytes(needed);
  ASSERT_EQ(GetRegionData(source, needed, reinterpret_cast<RGNDATA*>(bytes.data())), needed);
  const auto* data = reinterpret_cast<const RGNDATA*>(bytes.data());
  EXPECT_EQ(data->rdh.nCount, 3u);
  // The bounds span the whole region: the right edge comes from the second rectangle and the
  // bottom from the third.
  EXPECT_EQ(data->rdh.rcBound.right, 9);
  EXPECT_EQ(data->rdh.rcBound.bottom, 7);
  HRGN copy = ExtCreateRegion(nullptr, needed, data);
  EXPECT_TRUE(EqualRgn(source, copy));
  DeleteObject(source);
  DeleteObject(copy);
}

}  // namespace
