/*
 * Computes set operations and hit tests on sorted rectangle lists by sweeping them band by band
 * from top to bottom. CombineRects cuts two lists into strips in which neither changes,
 * CombineSpans resolves each strip from left to right, and BandWriter appends the result, merging
 * a strip that repeats the one above. RectsFromList brings arbitrary rectangles into the canonical
 * form that the binary searches and merges elsewhere depend on. Nothing is kept between calls, and
 * an empty list stands for the empty region.
 */
#include "platform/win/gdi/region_ops.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/win/gdi.h"

namespace platform::win {
namespace {

// Serves both as the largest coordinate and as the position of an edge that does not exist.
constexpr LONG kInfinity = std::numeric_limits<LONG>::max();

struct Span {
  LONG left;
  LONG right;
};

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Returns the index just past the band that begins at `start`. Comparing tops is enough because
// bands do not overlap; a `start` at the end of the list is returned unchanged, which makes empty
// lists work.
std::size_t BandEnd(const Rects& rects, std::size_t start) {
  std::size_t end = start;
  while (end < rects.size() && rects[end].top == rects[start].top) ++end;
  return end;
}

// Appends bands to a canonical list, merging a band into the previous one when they touch and
// have the same spans.
class BandWriter {
 public:
  // Steps back to the first rectangle of the last band already in the list, so the first Add can
  // merge with it. With an empty list the loop stops before back() is reached.
  explicit BandWriter(Rects& out) : out_(out), lastBand_(out.size()) {
    while (lastBand_ > 0 && out_[lastBand_ - 1].top == out_.back().top) --lastBand_;
  }

  void Add(LONG top, LONG bottom, const std::vector<Span>& spans) {
    if (spans.empty() || top >= bottom) return;
    // Touching bands with equal spans become one taller band: 0–10 followed by 10–20, both
    // spanning 5–8, ends as a single rectangle from 0 to 20. A skipped empty strip leaves a gap,
    // so the bands around it fail the `bottom == top` test and stay apart.
    if (!out_.empty() && out_.back().bottom == top && SameSpans(spans)) {
      for (std::size_t i = lastBand_; i < out_.size(); ++i) out_[i].bottom = bottom;
      return;
    }
    lastBand_ = out_.size();
    for (const Span& s : spans) out_.push_back({s.left, top, s.right, bottom});
  }

 private:
  bool SameSpans(const std::vector<Span>& spans) const {
    // The counts are compared first, which also keeps the indexing below inside the list.
    if (out_.size() - lastBand_ != spans.size()) return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const RECT& r = out_[lastBand_ + i];
      if (r.left != spans[i].left || r.right != spans[i].right) return false;
    }
    return true;
  }

  // The writer appends to the caller's list, which must outlive it and must not be changed by
  // others meanwhile, or `lastBand_` goes stale.
  Rects& out_;
  std::size_t lastBand_;
};

bool Apply(RegionOp op, bool inA, bool inB) {
  switch (op) {
    case RegionOp::kAnd:
      return inA && inB;
    case RegionOp::kOr:
      return inA || inB;
    case RegionOp::kXor:
      return inA != inB;
    case RegionOp::kDiff:
      return inA && !inB;
  }
  return false;
}

// Combines two sorted lists of disjoint spans (taken from the rectangles of one band each) by
// walking their edges in order.
void CombineSpans(const RECT* a, const RECT* aEnd, const RECT* b, const RECT* bEnd, RegionOp op,
                  std::vector<Span>& out) {
  out.clear();
  bool inA = false;
  bool inB = false;
  bool inOut = false;
  LONG start = 0;
  while (a != aEnd || b != bEnd) {
    // The next edge of a list is the right side of its current span when inside it, otherwise the
    // left side. For kDiff with a = 0–10 and b = 4–6 the edges are 0, 4, 6 and 10, and the output
    // is 0–4 and 6–10.
    const LONG xa = a != aEnd ? (inA ? a->right : a->left) : kInfinity;
    const LONG xb = b != bEnd ? (inB ? b->right : b->left) : kInfinity;
    const LONG x = std::min(xa, xb);
    // Both lists consume an edge at `x` before the operation is evaluated, so 0–5 united with 5–9
    // gives one span 0–9. The end test is still needed, since a finished list reports kInfinity
    // and a real edge may lie there too.
    if (a != aEnd && xa == x) {
      if (inA) ++a;
      inA = !inA;
    }
    if (b != bEnd && xb == x) {
      if (inB) ++b;
      inB = !inB;
    }
    const bool now = Apply(op, inA, inB);
    if (now == inOut) continue;
    if (now) {
      start = x;
    } else {
      out.push_back({start, x});
    }
    inOut = now;
  }
}

// Appends canonical `bands` below the canonical `out`; only the first band can merge.
void AppendBands(Rects& out, const Rects& bands) {
  if (bands.empty()) return;
  // The remaining bands can be copied as they are: the second band either leaves a gap after the
  // first or has different spans, and that stays true if the first melts into `out`.
  const std::size_t firstEnd = BandEnd(bands, 0);
  std::vector<Span> spans;
  for (std::size_t i = 0; i < firstEnd; ++i) spans.push_back({bands[i].left, bands[i].right});
  BandWriter(out).Add(bands[0].top, bands[0].bottom, spans);
  out.insert(out.end(), bands.begin() + static_cast<std::ptrdiff_t>(firstEnd), bands.end());
}

bool IsBanded(const RECT* rects, std::size_t count) {
  const RECT* previous = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const RECT& r = rects[i];
    if (IsEmpty(r)) continue;
    if (previous != nullptr) {
      // Neighbours in one band must share top and bottom and must not overlap. Anything else has
      // to start at or below the previous bottom, so rectangles with the same top but different
      // heights are rejected.
      const bool sameBand = r.top == previous->top && r.bottom == previous->bottom && r.left >= previous->right;
      if (!sameBand && r.top < previous->bottom) return false;
    }
    previous = &r;
  }
  return true;
}

Rects FromBanded(const RECT* rects, std::size_t count) {
  Rects out;
  BandWriter writer(out);
  std::vector<Span> spans;
  LONG top = 0;
  LONG bottom = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const RECT& r = rects[i];
    if (IsEmpty(r)) continue;
    // The first rectangle also comes through here; its Add call has no spans and does nothing.
    if (spans.empty() || r.top != top) {
      writer.Add(top, bottom, spans);
      spans.clear();
      top = r.top;
      bottom = r.bottom;
    }
    // Touching rectangles are joined, since canonical spans may not touch: 0–5 and 5–9 become 0–9.
    if (!spans.empty() && spans.back().right == r.left) {
      spans.back().right = r.right;
    } else {
      spans.push_back({r.left, r.right});
    }
  }
  // The loop writes a band only when the next one starts, so the last is written here.
  writer.Add(top, bottom, spans);
  return out;
}

LONG Clamp(std::int64_t v) {
  return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), kInfinity));
}

}  // namespace

Rects CombineRects(const Rects& a, const Rects& b, RegionOp op) {
  Rects out;
  BandWriter writer(out);
  std::vector<Span> spans;
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  std::size_t ia = 0;
  std::size_t ib = 0;
  std::size_t ea = BandEnd(a, 0);
  std::size_t eb = BandEnd(b, 0);
  LONG y = std::numeric_limits<LONG>::min();
  while (ia < na || ib < nb) {
    // `y` is how far the sweep has come. A band that is partly consumed starts again at `y`, not
    // at its own top.
    const LONG at = ia < na ? std::max(a[ia].top, y) : kInfinity;
    const LONG bt = ib < nb ? std::max(b[ib].top, y) : kInfinity;
    const LONG top = std::min(at, bt);
    const bool useA = ia < na && at == top;
    const bool useB = ib < nb && bt == top;
    // The strip ends at the nearest change: the end of an active band or the start of a waiting
    // one. Bands 0–10 in `a` and 5–15 in `b` give strips 0–5 with `a` alone, 5–10 with both and
    // 10–15 with `b` alone.
    LONG bottom = kInfinity;
    if (ia < na) bottom = std::min(bottom, useA ? a[ia].bottom : at);
    if (ib < nb) bottom = std::min(bottom, useB ? b[ib].bottom : bt);
    const RECT* aBegin = useA ? a.data() + ia : nullptr;
    const RECT* aEnd = useA ? a.data() + ea : nullptr;
    const RECT* bBegin = useB ? b.data() + ib : nullptr;
    const RECT* bEnd = useB ? b.data() + eb : nullptr;
    CombineSpans(aBegin, aEnd, bBegin, bEnd, op, spans);
    writer.Add(top, bottom, spans);
    y = bottom;
    // A band is left only when the sweep has reached its bottom; until then it takes part in the
    // next strip.
    if (ia < na && a[ia].bottom <= y) {
      ia = ea;
      ea = BandEnd(a, ia);
    }
    if (ib < nb && b[ib].bottom <= y) {
      ib = eb;
      eb = BandEnd(b, ib);
    }
  }
  return out;
}

void UniteInPlace(Rects& a, const Rects& b) {
  if (b.empty()) return;
  if (a.empty()) {
    a = b;
    return;
  }
  const LONG top = b.front().top;
  // Bottoms do not decrease along a canonical list, so a binary search works. A band ending
  // exactly at `top` stays in place, and AppendBands merges it if the spans match.
  const auto untouched = std::partition_point(a.begin(), a.end(), [top](const RECT& r) { return r.bottom <= top; });
  if (untouched == a.end()) {
    AppendBands(a, b);
    return;
  }
  // The affected bands are copied before being erased, because they are an input to the union that
  // replaces them. With bands 0–10, 10–20 and 20–30 and `b` starting at 15, only the last two are
  // redone.
  const Rects tail(untouched, a.end());
  a.erase(untouched, a.end());
  AppendBands(a, CombineRects(tail, b, RegionOp::kOr));
}

Rects RectsFromList(const RECT* rects, std::size_t count) {
  if (IsBanded(rects, count)) return FromBanded(rects, count);
  std::vector<RECT> sorted;
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsEmpty(rects[i])) sorted.push_back(rects[i]);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const RECT& l, const RECT& r) { return l.top != r.top ? l.top < r.top : l.left < r.left; });
  std::vector<Rects> level;
  level.reserve(sorted.size());
  for (const RECT& r : sorted) level.push_back({r});
  // Lists are united in pairs, so five lists become three, then two, then one. That keeps most
  // unions small, where adding one rectangle at a time would walk the growing result again and
  // again.
  while (level.size() > 1) {
    std::vector<Rects> next;
    next.reserve((level.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < level.size(); i += 2)
      next.push_back(CombineRects(level[i], level[i + 1], RegionOp::kOr));
    if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
    level = std::move(next);
  }
  return level.empty() ? Rects{} : std::move(level.front());
}

RECT BoundsOf(const Rects& rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  // The order of the bands gives top and bottom directly, but left and right can lie in any band
  // and need the scan.
  RECT box{kInfinity, rects.front().top, std::numeric_limits<LONG>::min(), rects.back().bottom};
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
  }
  return box;
}

void OffsetRects(Rects& rects, int dx, int dy) {
  bool clamped = false;
  const auto shift = [&clamped](LONG& v, int by) {
    // The sum is taken in 64 bits, so a move past the LONG range is noticed and clamped instead of
    // overflowing.
    const std::int64_t moved = std::int64_t{v} + by;
    v = Clamp(moved);
    clamped = clamped || v != moved;
  };
  for (RECT& r : rects) {
    shift(r.left, dx);
    shift(r.right, dx);
    shift(r.top, dy);
    shift(r.bottom, dy);
  }
  // Rectangles pressed against the coordinate limits may flatten or meet: sort them out again.
  if (clamped) rects = RectsFromList(rects.data(), rects.size());
}

// Right and bottom edges are outside: {0, 0, 10, 10} contains (0, 0) but not (10, 10). One binary
// search finds the band and a second finds the span within it.
bool RectsContain(const Rects& rects, int x, int y) {
  auto band = std::partition_point(rects.begin(), rects.end(), [y](const RECT& r) { return r.bottom <= y; });
  if (band == rects.end() || band->top > y) return false;
  const LONG top = band->top;
  auto bandEnd = std::find_if(band, rects.end(), [top](const RECT& r) { return r.top != top; });
  auto span = std::partition_point(band, bandEnd, [x](const RECT& r) { return r.right <= x; });
  return span != bandEnd && span->left <= x;
}

bool RectsIntersect(const Rects& rects, const RECT& r) {
  if (IsEmpty(r)) return false;
  auto it = std::partition_point(rects.begin(), rects.end(), [&r](const RECT& q) { return q.bottom <= r.top; });
  // The search skipped bands ending at or above `r`, and the loop stops at the first band below
  // it. Rectangles that only share an edge do not intersect.
  for (; it != rects.end() && it->top < r.bottom; ++it) {
    if (it->left < r.right && it->right > r.left) return true;
  }
  return false;
}

Rects RectsWithin(const Rects& rects, const RECT& r) {
  Rects cut;
  if (IsEmpty(r)) return cut;
  auto it = std::partition_point(rects.begin(), rects.end(), [&r](const RECT& q) { return q.bottom <= r.top; });
  for (; it != rects.end() && it->top < r.bottom; ++it) {
    const RECT part{std::max(it->left, r.left), std::max(it->top, r.top), std::min(it->right, r.right),
                    std::min(it->bottom, r.bottom)};
    if (!IsEmpty(part)) cut.push_back(part);
  }
  // Cutting can leave touching bands with equal spans, which the canonical form merges.
  return RectsFromList(cut.data(), cut.size());
}

int RegionComplexity(const Rects& rects) {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace platform::win
