/*
 * Exercises the Win32 style locks, events, waits, tick count and thread ids, partly on one thread
 * and partly across real ones. A wait with a timeout of 0 serves as a probe: it tells whether an
 * object is signalled without blocking, but it also takes the signal of an auto-reset event, so
 * the order of the probes matters. Waits that depend on another thread mostly use
 * kTestWaitMilliseconds, so a lost signal fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "testsupport/Deadlines.h"
#include "win32/Error.h"
#include "win32/Sync.h"
#include "win32/Thread.h"

namespace {

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);  // the holder may enter again
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);

  // A plain long on purpose: the section alone protects it. Four threads adding 10000 each must
  // give 40000, and an update lost to overlapping threads would leave less.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&section);
        counter = counter + 1;
        LeaveCriticalSection(&section);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&section);
}

// Both kinds pass the first wait after SetEvent. That wait uses up the auto-reset event's signal,
// so its second wait times out, while the manual-reset event stays signalled until ResetEvent.
TEST(Event, ManualResetStaysSignalledAndAutoResetReleasesOneWait) {
  const struct {
    BOOL manual;
    DWORD secondWait;
  } cases[] = {{TRUE, WAIT_OBJECT_0}, {FALSE, WAIT_TIMEOUT}};
  for (const auto& c : cases) {
    HANDLE event = CreateEvent(nullptr, c.manual, FALSE, "Receive Event");
    ASSERT_TRUE(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait);
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
  }
}

TEST(Event, SetOnOneThreadReleasesAWaiterOnAnother) {
  HANDLE started = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE go = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // Starts as a failure, so the check can't pass unless the waiter stored a result. It is read
  // after join, which makes the other thread's write visible.
  DWORD waited = WAIT_FAILED;
  std::thread waiter([&] {
    SetEvent(started);
    waited = WaitForSingleObject(go, kTestWaitMilliseconds);
  });
  // Shows that the waiter is running, though it may not have reached its own wait yet. That does
  // no harm: an auto-reset event keeps its signal until a wait takes it.
  EXPECT_EQ(WaitForSingleObject(started, kTestWaitMilliseconds), WAIT_OBJECT_0);
  SetEvent(go);
  waiter.join();
  EXPECT_EQ(waited, WAIT_OBJECT_0);
  CloseHandle(started);
  CloseHandle(go);
}

// On Windows a second CreateEvent with the same name opens the existing event. Here the name
// doesn't link them: setting a leaves b unsignalled.
TEST(Event, NamesDoNotShareAndClosedHandlesAreRefused) {
  HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "Pause Event");
  HANDLE b = CreateEvent(nullptr, TRUE, FALSE, "Pause Event");
  EXPECT_NE(a, b);
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(a));
  EXPECT_FALSE(CloseHandle(a));
  EXPECT_FALSE(SetEvent(a));
  // A closed handle gives WAIT_FAILED at once, not a timeout, so callers can tell it from an event
  // that isn't set.
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_FAILED);
  EXPECT_TRUE(CloseHandle(b));
}

// Events for one test, closed with it.
struct SEvents {
  // Takes one flag per event, TRUE for manual reset and FALSE for auto-reset. The events start
  // unsignalled, and their order here is the index that WaitAny reports.
  explicit SEvents(std::initializer_list<BOOL> manual) {
    for (BOOL m : manual) handles.push_back(CreateEvent(nullptr, m, FALSE, nullptr));
  }
  ~SEvents() {
    for (HANDLE h : handles) CloseHandle(h);
  }
  DWORD WaitAny(DWORD ms) { return WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, ms); }
  DWORD WaitAll(DWORD ms) { return WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, ms); }
  std::vector<HANDLE> handles;
};

TEST(WaitForMultipleObjects, AnyAnswersTheFirstSignalledAndTakesOnlyThatOne) {
  SEvents events({FALSE, FALSE, TRUE});
  EXPECT_EQ(events.WaitAny(0), WAIT_TIMEOUT);
  // Event 2 is set before event 1, so the answer 1 below shows that position decides and not the
  // order of signalling.
  SetEvent(events.handles[2]);
  SetEvent(events.handles[1]);
  EXPECT_EQ(events.WaitAny(0), WAIT_OBJECT_0 + 1) << "the lowest index wins";
  EXPECT_EQ(events.WaitAny(0), WAIT_OBJECT_0 + 2) << "the auto-reset one was taken, the other untouched";
  EXPECT_EQ(events.WaitAny(0), WAIT_OBJECT_0 + 2) << "a manual-reset event stays signalled";
}

TEST(WaitForMultipleObjects, AllWaitsForEveryOneAndTakesThemTogether) {
  SEvents events({FALSE, TRUE});
  // With one of two events set, the wait for both times out and must leave event 0 signalled. The
  // probe that proves this takes the signal itself, which is why event 0 is set again afterwards.
  SetEvent(events.handles[0]);
  EXPECT_EQ(events.WaitAll(0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(events.handles[0], 0), WAIT_OBJECT_0) << "a wait for all that failed took nothing";
  SetEvent(events.handles[0]);
  std::thread setter([&] { SetEvent(events.handles[1]); });
  // Returns once the setter thread has signalled event 1, whether that happens before or during
  // this wait.
  EXPECT_EQ(events.WaitAll(INFINITE), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForSingleObject(events.handles[0], 0), WAIT_TIMEOUT) << "the auto-reset event was taken";
  EXPECT_EQ(WaitForSingleObject(events.handles[1], 0), WAIT_OBJECT_0);
}

TEST(WaitForMultipleObjects, WaitsOnThreadsAndEventsTogether) {
  SEvents events({TRUE});
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The thread stays alive until go is set, so the first wait finds neither object signalled. A
  // thread handle becomes signalled when its thread ends, which gives index 0.
  HANDLE thread = CreateThread(
      nullptr, 0, [](LPVOID parameter) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(parameter), kTestWaitMilliseconds); },
      go, 0, nullptr);
  ASSERT_TRUE(thread);
  const HANDLE both[] = {thread, events.handles[0]};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(go);
  // Must come before go is closed, since the thread may still be waiting on that handle.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kTestWaitMilliseconds), WAIT_OBJECT_0) << "the thread ended";
  CloseHandle(thread);
  CloseHandle(go);
}

TEST(WaitForMultipleObjects, RefusesEmptyOversizedAndDeadSets) {
  SEvents events({TRUE});
  EXPECT_EQ(WaitForMultipleObjects(0, events.handles.data(), FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // One more handle than the limit. They are copies of one live handle, so the size of the set is
  // what gets refused.
  const std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, events.handles[0]);
  EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(many.size()), many.data(), FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Created signalled and then closed: one dead handle fails the whole wait, and with a different
  // error code than a bad count.
  HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  CloseHandle(closed);
  const HANDLE mixed[] = {events.handles[0], closed};
  EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Time, FakeClockDrivesTheTickCountAndWrapsAt32Bits) {
  {
    // Replaces the clock until the block ends. Adding 0x20 to 0xFFFFFFF0 passes 32 bits and leaves
    // 0x10, yet the unsigned difference is still 0x20, so elapsed times stay right across the
    // wrap.
    StFakeTickCount clock(0xFFFFFFF0);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    clock.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount() - 0xFFFFFFF0u), 0x20u);
  }
  const DWORD before = GetTickCount();
  Sleep(2);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 2u) << "the real clock is back";
}

TEST(Thread, IdsAreDistinctPerThreadAndStable) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD other = 0;
  // The temporary thread is joined within the statement, so other is written before it is
  // compared.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, mine);
}

}  // namespace
