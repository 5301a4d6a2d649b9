#pragma once
// Waits of the tests, each with a deadline, so that a regression fails a test instead of hanging
// the suite until CTest gives up on it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "win32/Message.h"

constexpr auto kTestDeadline = std::chrono::seconds(20);
// The same, for the wait calls.
constexpr DWORD kTestWaitMilliseconds = 20000;

// Until `done` holds, handling the calling thread's messages if `pump`; false past the deadline.
template <class TDone>
bool WaitUntil(TDone done, bool pump = false) {
  const auto deadline = std::chrono::steady_clock::now() + kTestDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (pump) DispatchPendingMessages();
    std::this_thread::yield();
  }
  return true;
}

// Handles the calling thread's messages until `done` holds; false past the deadline.
template <class TDone>
bool PumpUntil(TDone done) {
  return WaitUntil(done, true);
}

// For calls that cannot time out themselves: past the deadline the run ends as a failure, so a
// deadlock fails the test instead of hanging it.
class StDeadline {
 public:
  explicit StDeadline(const char* what)
      : mWatcher([this, what] {
          std::unique_lock lock(mMutex);
          if (!mDone.wait_for(lock, kTestDeadline, [this] { return mFinished; })) {
            std::fprintf(stderr, "%s did not return in time\n", what);
            std::abort();
          }
        }) {}
  StDeadline(const StDeadline&) = delete;
  StDeadline& operator=(const StDeadline&) = delete;
  ~StDeadline() {
    {
      const std::lock_guard lock(mMutex);
      mFinished = true;
    }
    mDone.notify_one();
    mWatcher.join();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mDone;
  bool mFinished = false;
  std::thread mWatcher;
};
