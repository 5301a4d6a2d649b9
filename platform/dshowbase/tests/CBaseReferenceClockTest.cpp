/*
 * Checks that a reference clock's time never runs backwards and that its one-shot advises fire
 * when due. The tests move the clock's private time by hand with Set, so due times don't depend on
 * real time. To show that an event was not set, they first wait for a second advise that must
 * fire, then poll the first event without waiting.
 */
#include <gtest/gtest.h>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"
#include "win32/Sync.h"

namespace {

constexpr DWORD kWaitMs = kTestWaitMilliseconds;

class CBaseReferenceClockTest : public ::testing::Test {
 protected:
  ~CBaseReferenceClockTest() override { CloseHandle(mEvent); }
  HEVENT Event() const { return reinterpret_cast<HEVENT>(mEvent); }
  // The event resets itself, so a successful wait also consumes the signal, and a wait of 0 is a
  // plain poll.
  bool Set(DWORD ms) { return WaitForSingleObject(mEvent, ms) == WAIT_OBJECT_0; }

  Held<CTestClock> mClock{new CTestClock};
  HANDLE mEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
};

TEST_F(CBaseReferenceClockTest, TheTimeHandedOutNeverGoesBack) {
  REFERENCE_TIME time = 0;
  mClock->Set(500);
  ASSERT_EQ(mClock->GetTime(&time), S_OK);
  EXPECT_EQ(time, 500);
  mClock->Set(200);  // a private time that jumped back (a device restarted)
  ASSERT_EQ(mClock->GetTime(&time), S_OK);
  // The private time of 200 lies behind the 500 already handed out, so 500 is repeated until the
  // private time passes it.
  EXPECT_EQ(time, 500);
  mClock->Set(700);
  ASSERT_EQ(mClock->GetTime(&time), S_OK);
  EXPECT_EQ(time, 700);
}

TEST_F(CBaseReferenceClockTest, AnAdviseIsSetWhenItsTimeComesAndNotBefore) {
  // An advise is due at base plus offset: this one at 1000 + 500 = 1500, the witness below at
  // 1499.
  DWORD_PTR cookie = 0, witness = 0;
  ASSERT_EQ(mClock->AdviseTime(1000, 500, Event(), &cookie), S_OK);
  // A pass serves the advises in the order they were asked: once an advise for 1499, asked after
  // the one for 1500, is set, the pass at 1499 has gone by the one for 1500.
  HANDLE passed = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  ASSERT_EQ(mClock->AdviseTime(1000, 499, reinterpret_cast<HEVENT>(passed), &witness), S_OK);
  mClock->Set(1499);
  ASSERT_EQ(WaitForSingleObject(passed, kWaitMs), WAIT_OBJECT_0);
  CloseHandle(passed);
  EXPECT_FALSE(Set(0)) << "set before its time";
  mClock->Set(1500);
  EXPECT_TRUE(Set(kWaitMs));
  EXPECT_EQ(mClock->Unadvise(cookie), S_FALSE) << "a set advise is no longer pending";
  // Due at 0 + 100 = 100, while the clock already stands at 1500.
  ASSERT_EQ(mClock->AdviseTime(0, 100, Event(), &cookie), S_OK);
  EXPECT_TRUE(Set(kWaitMs)) << "a time that has passed is set at once";
}

TEST_F(CBaseReferenceClockTest, AnUnadvisedTimeIsNeverSetAndBadAdvisesAreRefused) {
  DWORD_PTR first = 0, second = 0;
  HANDLE other = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  ASSERT_EQ(mClock->AdviseTime(0, 100, Event(), &first), S_OK);
  ASSERT_EQ(mClock->AdviseTime(0, 100, reinterpret_cast<HEVENT>(other), &second), S_OK);
  // Two advises for the same time still need different cookies, or Unadvise could not tell them
  // apart.
  EXPECT_NE(first, second);
  EXPECT_EQ(mClock->Unadvise(first), S_OK);
  mClock->Set(100);
  EXPECT_EQ(WaitForSingleObject(other, kWaitMs), WAIT_OBJECT_0);
  EXPECT_FALSE(Set(0)) << "the clock serves its advises in one pass: the unadvised one is gone";
  CloseHandle(other);
  DWORD_PTR cookie = 0;
  EXPECT_EQ(mClock->AdviseTime(0, 1, 0, &cookie), E_INVALIDARG);
  // The largest 64-bit time plus 1 would overflow, so the sum is refused.
  EXPECT_EQ(mClock->AdviseTime(0x7FFFFFFFFFFFFFFFLL, 1, Event(), &cookie), E_INVALIDARG);
  EXPECT_EQ(mClock->AdviseTime(0, 1, Event(), nullptr), E_POINTER);
}

TEST_F(CBaseReferenceClockTest, AFilterAnswersWithItsClockAsItsOwnInterface) {
  IReferenceClock* clock = nullptr;
  ASSERT_EQ(mClock->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&clock)), S_OK);
  EXPECT_EQ(clock, static_cast<IReferenceClock*>(mClock.get()));
  clock->Release();
}

}  // namespace
