#pragma once
// A sound track read as interleaved PCM of a chosen rate, channel count and sample size: the
// track's frames are decoded and converted, and what one read cannot take is kept for the next,
// so any buffer size serves. One thread at a time.
#include <vector>

#include "avlayer/CAvSampleConverter.h"
#include "quicktime/CQtTrackReader.h"

class CQtSoundConverter {
 public:
  // Opens the track `stream` of the file for PCM of `rate`, `channels` and 8 or 16 bits.
  bool Open(const std::string& path, int stream, DWORD rate, WORD channels, WORD bits);
  void Close();
  bool IsOpen() const { return mReader.IsOpen(); }
  // The next PCM starts at `time` (track time, 100-ns units).
  bool Seek(REFERENCE_TIME time);
  // Up to `capacity` bytes of whole sample frames, and the time of the first; false at the end
  // of the track (nothing written).
  bool Read(BYTE* buffer, LONG capacity, LONG* length, REFERENCE_TIME* start);

 private:
  // Decodes the next frame into the pending PCM; false at the end.
  bool Refill();
  REFERENCE_TIME BytesToTime(int64_t bytes) const;

  CQtTrackReader mReader;
  CAvSampleConverter mConverter;
  TAvPtr<AVFrame> mFrame;
  DWORD mRate = 0;
  int mBlockAlign = 0;
  std::vector<BYTE> mPending;      // converted, not yet read
  REFERENCE_TIME mPendingStart = 0;  // of its first byte
  REFERENCE_TIME mSkipTo = -1;       // after a seek: PCM before this time is dropped
};
