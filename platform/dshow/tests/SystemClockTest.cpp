// The system reference clock and its advises.
#include <gtest/gtest.h>

#include <limits>

#include "TComPtr.h"
#include "com/Runtime.h"
#include "dshow/Clock.h"
#include "win32/Sync.h"

namespace {

class SystemClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_SystemClock, nullptr, CLSCTX_INPROC_SERVER, IID_IReferenceClock,
                               mClock.ReceiveVoid()),
              S_OK);
    // Auto-reset and unset at first: a wait that succeeds also clears the event, so the second
    // wait of a test can't be met by the signal of an earlier advise.
    mEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  }
  void TearDown() override { CloseHandle(mEvent); }

  REFERENCE_TIME Now() {
    REFERENCE_TIME now = 0;
    EXPECT_EQ(mClock->GetTime(&now), S_OK);
    return now;
  }
  // The same handle in the type AdviseTime takes; the fixture keeps it and closes it in TearDown.
  HEVENT Event() const { return reinterpret_cast<HEVENT>(mEvent); }

  TComPtr<IReferenceClock> mClock;
  HANDLE mEvent = nullptr;
};

TEST_F(SystemClockTest, AdvisesSetTheirEventWhenTheTimeComes) {
  const REFERENCE_TIME start = Now();
  DWORD_PTR cookie = 0;
  // The due time is the base plus the offset, here one second before start, so the event is set
  // without a delay.
  ASSERT_EQ(mClock->AdviseTime(start, -kUnitsPerSecond, Event(), &cookie), S_OK);
  EXPECT_EQ(WaitForSingleObject(mEvent, INFINITE), WAIT_OBJECT_0) << "a time passed already";
  EXPECT_EQ(mClock->Unadvise(cookie), S_FALSE) << "no longer pending";

  // A fiftieth of a second, 20 ms, from a fresh reading of the clock.
  ASSERT_EQ(mClock->AdviseTime(Now(), kUnitsPerSecond / 50, Event(), &cookie), S_OK);
  EXPECT_EQ(WaitForSingleObject(mEvent, INFINITE), WAIT_OBJECT_0);
  // start was read before the base of this advise, so start plus 20 ms is at or before the due
  // time.
  EXPECT_GE(Now(), start + kUnitsPerSecond / 50) << "not before its time";
}

TEST_F(SystemClockTest, AnAdviseTakenBackNeverFires) {
  DWORD_PTR cookie = 0;
  ASSERT_EQ(mClock->AdviseTime(Now(), 3600 * kUnitsPerSecond, Event(), &cookie), S_OK);
  EXPECT_EQ(mClock->Unadvise(cookie), S_OK);
  EXPECT_EQ(mClock->Unadvise(cookie), S_FALSE);
  // A timeout of zero only looks at the event; the advise was an hour ahead.
  EXPECT_EQ(WaitForSingleObject(mEvent, 0), WAIT_TIMEOUT);
}

TEST_F(SystemClockTest, RefusesAdvisesItCannotKeep) {
  DWORD_PTR cookie = 0;
  EXPECT_EQ(mClock->AdviseTime(Now(), 0, Event(), nullptr), E_POINTER);
  EXPECT_EQ(mClock->AdviseTime(Now(), 0, 0, &cookie), E_INVALIDARG);
  EXPECT_EQ(mClock->AdviseTime(std::numeric_limits<REFERENCE_TIME>::max(), 1, Event(), &cookie), E_INVALIDARG)
      << "beyond the time range";
  // As far ahead as the clock can name: waits, and goes with the clock.
  EXPECT_EQ(mClock->AdviseTime(std::numeric_limits<REFERENCE_TIME>::max(), 0, Event(), &cookie), S_OK);
}

}  // namespace
