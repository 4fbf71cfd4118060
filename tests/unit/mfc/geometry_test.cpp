/*
 * Checks rectangle and point arithmetic: edge-exclusive hit testing, intersection and union,
 * moving and resizing, and signed coordinates unpacked from an LPARAM.
 */
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"

namespace {

TEST(CRectTest, PointInRectExcludesRightAndBottomEdges) {
  CRect r(10, 20, 30, 40);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 39)));
  EXPECT_FALSE(r.PtInRect(CPoint(29, 40)));
  EXPECT_EQ(20, r.Width());
  EXPECT_EQ(CPoint(20, 30), r.CenterPoint());
  EXPECT_EQ(CPoint(30, 40), r.BottomRight());
}

TEST(CRectTest, IntersectionAndUnion) {
  CRect a(0, 0, 10, 10), b(5, 5, 20, 8), empty;
  CRect out;
  EXPECT_TRUE(out.IntersectRect(&a, &b));
  EXPECT_EQ(CRect(5, 5, 10, 8), out);
  // Box a ends at x = 10, where this one starts. Right edges are exclusive, so they share nothing
  // and out is reset to zeros.
  EXPECT_FALSE(out.IntersectRect(&a, CRect(10, 0, 12, 5)));
  EXPECT_TRUE(out.IsRectNull());
  EXPECT_TRUE(out.UnionRect(&a, &b));
  EXPECT_EQ(CRect(0, 0, 20, 10), out);
  EXPECT_TRUE(out.UnionRect(&empty, &b));
  EXPECT_EQ(b, out);
  EXPECT_EQ(CRect(5, 5, 10, 8), a & b);
}

TEST(CRectTest, MovesAndResizes) {
  CRect r(0, 0, 4, 4);
  r.OffsetRect(2, 3);
  EXPECT_EQ(CRect(2, 3, 6, 7), r);
  r.InflateRect(1, 2);
  EXPECT_EQ(CRect(1, 1, 7, 9), r);
  // Each side shrinks by its own amount: left 1+1=2, top 1+1=2, right 7-2=5, bottom 9-2=7.
  r.DeflateRect(1, 1, 2, 2);
  EXPECT_EQ(CRect(2, 2, 5, 7), r);
  EXPECT_TRUE(CRect(3, 3, 3, 9).IsRectEmpty());
  // As a WORD, -5 becomes 0xFFFB; without sign extension it would come back as 65531.
  CPoint p(GET_X_LPARAM(MAKELPARAM(static_cast<WORD>(-5), 7)), 7);
  EXPECT_EQ(CPoint(-5, 7), CPoint(MAKELPARAM(static_cast<WORD>(-5), 7)));
  EXPECT_EQ(CPoint(-5, 7), p);
  EXPECT_EQ(CSize(3, 5), CRect(2, 2, 5, 7).Size());
}

}  // namespace
