#include "avlayer/CFrameTimes.h"

#include <algorithm>
#include <functional>

void CFrameTimes::PopSmallest() {
  std::pop_heap(mHeld.begin(), mHeld.end(), std::greater<>());
  mHeld.pop_back();
}

int64_t CFrameTimes::Push(std::optional<REFERENCE_TIME> start) {
  const int64_t tag = mNextTag++;
  mPending.emplace_back(tag, start.has_value());
  if (mPending.size() > mMostHeld) mPending.erase(mPending.begin());
  if (start) {
    mHeld.push_back(*start);
    std::push_heap(mHeld.begin(), mHeld.end(), std::greater<>());
    while (mHeld.size() > mMostHeld) PopSmallest();
  }
  return tag;
}

bool CFrameTimes::DropLost(int64_t tag, bool bidirectional) {
  const auto own = std::find_if(mPending.begin(), mPending.end(), [tag](const auto& entry) { return entry.first == tag; });
  if (own == mPending.end()) {
    // Taken for lost before (a B-frame kept in its place): the next loss is already paid for.
    if (tag < mNextTag) ++mCredit;
    return true;
  }
  const bool timed = own->second;
  // The packets before this frame's gave nothing, but for the key or P-frame decoded last before
  // a B-frame, which is shown after it.
  const size_t ownIndex = static_cast<size_t>(own - mPending.begin());
  const size_t lost = bidirectional && ownIndex > 0 ? ownIndex - 1 : ownIndex;
  for (size_t i = 0; i < lost; ++i) {
    if (!mPending[i].second) continue;
    if (mCredit > 0)
      --mCredit;
    else if (!mHeld.empty())
      PopSmallest();
  }
  mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(ownIndex));
  mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(lost));
  return timed;
}

void CFrameTimes::Next(int64_t tag, bool bidirectional, REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  // A frame whose packet had no time follows the one before: the times held are the others'.
  const bool timed = tag < 0 || DropLost(tag, bidirectional);
  REFERENCE_TIME begin = mLastStop;
  if (timed && !mHeld.empty()) {
    begin = mHeld.front();
    PopSmallest();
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
  mPending.clear();
  mCredit = 0;
  mLastStop = start;
  mLastStart.reset();
}
