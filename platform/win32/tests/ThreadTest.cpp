/*
 * Checks thread creation, resuming and handle closing with a routine that waits on an event, so
 * that each test decides when its thread may end. Thread and test share one run record with
 * counters for start and end; it lives on the test's stack and must outlast the thread that points
 * to it.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "testsupport/Deadlines.h"
#include "win32/Error.h"
#include "win32/Thread.h"

namespace {

struct SRun {
  std::atomic<int> runs{0};
  std::atomic<int> done{0};
  std::atomic<DWORD> thread{0};
  // A manual-reset event stays set, so a routine that starts only after SetEvent passes as well.
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);  // the routine waits for it
  ~SRun() { CloseHandle(go); }
};

DWORD Routine(LPVOID parameter) {
  auto* run = static_cast<SRun*>(parameter);
  run->thread = GetCurrentThreadId();
  run->runs.fetch_add(1);
  // The wait is bounded, so a test that fails before setting the event does not leave the thread
  // waiting for good.
  WaitForSingleObject(run->go, kTestWaitMilliseconds);
  run->done.fetch_add(1);
  return 0;
}

TEST(CreateThread, ASuspendedThreadRunsOnResumeWithTheIdItWasGiven) {
  SRun run;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &Routine, &run, CREATE_SUSPENDED, &id);
  ASSERT_TRUE(thread);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
  EXPECT_EQ(run.runs.load(), 0) << "suspended";

  // The result is the suspend count before the call: 1 for the suspended thread, then 0.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(ResumeThread(thread), 0u) << "already running";
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT) << "the routine has not returned";
  SetEvent(run.go);
  EXPECT_EQ(WaitForSingleObject(thread, kTestWaitMilliseconds), WAIT_OBJECT_0);
  EXPECT_EQ(run.runs.load(), 1);
  EXPECT_EQ(run.thread.load(), id);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ(ResumeThread(thread), 0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(CreateThread, ClosingTheHandleLeavesTheThreadRunning) {
  SRun run;
  HANDLE thread = CreateThread(nullptr, 0, &Routine, &run, 0, nullptr);
  ASSERT_TRUE(thread);
  EXPECT_TRUE(WaitUntil([&] { return run.runs.load() > 0; }));
  EXPECT_TRUE(CloseHandle(thread));
  SetEvent(run.go);
  EXPECT_TRUE(WaitUntil([&] { return run.done.load() > 0; })) << "the thread ran on to its end";
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(ResumeThread(event), 0xFFFFFFFFu) << "an event is not a thread";
  CloseHandle(event);
}

TEST(CreateThread, ARefusedThreadGivesNullAndNeverRuns) {
  SRun run;
  {
    StRefuseThreadCreation refuse;
    // An arbitrary start value shows whether the refused call wrote to the id.
    DWORD id = 77;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateThread(nullptr, 0, &Routine, &run, 0, &id), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(id, 77u) << "no id for a thread that does not exist";
  }
  // Set beforehand, so the routine of the next thread returns without waiting.
  SetEvent(run.go);
  HANDLE thread = CreateThread(nullptr, 0, &Routine, &run, 0, nullptr);
  ASSERT_TRUE(thread) << "threads come again once the guard is gone";
  EXPECT_EQ(WaitForSingleObject(thread, kTestWaitMilliseconds), WAIT_OBJECT_0);
  EXPECT_EQ(run.runs.load(), 1);
  CloseHandle(thread);
}

}  // namespace
