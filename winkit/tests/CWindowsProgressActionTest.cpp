/*
 * Tests elapsed and remaining time of a progress action under a fake tick count, so that no test
 * has to wait. The progress value and child are set directly on a small subclass, and the clock is
 * moved by hand between StartProgress and the getters. Results are in whole seconds, while ticks
 * are milliseconds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "win32/Time.h"
#include "winkit/CWindowsProgressAction.h"

namespace {

class CTimedAction : public CWindowsProgressAction {
 public:
  double GetProgress() override { return mProgress; }
  CProgressAction* GetChildAction() override { return mChild; }

  double mProgress = 0.0;
  CProgressAction* mChild = nullptr;
};

TEST(CWindowsProgressAction, PassedAndEstimatedTimesFollowTheTickCount) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The estimate is passed * (1 - progress) / progress: 30 s at 0.25 leaves 30 * 0.75 / 0.25 = 90.
  // In the wrapped case the unsigned difference is 4096 + 4000 = 8096 ms, hence 8 s.
  const struct {
    DWORD start;
    DWORD now;
    double progress;
    double passed;
    double estimate;
  } cases[] = {
      {0, 30000, 0.25, 30, 90},
      {0, 29999, 0.5, 29, 29},  // elapsed is whole seconds, the fraction dropped
      {0, 10000, 0.6, 10, 7},   // 6.67 rounds up
      {0, 10000, 0.75, 10, 3},  // 3.33 rounds down
      {0, 30000, 1.0, 30, 0},
      {0, 1999, 0.5, 1, 1},
      {5000, 5999, 0.5, 0, 0},
      {0xFFFFF000, 0x00000FA0, 0.5, 8, 8},  // the tick count wrapped meanwhile
      {0, 30000, 0.0, 30, 0},               // no progress yet: nothing to divide by
      {0, 30000, -0.5, 30, 0},
      {0, 30000, nan, 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.now << " at " << c.progress);
    // The fake clock must be in place before StartProgress, which takes its start tick from it.
    StFakeTickCount clock(c.start);
    CTimedAction action;
    action.StartProgress();
    action.mProgress = c.progress;
    clock.Set(c.now);
    EXPECT_EQ(action.GetPassedTime(), c.passed);
    EXPECT_EQ(action.GetEstimateTime(), c.estimate);
  }
}

TEST(CWindowsProgressAction, TimingRunsFromStartUpUntilStartedAndRestartsOnEachStart) {
  StFakeTickCount clock(123456);
  CTimedAction action;
  EXPECT_EQ(action.GetPassedTime(), 123);
  action.StartProgress();
  clock.Advance(4000);
  EXPECT_EQ(action.GetPassedTime(), 4);
  action.StartProgress();
  EXPECT_EQ(action.GetPassedTime(), 0);
}

TEST(CWindowsProgressAction, DetailTimesAreTheTimedChildsAndZeroWithoutOne) {
  StFakeTickCount clock(0);
  CTimedAction job;
  EXPECT_EQ(job.GetDetailPassedTime(), 0);
  EXPECT_EQ(job.GetDetailEstimateTime(), 0);

  CProgressAction untimed;
  job.mChild = &untimed;
  clock.Set(20000);
  EXPECT_EQ(job.GetDetailPassedTime(), 0) << "a child without timing has none to give";
  EXPECT_EQ(job.GetDetailEstimateTime(), 0);

  CTimedAction item;
  item.StartProgress();
  item.mProgress = 0.25;
  job.mChild = &item;
  job.mProgress = 0.5;
  // The clock now reads 30000. The item started at 20000, giving 10 s passed and 10 * 0.75 / 0.25
  // = 30 left; the job was never started, so it counts from tick 0.
  clock.Advance(10000);
  EXPECT_EQ(job.GetDetailPassedTime(), 10);
  EXPECT_EQ(job.GetDetailEstimateTime(), 30);
  EXPECT_EQ(job.GetPassedTime(), 30) << "the job keeps its own time";
  EXPECT_EQ(job.GetEstimateTime(), 30);
}

}  // namespace
