#pragma once
// One track of a movie, read by its own reader. Positions are in the track's time units (100 ns,
// so the time scale is 10^7) on the movie's time line. The current position and the stop are
// atomics: the seeking calls set them on the caller's thread while the pin's worker reads.
// Everything else belongs to the pin's worker (under the pin's lock).
#include <atomic>
#include <string>

#include "dshow/Types.h"
#include "quicktime/CQtMovieFile.h"

class CQuickTimeTrack {
 public:
  static constexpr double kTimeScale = 1e7;

  CQuickTimeTrack(const std::string& path, const SQtTrackInfo& info) : mPath(path), mInfo(info) {}
  virtual ~CQuickTimeTrack() = default;
  CQuickTimeTrack(const CQuickTimeTrack&) = delete;
  CQuickTimeTrack& operator=(const CQuickTimeTrack&) = delete;

  virtual bool IsOpen() const = 0;
  // Opens the track's reader (closing an open one first; a closed track keeps the position it
  // was sought to); false when it cannot be read.
  virtual bool Open() = 0;
  // Back to the start: current position and read end 0.
  virtual void Close();
  virtual DWORD GetTrackType() const = 0;
  // The next read starts at `seconds`.
  void Seek(double seconds);
  double GetPosition() const { return mCurrent / kTimeScale; }
  // Where the track ends on the movie's time line.
  double GetEndSeconds() const { return (mInfo.start + mInfo.duration) / kTimeScale; }
  double GetStopSeconds() const { return EffectiveStop() / kTimeScale; }
  void SetStop(double seconds);
  // Reads the next frame into `buffer` (`length`: its size in, the bytes written out) with its
  // times in seconds and whether it follows the last one read; false at the end of the track or
  // on a read error.
  virtual bool ReadFrame(BYTE* buffer, LONG* length, double* start, double* stop, bool* contiguous) = 0;

 protected:
  static REFERENCE_TIME ToUnits(double seconds) { return static_cast<REFERENCE_TIME>(seconds * kTimeScale + 0.5); }
  // The stop when one is set before the track's end, else its end (none known: no end).
  REFERENCE_TIME EffectiveStop() const;
  bool AtEnd() const { return mCurrent >= EffectiveStop(); }

  const std::string mPath;
  const SQtTrackInfo mInfo;
  std::atomic<REFERENCE_TIME> mCurrent{0};
  std::atomic<REFERENCE_TIME> mStop{0};  // 0: none
  REFERENCE_TIME mReadEnd = 0;           // where the last read stopped
};
