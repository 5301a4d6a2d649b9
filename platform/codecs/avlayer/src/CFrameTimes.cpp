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
  // The next frame's time ends this one, so variable rates keep their lengths; the nominal
  // length serves when nothing more is held.
  REFERENCE_TIME end = begin + (mFrameTime > 0 ? mFrameTime : 1);
  if (!mHeld.empty() && mHeld.front() > begin) end = mHeld.front();
  *start = begin;
  *stop = end;
  mLastStop = end;
}

void CFrameTimes::Reset(REFERENCE_TIME start) {
  mHeld.clear();
  mLastStop = start;
}
