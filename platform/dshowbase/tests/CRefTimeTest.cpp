/*
 * Fixes the scaling of times: a LONG is multiplied by 10000, and Millisecs divides by 10000 and
 * drops the remainder, so 399999 gives 39.
 */
#include <gtest/gtest.h>

#include "dshowbase/CRefTime.h"

namespace {

TEST(CRefTimeTest, ThirtyTwoBitCountsAreMillisecondsAndSixtyFourBitOnesUnits) {
  EXPECT_EQ(REFERENCE_TIME(CRefTime(LONG(40))), 400000);
  EXPECT_EQ(REFERENCE_TIME(CRefTime(REFERENCE_TIME(40))), 40);
  EXPECT_EQ(CRefTime(REFERENCE_TIME(399999)).Millisecs(), 39);
  EXPECT_EQ(CRefTime(REFERENCE_TIME(-10000)).Millisecs(), -1);
  EXPECT_EQ(MILLISECONDS_TO_100NS_UNITS(1500), 15000000);
  EXPECT_EQ(UNITS / MILLISECONDS, 10000);
}

}  // namespace
