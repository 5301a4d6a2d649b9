/*
 * Computes a block's length in samples over all channels: 44,100 Hz, two channels and 0.5 seconds
 * give 44,100.
 */
#include "CAudioBlock.h"

void CAudioBlock::SetFormat(ULONG sampleRate, USHORT channelCount) {
  mSampleRate = sampleRate;
  mChannelCount = channelCount;
}

void CAudioBlock::SetDuration(double seconds) { mDuration = seconds; }

void CAudioBlock::ResetCounters() {
  for (ULONG& counter : mCounters) counter = 0;
}

void CAudioBlock::ComputeBlockLength(ULONG value) {
  mBlockLength = static_cast<ULONG>(static_cast<double>(mSampleRate) * mChannelCount * mDuration);
  mCounters[2] = value;
}
