#pragma once
// One output format an audio compressor offers.
#include "win32/Types.h"

class CAudioCompressorSetting {
 public:
  virtual ~CAudioCompressorSetting() = default;

  // Hz.
  ULONG GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(ULONG rate) { mSampleRate = rate; }
  USHORT GetChannelCount() const { return mChannelCount; }
  void SetChannelCount(USHORT channels) { mChannelCount = channels; }
  USHORT GetBitsPerSample() const { return mBitsPerSample; }
  void SetBitsPerSample(USHORT bits) { mBitsPerSample = bits; }
  // Bits per second: the format's average byte rate times 8.
  ULONG GetBitrate() const { return mBitrate; }
  void SetBitrate(ULONG bitrate) { mBitrate = bitrate; }

 private:
  ULONG mSampleRate = 22050;
  USHORT mChannelCount = 2;
  USHORT mBitsPerSample = 16;
  ULONG mBitrate = 0;
};
