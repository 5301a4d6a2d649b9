#pragma once
// Decoded audio frames into interleaved PCM of a chosen rate, channel count and sample size,
// over libswresample, with the output's times counted from its samples.
#include <optional>

#include "avlayer/TAvPtr.h"
#include "dshow/Types.h"

class CAvSampleConverter {
 public:
  CAvSampleConverter() = default;
  ~CAvSampleConverter();
  CAvSampleConverter(const CAvSampleConverter&) = delete;
  CAvSampleConverter& operator=(const CAvSampleConverter&) = delete;

  // The PCM the frames are converted into (8 or 16 bits).
  void SetOutput(DWORD sampleRate, WORD channels, WORD bits);
  // The largest number of output bytes that one frame of `frame`'s size can give.
  int MaxOutputBytes(const AVFrame& frame) const;
  // Converts one frame into `target` (room for `capacity` bytes): the bytes written, or a
  // negative AVERROR. `frameStart` (media time) re-syncs the output's clock when it drifts
  // by more than 10 ms; the output's start and stop are set.
  int Convert(const AVFrame& frame, std::optional<REFERENCE_TIME> frameStart, BYTE* target, int capacity,
              REFERENCE_TIME* start, REFERENCE_TIME* stop);
  // A seek or flush: the next output starts at `start` (or at the next frame's time).
  void Reset(std::optional<REFERENCE_TIME> start);

 private:
  bool Configure(const AVFrame& frame);

  TAvPtr<SwrContext> mContext;
  int mInputRate = 0, mInputFormat = -1;
  AVChannelLayout mInputLayout{};
  DWORD mRate = 0;
  WORD mChannels = 0, mBits = 16;
  std::optional<REFERENCE_TIME> mBase;  // media time of the first sample counted
  int64_t mSamples = 0;                 // output samples since the base
};
