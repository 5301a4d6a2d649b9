#pragma once
// Times of decoded video frames in presentation order. The input times are kept in order and
// each frame takes the smallest: containers that store decoding times only (AVI) and those that
// store presentation times in decoding order both come out right. A frame whose packet had no
// time gets the previous frame's stop (the times held are those of other packets); a frame
// without a length lasts one frame time, or as long as the frame before it when the stream has
// no nominal rate.
//
// Each packet gets a tag (its number) that the decoder passes on to the frame it makes, so the
// packets that never give a frame are found: a corrupt one, or the B-frames after a seek that
// refer to pictures before the key frame. Their times leave with them, so the frames after them
// keep their own.
#include <optional>
#include <utility>
#include <vector>

#include "dshow/Types.h"

class CFrameTimes {
 public:
  // More held times than any decoder's delay: the oldest belong to packets that gave no frame.
  static constexpr size_t kMostDelay = 32;

  // `frameTime` is the nominal length of a frame (0 when unknown); `mostHeld` the most packets
  // that may be in the decoder at once, whose times are held (more: the oldest gave no frame).
  explicit CFrameTimes(REFERENCE_TIME frameTime = 0, size_t mostHeld = kMostDelay)
      : mFrameTime(frameTime), mMostHeld(mostHeld) {}

  // A packet given to the decoder, with its start when it has one: the tag to give the decoder
  // with it (as the packet's pts).
  int64_t Push(std::optional<REFERENCE_TIME> start);
  // The start and stop of the next frame out of the decoder. `tag` is the frame's (its pts; a
  // negative one when the decoder passed none), `bidirectional` whether it is a B-frame: a
  // frame out drops the times of the packets before it that gave nothing, except the one key or
  // P-frame a B-frame is shown before.
  void Next(int64_t tag, bool bidirectional, REFERENCE_TIME* start, REFERENCE_TIME* stop);
  // A seek or flush: held times go; the next frame without a time starts at `start`.
  void Reset(REFERENCE_TIME start);
  void SetFrameTime(REFERENCE_TIME frameTime) { mFrameTime = frameTime; }

 private:
  void PopSmallest();
  // Drops the times of the packets before `tag` that gave no frame, and the frame's own entry;
  // whether the frame's packet had a time (a tag no longer pending counts as timed).
  bool DropLost(int64_t tag, bool bidirectional);

  REFERENCE_TIME mFrameTime;
  const size_t mMostHeld;
  std::vector<REFERENCE_TIME> mHeld;              // a min-heap
  std::vector<std::pair<int64_t, bool>> mPending;  // tags of packets without a frame yet, and whether timed
  int64_t mNextTag = 0;
  int mCredit = 0;  // packets counted as lost that gave a frame after all
  REFERENCE_TIME mLastStop = 0;
  std::optional<REFERENCE_TIME> mLastStart;
  REFERENCE_TIME mLastLength = 0;
};
