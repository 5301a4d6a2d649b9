/*
 * Drives CTimer on a fake clock and checks its ids, its ticks and its clean-up. The fixture gives
 * a CWinThread a main window, on which an activated timer sets its window timer; time passes when
 * a test advances the clock, and a tick arrives when pending messages are dispatched. It then goes
 * as kTimerMessage to the recorder, which keeps the timer's address and may run a hook in the
 * middle of the tick. GetFreeTimerId shows whether a timer is still listed as active,
 * GetNextTimerDelay whether a window timer is left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "testsupport/Deadlines.h"
#include "uikit/CTimer.h"
#include "win32/Sync.h"
#include "win32/Time.h"

namespace {

struct STickRecorder : CListener {
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kTimerMessage) {
      ticks.push_back(static_cast<const CTimer*>(p1));
      EXPECT_EQ(p2, nullptr);
      if (onTick) onTick();
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<const CTimer*> ticks;
  std::function<void()> onTick;
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made with new because an MFC frame deletes itself when its window is destroyed, so TearDown
    // destroys the window and not the object.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP, RECT{0, 0, 20, 20}));
    thread.m_pMainWnd = frame;
  }
  void TearDown() override {
    if (thread.m_pMainWnd) thread.m_pMainWnd->DestroyWindow();
  }
  std::size_t TicksAfter(DWORD milliseconds) {
    recorder.ticks.clear();
    clock.Advance(milliseconds);
    DispatchPendingMessages();
    return recorder.ticks.size();
  }

  StFakeTickCount clock;
  CWinThread thread;
  STickRecorder recorder;
};

TEST_F(TimerTest, IdsStartAt200AndStayAboveTheActiveOnes) {
  CTimer first, second, third;
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u);
  ASSERT_TRUE(first.Activate(100));
  ASSERT_TRUE(second.Activate(100));
  EXPECT_EQ(first.GetTimerId(), 200u);
  EXPECT_EQ(second.GetTimerId(), 201u);
  first.Deactivate();
  // 200 is free again, but the new id is one above the highest active one: 201 + 1 = 202.
  ASSERT_TRUE(third.Activate(100));
  EXPECT_EQ(third.GetTimerId(), 202u);
  EXPECT_EQ(first.GetTimerId(), 200u) << "kept after deactivation";
  second.Deactivate();
  third.Deactivate();
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u);
}

TEST_F(TimerTest, EachTickIsBroadcastWithTheTimer) {
  CTimer timer, other;
  timer.AddListener(&recorder);
  ASSERT_TRUE(timer.Activate(500));
  ASSERT_TRUE(other.Activate(300));
  // other has ticked by now, at 300 ms, but the recorder does not listen to it.
  EXPECT_EQ(TicksAfter(499), 0u);
  EXPECT_EQ(TicksAfter(1), 1u);
  EXPECT_EQ(recorder.ticks[0], &timer);
  EXPECT_EQ(TicksAfter(500), 1u);
  timer.Deactivate();
  EXPECT_EQ(TicksAfter(500), 0u);
}

TEST_F(TimerTest, ActivatingAnActiveTimerRestartsItAndListsItOnce) {
  {
    CTimer timer;
    timer.AddListener(&recorder);
    ASSERT_TRUE(timer.Activate(1000));
    clock.Advance(600);
    ASSERT_TRUE(timer.Activate(1000));  // a progress dialog started again while running
    EXPECT_EQ(timer.GetTimerId(), 200u);
    EXPECT_EQ(CTimer::GetFreeTimerId(), 201u) << "listed once";
    // 1200 ms after the first activation but 600 after the second; the 400 below complete the new
    // 1000.
    EXPECT_EQ(TicksAfter(600), 0u) << "the period starts again";
    EXPECT_EQ(TicksAfter(400), 1u);
  }
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u) << "no entry outlives the timer";
  EXPECT_EQ(GetNextTimerDelay(), INFINITE) << "and no window timer";
}

TEST_F(TimerTest, DestroyingAnActiveTimerKillsItsWindowTimer) {
  auto* timer = new CTimer;
  ASSERT_TRUE(timer->Activate(100));
  delete timer;
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u);
}

TEST_F(TimerTest, AListenerMayDeactivateTheTimerInItsOwnTick) {
  CTimer timer;
  timer.AddListener(&recorder);
  // Runs from ListenToMessage, so the timer is switched off while its own broadcast is still under
  // way.
  recorder.onTick = [&] { timer.Deactivate(); };
  ASSERT_TRUE(timer.Activate(100));
  EXPECT_EQ(TicksAfter(100), 1u);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(TicksAfter(100), 0u);
}

TEST_F(TimerTest, WithoutAUsableMainWindowActivationFailsAndListsNothing) {
  CTimer timer;
  CWnd* main = thread.m_pMainWnd;
  thread.m_pMainWnd = nullptr;
  EXPECT_FALSE(timer.Activate(100));
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u);

  // A main window of another thread: the window timer cannot be set on it.
  HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CWnd foreign;
  std::thread owner([&] {
    foreign.CreateEx(0, nullptr, "foreign", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
    SetEvent(ready);
    // The thread must keep its window alive while the test tries Activate; the deadline ends the
    // wait if done is never set.
    WaitForSingleObject(done, kTestWaitMilliseconds);
    foreign.DestroyWindow();
  });
  EXPECT_EQ(WaitForSingleObject(ready, kTestWaitMilliseconds), WAIT_OBJECT_0);
  thread.m_pMainWnd = &foreign;
  EXPECT_FALSE(timer.Activate(100));
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(CTimer::GetFreeTimerId(), 200u);
  SetEvent(done);
  owner.join();
  CloseHandle(ready);
  CloseHandle(done);
  // TearDown destroys whatever m_pMainWnd points to, so the fixture's own frame goes back; foreign
  // has been destroyed by its own thread.
  thread.m_pMainWnd = main;
}

TEST_F(TimerTest, DeactivatingTwiceOrBeforeActivationIsHarmless) {
  CTimer timer;
  timer.Deactivate();
  ASSERT_TRUE(timer.Activate(100));
  timer.Deactivate();
  timer.Deactivate();
  EXPECT_FALSE(timer.IsActive());
}

}  // namespace
