#pragma once
// Times of decoded video frames in presentation order. The input times are kept in order and
// each frame takes the smallest: containers that store decoding times only (AVI) and those that
// store presentation times in decoding order both come out right. A frame without a time gets
// the previous frame's stop; a frame without a length lasts one frame time, or as long as the
// frame before it when the stream has no nominal rate.
#include <optional>
#include <vector>

#include "dshow/Types.h"

class CFrameTimes {
 public:
  // `frameTime` is the nominal length of a frame (0 when unknown).
  explicit CFrameTimes(REFERENCE_TIME frameTime = 0) : mFrameTime(frameTime) {}

  // The start time of a packet that was given to the decoder.
  void Push(std::optional<REFERENCE_TIME> start);
  // Start and stop of the next frame out of the decoder.
  void Next(REFERENCE_TIME* start, REFERENCE_TIME* stop);
  // A seek or flush: held times go; the next frame without a time starts at `start`.
  void Reset(REFERENCE_TIME start);
  void SetFrameTime(REFERENCE_TIME frameTime) { mFrameTime = frameTime; }

 private:
  // More held times than any decoder's delay: the oldest belong to packets that gave no frame.
  static constexpr size_t kMaxHeld = 32;

  REFERENCE_TIME mFrameTime;
  std::vector<REFERENCE_TIME> mHeld;  // a min-heap
  REFERENCE_TIME mLastStop = 0;
  std::optional<REFERENCE_TIME> mLastStart;
  REFERENCE_TIME mLastLength = 0;
};
