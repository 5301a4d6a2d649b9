/*
 * Checks the message queue, sends between threads, timers, painting, idle work and the input state
 * seen by handlers. The probe records what its windows receive, with the receiving thread, and
 * lets a test answer a message through a handler. Windows and queues belong to the thread that
 * made them, so a test has to pump its own queue before posted messages, paints or timers show up.
 * Timer tests move a fake clock by hand, which makes due times exact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ProbeWindow.h"
#include "testsupport/Deadlines.h"
#include "win32/Sync.h"
#include "win32/Time.h"

namespace {

class MessageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Handlers capture locals of the finished test by reference, so they go before the windows are
    // destroyed, which would still send them messages such as WM_DESTROY.
    probe.ForgetHandlers();
    while (HWND top = FindWindow(CProbeClass::kName, nullptr)) DestroyWindow(top);
    MSG rest;
    // The queue belongs to the thread and outlives the test, so a leftover message or WM_QUIT
    // would turn up in the next one.
    while (PeekMessage(&rest, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // A window created visible has a paint pending, so tests that look at the queue pump it once
  // first.
  HWND Visible(const char* title) { return probe.Create(title, WS_VISIBLE, 0, 0, 100, 100); }

  CProbeClass probe;
};

constexpr UINT WM_TEST_A = WM_USER + 1;
constexpr UINT WM_TEST_B = WM_USER + 2;
constexpr UINT WM_THREAD_UPDATE = WM_USER + 200;

TEST_F(MessageTest, QueueHandsOutSentThenPostedThenQuitThenPaintThenTimers) {
  StFakeTickCount clock;
  HWND window = Visible("queue");
  DispatchPendingMessages();  // the first paint
  SetTimer(window, 1, 100, nullptr);
  clock.Advance(100);
  InvalidateRect(window, nullptr, FALSE);
  // Asked for before the two posts below, yet WM_QUIT is handed out after them, because quitting
  // waits until no posted message is left.
  PostQuitMessage(3);
  PostMessage(window, WM_TEST_A, 0, 0);
  PostMessage(window, WM_TEST_B, 0, 0);
  std::thread sender([window] { SendMessage(window, WM_USER, 0, 0); });
  // Each peek handles what was sent meanwhile, although a posted message is always waiting.
  MSG peeked;
  // Uses the real clock, because the tick count is faked and stands still during the loop.
  const auto deadline = std::chrono::steady_clock::now() + kTestDeadline;
  while (probe.Received({WM_USER}).empty() && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(PeekMessage(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_TEST_A);
  }
  sender.join();
  ASSERT_FALSE(probe.Received({WM_USER}).empty()) << "the sent message was never handled";

  std::vector<UINT> order;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(message.message);
    if (message.message == WM_QUIT) {
      EXPECT_EQ(message.wParam, 3u);
    }
    // Dispatching lets the window paint; WM_PAINT would otherwise be handed out again and again,
    // and the timer would never get its turn.
    DispatchMessage(&message);
    if (message.message == WM_TIMER) break;
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_TEST_A, WM_TEST_B, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageTest, FiltersTakeAWindowWithItsChildrenAndARangeOfMessages) {
  HWND a = Visible("a");
  HWND child = probe.Create("child", WS_CHILD, 0, 0, 1, 1, a, 1);
  HWND b = Visible("b");
  DispatchPendingMessages();
  PostMessage(b, WM_TEST_A, 0, 0);
  PostMessage(child, WM_TEST_B, 0, 0);
  PostMessage(a, WM_TEST_A, 1, 0);
  MSG message;
  // The queue holds b's, the child's and a's message, in that order. The filter on a skips the
  // first and takes the child's; the range filter then finds b's before a's, as it is older.
  ASSERT_TRUE(PeekMessage(&message, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, child);
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_TEST_A, WM_TEST_A, PM_REMOVE));
  EXPECT_EQ(message.hwnd, b);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, a);
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, SendFromAnotherThreadWaitsUntilTheWindowsThreadHasHandledIt) {
  HWND dispatcher = probe.Create("Threads", WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0, 20, 20);
  std::atomic<bool> returned{false};
  probe.On(WM_THREAD_UPDATE, [&](HWND, WPARAM, LPARAM l) -> LRESULT {
    EXPECT_FALSE(returned.load()) << "the sender must still be waiting";
    return l + 1;
  });
  LRESULT result = 0;
  std::thread worker([&] {
    result = SendMessage(dispatcher, WM_THREAD_UPDATE, 0, 41);
    returned = true;
    // Posted only after the send has returned, so the window's disappearance tells the pumping
    // thread that the worker is through.
    PostMessage(dispatcher, WM_CLOSE, 0, 0);
  });
  // The worker stays blocked in SendMessage until this thread pumps, so pumping must come before
  // the join.
  const bool closed = PumpUntil([&] { return !IsWindow(dispatcher); });
  worker.join();
  ASSERT_TRUE(closed) << "the worker's messages never arrived";
  EXPECT_EQ(result, 42);
  const auto handled = probe.Received({WM_THREAD_UPDATE});
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].thread, GetCurrentThreadId());
}

TEST_F(MessageTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  const DWORD uiThread = GetCurrentThreadId();
  HWND uiWindow = probe.Create("ui", 0, 0, 0, 10, 10);
  HWND workerWindow = nullptr;
  HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The main thread's send of WM_TEST_A runs this on the worker, which sends WM_TEST_B back. The
  // main thread, still waiting for its own send, must handle that one and answer 10, which makes
  // the outer result 10 + 1 = 11.
  probe.On(WM_TEST_A, [&](HWND, WPARAM, LPARAM) -> LRESULT {
    // On the worker, while the UI thread waits for this very message.
    return SendMessage(uiWindow, WM_TEST_B, 0, 0) + 1;
  });
  probe.On(WM_TEST_B, [](HWND, WPARAM, LPARAM) -> LRESULT { return 10; });
  // Both windows share these handlers, but only the worker runs a loop that needs WM_QUIT; the
  // thread check keeps a quit out of the main thread's queue.
  probe.On(WM_DESTROY, [&](HWND, WPARAM, LPARAM) -> LRESULT {
    if (GetCurrentThreadId() != uiThread) PostQuitMessage(0);
    return 0;
  });
  const StDeadline deadline("the sends between the two threads");
  std::thread worker([&] {
    workerWindow = probe.Create("worker", 0, 0, 0, 10, 10);
    SetEvent(ready);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  });
  // Until the event is set, workerWindow may not have been written yet.
  WaitForSingleObject(ready, INFINITE);
  EXPECT_EQ(SendMessage(workerWindow, WM_TEST_A, 0, 0), 11);
  const auto b = probe.Received({WM_TEST_B});
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].thread, uiThread);

  SendMessage(workerWindow, WM_CLOSE, 0, 0);
  worker.join();
  EXPECT_FALSE(IsWindow(workerWindow));
  CloseHandle(ready);
}

TEST_F(MessageTest, WindowsOfAThreadThatEndedAreGoneAndSendsToThemGiveZero) {
  HWND orphan = nullptr;
  std::thread([&] { orphan = probe.Create("orphan", 0, 0, 0, 10, 10); }).join();
  EXPECT_FALSE(IsWindow(orphan));
  EXPECT_EQ(SendMessage(orphan, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(orphan, WM_USER, 0, 0));
}

TEST_F(MessageTest, PostedMessagesCrossThreadsInOrder) {
  HWND window = probe.Create("target", 0, 0, 0, 10, 10);
  std::thread([window] {
    for (WPARAM i = 0; i < 3; ++i) PostMessage(window, WM_TEST_A, i, 0);
  }).join();
  DispatchPendingMessages();
  const auto got = probe.Received({WM_TEST_A});
  ASSERT_EQ(got.size(), 3u);
  for (WPARAM i = 0; i < 3; ++i) EXPECT_EQ(got[i].wParam, i);
}

TEST_F(MessageTest, TimersTickOnTheFakeClockAndRestartWhenSetAgain) {
  // 0xFFFFFF00 is 256 ticks before the wrap, so a timer of 500 falls due at tick 244. Comparing
  // raw tick values would make it look overdue at once.
  StFakeTickCount clock(0xFFFFFF00);  // ticks across the 32-bit wrap
  HWND window = probe.Create("timers", 0, 0, 0, 10, 10);
  auto ticks = [&] {
    DispatchPendingMessages();
    const auto n = probe.Received({WM_TIMER}).size();
    probe.Clear();
    return n;
  };
  ASSERT_EQ(SetTimer(window, 200, 500, nullptr), 200u);
  EXPECT_EQ(GetNextTimerDelay(), 500u);
  clock.Advance(499);
  EXPECT_EQ(ticks(), 0u);
  clock.Advance(1);
  EXPECT_EQ(ticks(), 1u);
  clock.Advance(2000);
  EXPECT_EQ(ticks(), 1u) << "a late timer ticks once, not once per period missed";

  clock.Advance(400);
  // The last tick is 400 ago here. After 400 more an unrestarted timer would be overdue at 800,
  // but the restarted one still lacks 100.
  SetTimer(window, 200, 500, nullptr);  // restart: due 500 from now
  clock.Advance(400);
  EXPECT_EQ(ticks(), 0u);
  clock.Advance(100);
  EXPECT_EQ(ticks(), 1u);

  EXPECT_TRUE(KillTimer(window, 200));
  EXPECT_FALSE(KillTimer(window, 200));
  clock.Advance(1000);
  EXPECT_EQ(ticks(), 0u);
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);
}

TEST_F(MessageTest, TimerProceduresAreCalledInsteadOfTheWindowAndThreadTimersGetIds) {
  StFakeTickCount clock;
  HWND window = probe.Create("procs", 0, 0, 0, 10, 10);
  // Static because the procedure has to be a lambda without captures to convert to TIMERPROC;
  // cleared since it would keep entries if the test ran again.
  static std::vector<std::pair<HWND, UINT_PTR>> calls;
  calls.clear();
  TIMERPROC procedure = [](HWND w, UINT, UINT_PTR id, DWORD) { calls.emplace_back(w, id); };
  SetTimer(window, 5, 10, procedure);
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, procedure);
  EXPECT_NE(threadTimer, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 10, procedure), threadTimer);
  clock.Advance(10);
  DispatchPendingMessages();
  EXPECT_TRUE(probe.Received({WM_TIMER}).empty());
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], (std::pair<HWND, UINT_PTR>{window, 5}));
  EXPECT_EQ(calls[1], (std::pair<HWND, UINT_PTR>{nullptr, threadTimer}));
  KillTimer(nullptr, threadTimer);
  // Thread timers hang on no window, so both are killed here; otherwise they would tick again
  // below and calls would not stay empty. The second one's id is known only from its recorded
  // call.
  KillTimer(nullptr, calls[2].second);

  DestroyWindow(window);
  clock.Advance(10);
  calls.clear();
  DispatchPendingMessages();
  EXPECT_TRUE(calls.empty()) << "a destroyed window's timers die with it";
}

TEST_F(MessageTest, TimersOnlyForOwnWindows) {
  HWND window = probe.Create("mine", 0, 0, 0, 10, 10);
  UINT_PTR result = 1;
  std::thread([&] { result = SetTimer(window, 200, 100, nullptr); }).join();
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x1234), 200, 100, nullptr), 0u);
}

TEST_F(MessageTest, PaintComesForTheUnionOfInvalidAreasAndOnlyWhileVisible) {
  HWND window = probe.Create("paint", 0, 0, 0, 100, 80);
  PAINTSTRUCT painted{};
  probe.On(WM_PAINT, [&](HWND w, WPARAM, LPARAM) -> LRESULT {
    BeginPaint(w, &painted);
    EXPECT_EQ(WindowFromDC(painted.hdc), w);
    EndPaint(w, &painted);
    return 0;
  });
  RECT a{10, 10, 20, 20}, b{50, 5, 200, 30};
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, TRUE);
  DispatchPendingMessages();
  EXPECT_TRUE(probe.Received({WM_PAINT}).empty()) << "hidden";

  ShowWindow(window, SW_SHOW);  // showing invalidates the whole client area
  DispatchPendingMessages();
  // WM_ERASEBKGND follows WM_PAINT because BeginPaint sends it from inside the paint handler.
  ASSERT_EQ(probe.Kinds({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(painted.rcPaint.right, 100);
  EXPECT_EQ(painted.rcPaint.bottom, 80);
  EXPECT_TRUE(painted.fErase);

  probe.Clear();
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, FALSE);
  DispatchPendingMessages();
  ASSERT_EQ(probe.Kinds({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}));
  // The union of both areas is (10, 5, 200, 30), cut to the client width of 100. Neither call
  // asked for erasing, so no WM_ERASEBKGND came this time.
  EXPECT_EQ((std::vector<LONG>{painted.rcPaint.left, painted.rcPaint.top, painted.rcPaint.right,
                               painted.rcPaint.bottom}),
            (std::vector<LONG>{10, 5, 100, 30}));
  EXPECT_FALSE(painted.fErase);
  probe.Clear();
  DispatchPendingMessages();
  EXPECT_TRUE(probe.Received({WM_PAINT}).empty()) << "painted once";

  InvalidateRect(window, nullptr, FALSE);
  // Nothing is pumped after this call, so the recorded WM_PAINT can only have been sent directly.
  UpdateWindow(window);
  EXPECT_EQ(probe.Received({WM_PAINT}).size(), 1u) << "UpdateWindow paints at once";
}

TEST_F(MessageTest, RunMessageLoopEndsWithTheQuitCode) {
  HWND window = probe.Create("loop", 0, 0, 0, 10, 10);
  probe.On(WM_DESTROY, [](HWND, WPARAM, LPARAM) -> LRESULT {
    PostQuitMessage(4);
    return 0;
  });
  PostMessage(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 4);
  EXPECT_FALSE(IsWindow(window));

  PostQuitMessage(9);
  int code = 0;
  EXPECT_FALSE(DispatchPendingMessages(&code));
  EXPECT_EQ(code, 9);
}

}  // namespace

namespace {

// What CountingIdle keeps between calls: the counts it was given, and in messages how many rounds
// of idle work it has finished.
struct SIdleRun {
  std::vector<LONG> counts;
  int messages = 0;
};

// Asks for more until its third call, then posts a message the first time and quits the second.
BOOL CountingIdle(LONG count, void* context) {
  auto& run = *static_cast<SIdleRun*>(context);
  run.counts.push_back(count);
  if (count < 2) return TRUE;
  // Something must be queued before FALSE is returned, or the loop would wait on an empty queue
  // for good. The first round posts WM_NULL, after which counting restarts at 0; the second posts
  // the quit, giving 0, 1, 2, 0, 1, 2.
  if (run.messages++ == 0) PostMessage(nullptr, WM_NULL, 0, 0);
  else PostQuitMessage(3);
  return FALSE;
}

}  // namespace

TEST(IdleTest, TheLoopRunsIdleWorkWhileItsQueueIsEmptyAndCountsAgainAfterEachMessage) {
  SIdleRun run;
  SetIdleProc(&CountingIdle, &run);
  EXPECT_EQ(RunMessageLoop(), 3);
  // The idle procedure points at the local run, so it is removed before that goes out of scope.
  SetIdleProc(nullptr, nullptr);
  EXPECT_EQ(run.counts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
  EXPECT_FALSE(RunIdleProc());  // none set
}

namespace {

SHORT gLiveControl = 0;
// Stands in for the live keyboard; a negative value, with the top bit set, means the key is down.
SHORT LiveControl(int key) { return key == VK_CONTROL ? gLiveControl : SHORT{0}; }

TEST_F(MessageTest, InputIsJudgedByTheStateItWasPostedWithWhileItIsHandled) {
  HWND window = Visible("keys");
  DispatchPendingMessages();
  struct SSeen {
    UINT message;
    bool control;
    bool shift;
    DWORD position;
  };
  std::vector<SSeen> seen;
  // The handler outlives its loop step, so kind is captured by value, while seen is shared by
  // reference.
  for (UINT kind : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_TEST_A})
    probe.On(kind, [&seen, kind](HWND, WPARAM, LPARAM) -> LRESULT {
      seen.push_back({kind, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetMessagePos()});
      return 0;
    });
  SetKeyStateHook(&LiveControl);
  SInputState typed;
  typed.control = true;
  typed.cursor = {40, 50};
  SInputState clicked;
  clicked.shift = true;
  clicked.leftButton = true;
  clicked.cursor = {300, 7};
  // Ctrl was let go before the thread got to the key; then the click, then a plain message.
  PostInputMessage(window, WM_KEYDOWN, 'O', 0, typed);
  PostInputMessage(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 0, clicked);
  PostMessage(window, WM_TEST_A, 0, 0);
  // Set after posting and before pumping, so the live state contradicts the click's: Ctrl is down
  // now but was up when the click was posted. Only a state stored with the message can give the
  // expected answer.
  gLiveControl = static_cast<SHORT>(0x8000);  // held again meanwhile, as the live keyboard says
  DispatchPendingMessages();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].control);
  EXPECT_EQ(seen[0].position, static_cast<DWORD>(MAKELONG(40, 50)));
  EXPECT_FALSE(seen[1].control) << "the click came with Ctrl up";
  EXPECT_TRUE(seen[1].shift);
  EXPECT_EQ(seen[1].position, static_cast<DWORD>(MAKELONG(300, 7)));
  EXPECT_TRUE(seen[2].control) << "a message that is no input reads the live keyboard";
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), static_cast<SHORT>(0x8000));
  SetKeyStateHook(nullptr);

  // A backend handling an event at once gives its state for the event's scope.
  {
    // With the hook gone, Ctrl can read as down only because of this object, and it reads as up
    // again once the scope ends.
    StInputState event(typed);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  }
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
