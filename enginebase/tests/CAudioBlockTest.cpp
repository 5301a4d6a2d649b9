/*
 * Checks that the block length follows rate, channels and duration, that ComputeBlockLength stores
 * its argument as counter 2, and that ResetCounters sets it to zero.
 */
#include <gtest/gtest.h>

#include "../src/CAudioBlock.h"

namespace {

TEST(CAudioBlock, BlockLengthIsRateTimesChannelsTimesDurationTruncated) {
  CAudioBlock block;
  block.ComputeBlockLength(7);
  EXPECT_EQ(block.GetBlockLength(), 44100u);
  EXPECT_EQ(block.GetCounter(2), 7u);

  block.SetFormat(22050, 1);
  block.SetDuration(0.3333);
  block.ComputeBlockLength(0);
  EXPECT_EQ(block.GetBlockLength(), 7349u);  // 7349.265 truncated

  block.ComputeBlockLength(9);
  block.ResetCounters();
  EXPECT_EQ(block.GetCounter(2), 0u);
}

}  // namespace
