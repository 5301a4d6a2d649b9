#pragma once
// An audio format and the length of one block of it in samples. Internal to enginebase.
#include "win32/Types.h"

class CAudioBlock {
 public:
  CAudioBlock() = default;
  virtual ~CAudioBlock() = default;

  void SetFormat(ULONG sampleRate, USHORT channelCount);
  void SetDuration(double seconds);
  void ResetCounters();
  // Block length = rate x channels x duration, truncated; value goes to the third counter.
  void ComputeBlockLength(ULONG value);

  ULONG GetSampleRate() const { return mSampleRate; }
  USHORT GetChannelCount() const { return mChannelCount; }
  double GetDuration() const { return mDuration; }
  ULONG GetBlockLength() const { return mBlockLength; }
  ULONG GetCounter(int index) const { return mCounters[index]; }

 private:
  ULONG mSampleRate = 44100;
  USHORT mChannelCount = 2;
  double mDuration = 0.5;
  ULONG mBlockLength = 0;
  ULONG mCounters[3] = {};
};
