/*
 * Keeps the position and the stop in 100 ns units. A seek only stores the position; the next read
 * sees that it differs from the read end and moves the reader.
 */
#include "qtfilters/CQuickTimeTrack.h"

#include <limits>

void CQuickTimeTrack::Close() {
  mCurrent = 0;
  mReadEnd = 0;
}

void CQuickTimeTrack::Seek(double seconds) { mCurrent = ToUnits(seconds); }

void CQuickTimeTrack::SetStop(double seconds) { mStop = ToUnits(seconds); }

REFERENCE_TIME CQuickTimeTrack::EffectiveStop() const {
  const REFERENCE_TIME end =
      mInfo.duration > 0 ? mInfo.start + mInfo.duration : std::numeric_limits<REFERENCE_TIME>::max();
  // Loaded once, so the value tested is the value returned even if SetStop runs meanwhile.
  const REFERENCE_TIME stop = mStop;
  return stop != 0 && stop < end ? stop : end;
}
