/*
 * Checks how a range of maximum, start and end stays consistent when one of them is set, which
 * notices that sends, and how ranges are stored. The setters refuse or correct bad values but
 * loading does not, so LoadRange can put a range into states that the setters have to repair.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelFixtures.h"
#include "mediadata/CSliceDuration.h"

namespace {

// A range as a file gives it, which the validations never saw.
void LoadRange(CDuration& range, double max, double start, double end) {
  // After the header the values go in the order in which they are loaded: maximum, start, end.
  CPersistStorage stream;
  stream.Save(ULONG{0});
  stream.Save(ULONG{3});
  stream.Save(ULONG{2000});
  for (double value : {max, start, end}) stream.Save(value);
  range.Load(stream);
}

struct SRange {
  double max, start, end;
};

enum ESetter { kSetMax, kSetStart, kSetEnd, kSetLength };

bool Set(CDuration& range, ESetter setter, double value) {
  switch (setter) {
    case kSetMax:
      return range.SetMax(value);
    case kSetStart:
      return range.SetStart(value);
    case kSetEnd:
      return range.SetEnd(value);
    case kSetLength:
      return range.SetDuration(value);
  }
  return false;
}

struct SRangeCase {
  const char* what;
  SRange before;
  ESetter setter;
  double value;
  bool changed;
  SRange after;
};

// A maximum of 0 means no limit, so a new range takes an end of 10. Past a maximum of 8, an end of
// 20 becomes 8 but a start of 20 becomes 0. A start beyond the end is refused, unless the range is
// already reversed: then the start goes to 0, or the end to the start. A length counts from the
// start: 1 + 2.5 gives an end of 3.5, cut to 3 by a maximum of 3.
TEST(CTimeRangeTest, ValidationsKeepTheRangeConsistent) {
  const SRangeCase cases[] = {
      {"end on a new range", {0, 0, 0}, kSetEnd, 10, true, {0, 0, 10}},
      {"start inside", {0, 0, 10}, kSetStart, 5, true, {0, 5, 10}},
      {"lower max pulls the end", {0, 5, 10}, kSetMax, 8, true, {8, 5, 8}},
      {"start beyond max is 0", {8, 5, 6}, kSetStart, 20, true, {8, 0, 6}},
      {"end beyond max is max", {8, 5, 6}, kSetEnd, 20, true, {8, 5, 8}},
      {"start beyond end stays", {0, 5, 8}, kSetStart, 9, false, {0, 5, 8}},
      {"end before start stays", {0, 5, 8}, kSetEnd, 3, false, {0, 5, 8}},
      {"reversed: end goes to start", {0, 5, 3}, kSetEnd, 2, true, {0, 5, 5}},
      {"reversed: start goes to 0", {0, 5, 3}, kSetStart, 6, true, {0, 0, 3}},
      {"negative start is 0", {0, 3, 5}, kSetStart, -2, true, {0, 0, 5}},
      {"max 0 is refused", {5, 1, 2}, kSetMax, 0, false, {5, 1, 2}},
      {"negative max is refused", {5, 1, 2}, kSetMax, -1, false, {5, 1, 2}},
      {"lower max resets a start beyond it", {10, 6, 9}, kSetMax, 4, true, {4, 0, 4}},
      {"length from the start", {0, 1, 1}, kSetLength, 2.5, true, {0, 1, 3.5}},
      {"length up to the max", {3, 1, 1}, kSetLength, 2.5, true, {3, 1, 3}},
  };
  for (const SRangeCase& c : cases) {
    CDuration range;
    LoadRange(range, c.before.max, c.before.start, c.before.end);
    EXPECT_EQ(Set(range, c.setter, c.value), c.changed) << c.what;
    EXPECT_EQ(range.GetMax(), c.after.max) << c.what;
    EXPECT_EQ(range.GetStart(), c.after.start) << c.what;
    EXPECT_EQ(range.GetEnd(), c.after.end) << c.what;
    EXPECT_EQ(range.GetDuration(), c.after.end - c.after.start) << c.what;
  }
}

// Only values that really move are announced: a maximum of 8 pulls the end of 5-10 but leaves the
// start. With 4, the range 6-9 loses both, the start going to 0 before the end goes to 4.
TEST(CTimeRangeTest, NewMaxIsAnnouncedBeforeStartAndEndFollow) {
  CDuration range;
  range.SetEnd(10);
  range.SetStart(5);
  CNoticeRecorder recorder(range);
  range.SetMax(8);
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kDurationMaxCode, kDurationEndCode}));

  CDuration beyond;
  LoadRange(beyond, 10, 6, 9);
  CNoticeRecorder heard(beyond);
  beyond.SetMax(4);
  EXPECT_EQ(heard.Codes(),
            (std::vector<LONG>{kDurationMaxCode, kDurationStartCode, kDurationEndCode}));
}

TEST(CTimeRangeTest, RangesLoadAsStoredAndRoundTrip) {
  CDuration reversed;
  LoadRange(reversed, 2, 5, 3);
  EXPECT_EQ(reversed.GetMax(), 2);
  EXPECT_EQ(reversed.GetStart(), 5);
  EXPECT_EQ(reversed.GetEnd(), 3);

  CSliceDuration slice;
  EXPECT_TRUE(slice.GetLinkNext());
  slice.SetMax(60);
  slice.SetEnd(42.25);
  slice.SetStart(12.5);
  // A new slice is linked, so storing false counts as a change.
  EXPECT_TRUE(slice.SetLinkNext(false));
  EXPECT_EQ(MaskedText(slice), "U:0 U:<id> U:2000 D:60 D:12.5 D:42.25 B:0");
  CSliceDuration loaded;
  CopyThroughStream(slice, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(slice));
  EXPECT_FALSE(loaded.GetLinkNext());
}

}  // namespace
