#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelFixtures.h"
#include "mediadata/CSliceDuration.h"

namespace {

// A range as a file gives it, which the validations never saw.
void LoadRange(CDuration& range, double max, double start, double end) {
  CPersistStorage stream;
  stream.Save(ULONG{0});
  stream.Save(ULONG{3});
  stream.Save(ULONG{2000});
  for (double value : {max, start, end}) stream.Save(value);
  range.Load(stream);
}

struct SRangeCase {
  const char* what;
  double max, start, end;
  std::function<bool(CDuration&)> set;
  bool changed;
  double newMax, newStart, newEnd;
};

TEST(CTimeRangeTest, ValidationsKeepTheRangeConsistent) {
  const SRangeCase cases[] = {
      {"end on a new range", 0, 0, 0, [](CDuration& r) { return r.SetEnd(10); }, true, 0, 0, 10},
      {"start inside", 0, 0, 10, [](CDuration& r) { return r.SetStart(5); }, true, 0, 5, 10},
      {"lower max pulls the end", 0, 5, 10, [](CDuration& r) { return r.SetMax(8); }, true, 8, 5, 8},
      {"start beyond max is 0", 8, 5, 6, [](CDuration& r) { return r.SetStart(20); }, true, 8, 0, 6},
      {"end beyond max is max", 8, 5, 6, [](CDuration& r) { return r.SetEnd(20); }, true, 8, 5, 8},
      {"start beyond end stays", 0, 5, 8, [](CDuration& r) { return r.SetStart(9); }, false, 0, 5, 8},
      {"end before start stays", 0, 5, 8, [](CDuration& r) { return r.SetEnd(3); }, false, 0, 5, 8},
      {"reversed: end goes to start", 0, 5, 3, [](CDuration& r) { return r.SetEnd(2); }, true, 0, 5, 5},
      {"reversed: start goes to 0", 0, 5, 3, [](CDuration& r) { return r.SetStart(6); }, true, 0, 0, 3},
      {"negative start is 0", 0, 3, 5, [](CDuration& r) { return r.SetStart(-2); }, true, 0, 0, 5},
      {"max 0 is refused", 5, 1, 2, [](CDuration& r) { return r.SetMax(0); }, false, 5, 1, 2},
      {"negative max is refused", 5, 1, 2, [](CDuration& r) { return r.SetMax(-1); }, false, 5, 1, 2},
      {"lower max resets a start beyond it", 10, 6, 9, [](CDuration& r) { return r.SetMax(4); }, true, 4, 0, 4},
      {"length from the start", 0, 1, 1, [](CDuration& r) { return r.SetDuration(2.5); }, true, 0, 1, 3.5},
      {"length up to the max", 3, 1, 1, [](CDuration& r) { return r.SetDuration(2.5); }, true, 3, 1, 3},
  };
  for (const SRangeCase& c : cases) {
    CDuration range;
    LoadRange(range, c.max, c.start, c.end);
    EXPECT_EQ(c.set(range), c.changed) << c.what;
    EXPECT_EQ(range.GetMax(), c.newMax) << c.what;
    EXPECT_EQ(range.GetStart(), c.newStart) << c.what;
    EXPECT_EQ(range.GetEnd(), c.newEnd) << c.what;
    EXPECT_EQ(range.GetDuration(), c.newEnd - c.newStart) << c.what;
  }
}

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
  EXPECT_EQ(heard.Codes(), (std::vector<LONG>{kDurationMaxCode, kDurationStartCode, kDurationEndCode}));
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
  EXPECT_TRUE(slice.SetLinkNext(false));
  EXPECT_EQ(MaskedRecord(slice), (std::vector<std::string>{"U:0", "U:<id>", "U:2000", "D:60",
                                                           "D:12.5", "D:42.25", "B:0"}));
  CSliceDuration loaded;
  CopyThroughStream(slice, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(slice));
  EXPECT_FALSE(loaded.GetLinkNext());
}

}  // namespace
