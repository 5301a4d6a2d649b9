/*
 * Checks workers that run on threads of their own while the test plays the UI thread. Execute
 * announces the start and begins the work; Update and IndirectBroadcast hand a call over through a
 * hidden dispatcher window and hold the work until the UI thread has run it, and the end arrives
 * on the UI thread too. A test must therefore pump messages while it waits, or the work stands
 * still. Scripted workers take their work and update hook as functions, and recorders note what
 * was heard and on which thread. Living workers share the dispatcher window, which closes with the
 * last of them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "testsupport/Deadlines.h"
#include "uikit/CWorkerThread.h"
#include "uikit/CWorkerThreadDispatcher.h"
#include "win32/Time.h"

namespace {

constexpr LONG kProbeMessage = 4242;

struct SHeard {
  LONG message;
  const void* p1;
  const void* p2;
  DWORD thread;
};

struct SRecorder : CListener {
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    // The base still gets the message of a broadcaster going away, but the record leaves it out,
    // so the lists below hold just what a worker told.
    if (message != kBroadcasterGoneMessage) {
      heard.push_back({message, p1, p2, GetCurrentThreadId()});
      // Recorded first, so HasFinished already holds when onFinished runs.
      if (message == kThreadFinishedMessage && onFinished) onFinished();
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<LONG> Messages() const {
    std::vector<LONG> messages;
    for (const auto& h : heard) messages.push_back(h.message);
    return messages;
  }
  bool HasFinished() const {
    for (const auto& h : heard)
      if (h.message == kThreadFinishedMessage) return true;
    return false;
  }
  std::vector<SHeard> heard;
  std::function<void()> onFinished;
};

// A worker whose work and update hook the test writes.
class CScriptedWorker : public CWorkerThread {
 public:
  explicit CScriptedWorker(bool autoDelete, bool* deleted = nullptr) : mDeleted(deleted) {
    mAutoDelete = autoDelete;
  }
  // Sets a flag outside the object, so a test can ask whether the worker is gone without touching
  // it. The flag must outlive the worker.
  ~CScriptedWorker() override {
    if (mDeleted) *mDeleted = true;
  }
  using CWorkerThread::mProgress;

  std::function<void(CScriptedWorker&, LONG)> work;
  std::function<void()> onUpdate;
  // The threads FinishSelf ran on; read after the work has handed over its end.
  std::vector<DWORD> finishThreads;
  // Guards finishThreads, since the end could be run by the work's thread as well as the UI
  // thread; FinishSelf lets go of it before the base's part runs.
  std::mutex finishLock;
  // Written by UpdateSelf.
  std::vector<DWORD> updateThreads;
  std::vector<double> progressAtUpdate;
  // Atomic because UpdateSelf raises it on the UI thread while the work reads it on its own.
  std::atomic<int> updateCount{0};

 protected:
  void ExecuteSelf(LONG param) override {
    if (work) work(*this, param);
  }
  void FinishSelf() override {
    {
      std::lock_guard<std::mutex> lock(finishLock);
      finishThreads.push_back(GetCurrentThreadId());
    }
    CWorkerThread::FinishSelf();
  }
  void UpdateSelf() override {
    updateThreads.push_back(GetCurrentThreadId());
    progressAtUpdate.push_back(GetProgress());
    // Counted before the hook, so onUpdate sees the current update included: 3 in the third call.
    ++updateCount;
    if (onUpdate) onUpdate();
  }

 private:
  bool* mDeleted;
};

class WorkerTest : public ::testing::Test {
 protected:
  static HWND Dispatcher() { return FindWindow(nullptr, "Threads"); }

  const DWORD ui = GetCurrentThreadId();
  StFakeTickCount clock{100000};
  SRecorder recorder;
};

TEST_F(WorkerTest, TheWorkRunsOnItsOwnThreadAndWaitsForTheUiThreadToRunWhatItHandsOver) {
  CScriptedWorker worker(false);
  worker.AddListener(&recorder);
  std::atomic<DWORD> workThread{0};
  std::atomic<LONG> param{0};
  std::atomic<int> updatesRunAfterUpdate{-1};
  std::atomic<std::size_t> heardAfterBroadcast{0};
  int other = 0;
  worker.work = [&](CScriptedWorker& self, LONG p) {
    workThread = GetCurrentThreadId();
    param = p;
    self.mProgress = 0.5;
    self.Update();
    updatesRunAfterUpdate = self.updateCount.load();
    self.IndirectBroadcast(kProbeMessage, &other, &other);
    heardAfterBroadcast = recorder.heard.size();
  };

  worker.Execute(7);
  EXPECT_EQ(recorder.Messages(), std::vector<LONG>{kThreadStartedMessage})
      << "started is told at once, before anything the work hands over";
  EXPECT_TRUE(worker.IsRunning());
  ASSERT_TRUE(PumpUntil([&] { return recorder.HasFinished(); }));

  EXPECT_EQ(recorder.Messages(),
            (std::vector<LONG>{kThreadStartedMessage, kProbeMessage, kThreadFinishedMessage}));
  for (const auto& h : recorder.heard) {
    EXPECT_EQ(h.p1, &worker) << h.message;
    EXPECT_EQ(h.p2, nullptr) << "the broadcast's own pointers are not passed on";
    EXPECT_EQ(h.thread, ui) << h.message;
  }
  EXPECT_NE(workThread.load(), ui);
  EXPECT_EQ(param.load(), 7);
  EXPECT_EQ(worker.updateThreads, std::vector<DWORD>{ui});
  EXPECT_EQ(worker.progressAtUpdate, std::vector<double>{0.5});
  EXPECT_EQ(updatesRunAfterUpdate.load(), 1) << "Update returns once UpdateSelf has run";
  EXPECT_EQ(heardAfterBroadcast.load(), 2u) << "IndirectBroadcast returns once it was heard";
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.GetProgress(), 0.5);

  // Passed time is in seconds: 3000 ms on the fake clock, which stood still during the work, give
  // 3.
  clock.Advance(3000);
  EXPECT_EQ(worker.GetPassedTime(), 3) << "Execute started the timing";
}

TEST_F(WorkerTest, AWorkerThatEndsAtOnceIsHeardEndingBeforeItDeletesItself) {
  bool deleted = false;
  auto* worker = new CScriptedWorker(true, &deleted);
  worker->AddListener(&recorder);
  recorder.onFinished = [&] {
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(worker->IsRunning());
  };
  // From here the worker may be touched only until the pump has run its end, which deletes it; the
  // checks after that use the local flag and the recorder.
  worker->Execute(0);
  EXPECT_EQ(recorder.Messages(), std::vector<LONG>{kThreadStartedMessage});
  ASSERT_TRUE(PumpUntil([&] { return deleted; }));
  EXPECT_EQ(recorder.Messages(),
            (std::vector<LONG>{kThreadStartedMessage, kThreadFinishedMessage}));
  EXPECT_FALSE(Dispatcher()) << "the last worker took the window along";
}

TEST_F(WorkerTest, AThreadThatCannotStartStillEndsOnTheUiThreadAfterExecute) {
  // Threads are refused as long as this object lives, so the work is not run and ran stays false.
  StRefuseThreadCreation refuse;
  bool deleted = false;
  std::atomic<bool> ran{false};
  auto* worker = new CScriptedWorker(true, &deleted);
  worker->work = [&](CScriptedWorker&, LONG) { ran = true; };
  worker->AddListener(&recorder);
  worker->Execute(3);
  // The caller sets up what waits for the end (the "Adding files..." dialog) after Execute.
  EXPECT_EQ(recorder.Messages(), std::vector<LONG>{kThreadStartedMessage});
  EXPECT_FALSE(worker->IsRunning());
  EXPECT_FALSE(deleted);

  ASSERT_TRUE(PumpUntil([&] { return deleted; }));
  EXPECT_EQ(recorder.Messages(),
            (std::vector<LONG>{kThreadStartedMessage, kThreadFinishedMessage}));
  EXPECT_EQ(recorder.heard[1].thread, ui);
  EXPECT_FALSE(ran.load());
}

TEST_F(WorkerTest, AnEndThatFindsNoDispatcherNeverRunsOnTheWorkersThread) {
  CScriptedWorker worker(false);
  std::atomic<bool> windowGone{false}, finishTried{false}, windowBack{false};
  // finishedThere starts true and is cleared only once the work has looked, so work that never got
  // so far fails the test.
  std::atomic<bool> waitedForWindow{false}, finishedThere{true};
  worker.work = [&](CScriptedWorker& self, LONG) {
    waitedForWindow = WaitUntil([&] { return windowGone.load(); });
    self.Finish();
    {
      std::lock_guard<std::mutex> lock(self.finishLock);
      finishedThere = !self.finishThreads.empty();
    }
    finishTried = true;
    WaitUntil([&] { return windowBack.load(); });  // the routine's own Finish then finds a window again
  };
  worker.Execute(0);
  // The living worker keeps the window open; this takes that hold away, and Join below gives it
  // back, so that the worker can end through a window again.
  CWorkerThreadDispatcher::Leave();  // the window goes while the worker runs
  ASSERT_EQ(CWorkerThreadDispatcher::GetWindow(), nullptr);
  windowGone = true;
  const bool tried = PumpUntil([&] { return finishTried.load(); });
  CWorkerThreadDispatcher::Join();
  // Set before the ASSERT, which would leave the test at once with the work still waiting for a
  // window.
  windowBack = true;
  ASSERT_TRUE(tried);
  ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
  EXPECT_TRUE(waitedForWindow.load());
  EXPECT_FALSE(finishedThere.load()) << "Finish without a dispatcher ran the end on the worker's thread";
  // Exactly one entry: the explicit Finish added nothing, and the end handed over once the window
  // was back ran on the UI thread.
  EXPECT_EQ(worker.finishThreads, std::vector<DWORD>{ui});
}

TEST_F(WorkerTest, CancelIsClearedByExecuteAndEndsTheWorkWhenItPolls) {
  CScriptedWorker worker(false);
  worker.AddListener(&recorder);
  worker.Cancel();
  std::atomic<bool> canceledAtStart{true};
  worker.work = [&](CScriptedWorker& self, LONG) {
    canceledAtStart = self.IsCanceled();
    // The work is still inside its third Update when the hook cancels, so the poll that follows
    // ends the loop and no fourth is made; 100 is the bound should no cancel arrive.
    for (int step = 0; step < 100 && !self.IsCanceled(); ++step) self.Update();
  };
  worker.onUpdate = [&] {
    if (worker.updateCount == 3) worker.Cancel();
  };
  worker.Execute(0);
  ASSERT_TRUE(PumpUntil([&] { return recorder.HasFinished(); }));
  EXPECT_FALSE(canceledAtStart.load());
  EXPECT_EQ(worker.updateCount.load(), 3) << "the work stopped at the next poll";
  EXPECT_TRUE(worker.IsCanceled());
}

TEST_F(WorkerTest, LivingWorkersShareOneHiddenWindowThatTheLastOneCloses) {
  EXPECT_FALSE(Dispatcher());
  auto first = std::make_unique<CScriptedWorker>(false);
  HWND window = Dispatcher();
  ASSERT_TRUE(window);
  EXPECT_EQ(CWorkerThreadDispatcher::GetWindow(), window);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetWindowLongPtr(window, GWL_STYLE), LONG_PTR{WS_POPUP | WS_BORDER | WS_SYSMENU});
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 20);
  EXPECT_EQ(rect.bottom, 20);
  for (UINT message : {WM_THREAD_UPDATE, WM_THREAD_FINISH, WM_THREAD_BROADCAST})
    EXPECT_EQ(SendMessage(window, message, 1, 0), 0) << "no worker: ignored";

  auto second = std::make_unique<CScriptedWorker>(false);
  EXPECT_EQ(CWorkerThreadDispatcher::GetWindow(), window);
  first.reset();
  EXPECT_TRUE(IsWindow(window));
  second.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(CWorkerThreadDispatcher::GetWindow(), nullptr);

  CScriptedWorker third(false);
  EXPECT_TRUE(Dispatcher());
  EXPECT_NE(Dispatcher(), window) << "a new window for the next worker";
}

TEST_F(WorkerTest, WorkersRunningAtOnceEachDeliverTheirOwnUpdatesAndEnd) {
  constexpr int kWorkers = 3;
  constexpr int kUpdates = 20;
  std::vector<std::unique_ptr<CScriptedWorker>> workers;
  std::vector<std::unique_ptr<SRecorder>> recorders;
  for (int i = 0; i < kWorkers; ++i) {
    workers.push_back(std::make_unique<CScriptedWorker>(false));
    recorders.push_back(std::make_unique<SRecorder>());
    workers[i]->AddListener(recorders[i].get());
    workers[i]->work = [](CScriptedWorker& self, LONG updates) {
      for (LONG u = 1; u <= updates; ++u) {
        // With 20 updates this runs from 0.05 to 1. The check below makes the same division, so
        // the doubles can be compared exactly.
        self.mProgress = double(u) / updates;
        self.Update();
      }
    };
  }
  for (auto& worker : workers) worker->Execute(kUpdates);
  // One pump serves the three workers, whose updates may come in any order; it ends when the last
  // recorder has heard an end.
  ASSERT_TRUE(PumpUntil([&] {
    for (auto& r : recorders)
      if (!r->HasFinished()) return false;
    return true;
  }));
  for (int i = 0; i < kWorkers; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorders[i]->Messages(),
              (std::vector<LONG>{kThreadStartedMessage, kThreadFinishedMessage}));
    ASSERT_EQ(workers[i]->progressAtUpdate.size(), std::size_t{kUpdates});
    // Had Update returned early, the work could have overwritten mProgress, and a value would be
    // missing or doubled here.
    for (int u = 0; u < kUpdates; ++u)
      EXPECT_EQ(workers[i]->progressAtUpdate[u], double(u + 1) / kUpdates)
          << "each update was seen before the work went on";
  }
}

}  // namespace
