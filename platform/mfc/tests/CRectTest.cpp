/*
 * Checks rectangle arithmetic, mostly by changing one rectangle step by step, so each expected
 * value builds on the one before.
 */
#include <gtest/gtest.h>

#include "mfc/CRect.h"

namespace {

TEST(CRectTest, RectanglesMeasureMoveAndGrowWithTheirRightAndBottomEdgesOutside) {
  CRect rect(10, 20, 110, 70);
  EXPECT_EQ(rect.Width(), 100);
  EXPECT_EQ(rect.Height(), 50);
  EXPECT_EQ(rect.CenterPoint(), CPoint(60, 45));
  EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(rect.PtInRect(CPoint(110, 45)));  // the right edge is outside
  rect.OffsetRect(-10, 5);
  // Both edges of an axis move together: 10 - 10 = 0 and 110 - 10 = 100 across, 20 + 5 = 25 and 70
  // + 5 = 75 down.
  EXPECT_EQ(rect, CRect(0, 25, 100, 75));
  rect.InflateRect(2, 3);
  EXPECT_EQ(rect, CRect(-2, 22, 102, 78));
  rect.DeflateRect(2, 3);
  rect.MoveToXY(5, 5);
  EXPECT_EQ(rect, CRect(CPoint(5, 5), CSize(100, 50)));
  CRect both;
  EXPECT_FALSE(both.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 5, 9, 9)));  // edges only touch
  EXPECT_TRUE(both.IsRectEmpty());
  EXPECT_TRUE(both.UnionRect(CRect(0, 0, 5, 5), CRect(5, 5, 9, 9)));
  EXPECT_EQ(both, CRect(0, 0, 9, 9));
}

}  // namespace
