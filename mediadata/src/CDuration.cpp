/*
 * Holds a time range in seconds whose start and end are checked against each other and against a
 * maximum, where 0 means no limit. Setters replace a bad value with a usable one or keep the old
 * one.
 */
#include "mediadata/CDuration.h"

#include "enginebase/CPersistStorage.h"

bool CDuration::SetMax(double seconds) {
  return ChangeProperty(mMax, ValidateMax(seconds), kDurationMaxCode,
                        &CDuration::SideEffectMaxChanged);
}

bool CDuration::SetStart(double seconds) {
  return ChangeProperty(mStart, ValidateStart(seconds), kDurationStartCode,
                        &CDuration::SideEffectStartChanged);
}

bool CDuration::SetEnd(double seconds) {
  return ChangeProperty(mEnd, ValidateEnd(seconds), kDurationEndCode,
                        &CDuration::SideEffectEndChanged);
}

bool CDuration::SetDuration(double length) { return SetEnd(mStart + length); }

double CDuration::ValidateMax(double seconds) const { return seconds > 0 ? seconds : mMax; }

void CDuration::SideEffectMaxChanged() {
  // Start goes first. With a maximum of 5, start 6 and end 8, start falls to 0 and end then to 5;
  // end first would be put back to 8.
  SetStart(mStart);
  SetEnd(mEnd);
}

double CDuration::ValidateStart(double seconds) const {
  double start = seconds < 0 ? 0 : seconds;
  // With maximum 10 and range 2 to 8, a start of 12 becomes 0, while 9 lies past the end and
  // leaves 2.
  if (mMax != 0 && start > mMax) start = 0;
  if (start > mEnd) start = mStart <= mEnd ? mStart : 0;
  return start;
}

double CDuration::ValidateEnd(double seconds) const {
  double end = seconds;
  if (mMax != 0 && end > mMax) end = mMax;
  // An end before the start keeps the old end if that is still past the start, else the range
  // becomes empty.
  if (end < mStart) end = mEnd > mStart ? mEnd : mStart;
  return end;
}

void CDuration::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  storage.Save(mMax);
  storage.Save(mStart);
  storage.Save(mEnd);
}

void CDuration::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  storage.Load(mMax);
  storage.Load(mStart);
  storage.Load(mEnd);
}
