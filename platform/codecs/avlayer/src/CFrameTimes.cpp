#include "avlayer/CFrameTimes.h"

#include <algorithm>
#include <functional>

void CFrameTimes::Push(std::optional<REFERENCE_TIME> start) {
  if (!start) return;
  mHeld.push_back(*start);
  std::push_heap(mHeld.begin(), mHeld.end(), std::greater<>());
  while (mHeld.size() > kMaxHeld) {
    std::pop_heap(mHeld.begin(), mHeld.end(), std::greater<>());
    mHeld.pop_back();
  }
}

void CFrameTimes::Next(REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  REFERENCE_TIME begin = mLastStop;
  if (!mHeld.empty()) {
    std::pop_heap(mHeld.begin(), mHeld.end(), std::greater<>());
    begin = mHeld.back();
    mHeld.pop_back();
  }
  // The next frame's time ends this one, so variable rates keep their lengths; when nothing
  // more is held, the nominal length serves, else the length of the frame before.
  const REFERENCE_TIME length = mFrameTime > 0 ? mFrameTime : mLastLength > 0 ? mLastLength : 1;
  REFERENCE_TIME end = begin + length;
  if (!mHeld.empty() && mHeld.front() > begin) end = mHeld.front();
  if (mLastStart && begin > *mLastStart) mLastLength = begin - *mLastStart;
  mLastStart = begin;
  *start = begin;
  *stop = end;
  mLastStop = end;
}

void CFrameTimes::Reset(REFERENCE_TIME start) {
  mHeld.clear();
  mLastStop = start;
  mLastStart.reset();
}
