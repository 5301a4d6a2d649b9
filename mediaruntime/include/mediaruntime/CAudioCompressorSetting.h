#pragma once
// One output format an audio compressor offers.
#include "win32/Types.h"
#include "win32/WaveFormat.h"

class CAudioCompressorSetting {
 public:
  CAudioCompressorSetting() = default;
  CAudioCompressorSetting(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate)
      : mSampleRate(rate), mChannelCount(channels), mBitsPerSample(bits), mBitrate(bitrate) {}
  // The format's rate, channels and sample size, and its average byte rate times 8.
  explicit CAudioCompressorSetting(const WAVEFORMATEX& format)
      : CAudioCompressorSetting(format.nSamplesPerSec, format.nChannels, format.wBitsPerSample,
                                format.nAvgBytesPerSec * 8) {}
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
