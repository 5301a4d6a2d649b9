#pragma once
// Measures the loudness of a block of PCM audio (unsigned 8-bit or little-endian signed 16-bit
// samples, channels interleaved) as one number: the mean sample magnitude of every 128th audio frame.
#include "win32/Types.h"

class CAudioIndicator {
 public:
  CAudioIndicator() = default;
  CAudioIndicator(const CAudioIndicator&) = delete;
  CAudioIndicator& operator=(const CAudioIndicator&) = delete;
  virtual ~CAudioIndicator();

  // Kept for the owner; the measurement does not depend on it.
  void SetSampleRate(ULONG rate) { mSampleRate = rate; }
  ULONG GetSampleRate() const { return mSampleRate; }
  void SetChannelCount(BYTE count) { mChannelCount = count; }
  // Samples take bits / 8 bytes, rounded up.
  void SetBitsPerSample(BYTE bits);

  // 0 to 32768. Only audio frames that end before the end of the block count; a block without one,
  // and a format whose frames have no bytes (no channels or no bits), measure 0.
  USHORT Process(const unsigned char* data, ULONG length) const;
  // The magnitude of one sample scaled to 16 bits, at most 32768; 0 for samples wider than 2 bytes.
  USHORT GetSampleValue(const unsigned char* sample) const;

 private:
  ULONG mSampleRate = 22050;
  BYTE mChannelCount = 2;
  BYTE mBitsPerSample = 16;
  BYTE mBytesPerSample = 2;
};
