/*
 * Checks on which thread the window core calls its backend, and how message loops, quits and
 * filters work together. The recording backend notes every call with its thread, while the probe
 * class notes the messages its windows receive, and the tests compare the two with what was asked
 * for. Work on another thread runs while the test's own thread pumps, as that thread created the
 * windows and has to carry out their changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProbeWindow.h"
#include "win32/WindowBackend.h"
#include "win32/Windows.h"  // the umbrella header compiles on its own

namespace {

// The thread is the one the call came on; the rectangle stays empty for calls that carry none.
struct SBackendCall {
  std::string what;
  HWND window;
  DWORD thread;
  RECT rect;
};

// Records each call of the core with the thread it came on.
class CRecordingBackend : public CWindowBackend {
 public:
  // The object installs itself for its lifetime, so a test needs no call of its own to set or
  // unset it.
  CRecordingBackend() { SetWindowBackend(this); }
  ~CRecordingBackend() override { SetWindowBackend(nullptr); }

  void WindowShown(HWND window, bool) override { Record("shown", window); }
  void WindowMoved(HWND window) override { Record("moved", window); }
  void WindowEnabled(HWND window, bool) override { Record("enabled", window); }
  void WindowInvalidated(HWND window, const RECT& rect, bool) override {
    Record("invalidated", window, rect);
  }

  // Returns copies made under the lock, so the caller can read them while another thread goes on
  // recording.
  std::vector<SBackendCall> Calls(const std::string& what) {
    std::lock_guard lock(mLock);
    std::vector<SBackendCall> picked;
    for (const SBackendCall& call : mCalls)
      if (call.what == what) picked.push_back(call);
    return picked;
  }
  void Clear() {
    std::lock_guard lock(mLock);
    mCalls.clear();
  }

 private:
  void Record(const char* what, HWND window, RECT rect = {}) {
    std::lock_guard lock(mLock);
    // The thread id is taken inside the call itself, so it names the thread the core really used.
    mCalls.push_back({what, window, GetCurrentThreadId(), rect});
  }
  std::mutex mLock;
  std::vector<SBackendCall> mCalls;
};

class WindowBackendTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Handlers may refer to locals of the test body, which are gone by now, and destroying the
    // windows below sends further messages.
    probe.ForgetHandlers();
    while (HWND top = FindWindow(CProbeClass::kName, nullptr)) DestroyWindow(top);
    MSG rest;
    // Empties the thread's queue, since the next test runs on the same thread and would otherwise
    // receive what is left.
    while (PeekMessage(&rest, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Pumps the calling thread until `work` (on another thread) has finished, within a deadline.
  template <class Work>
  bool PumpWhile(Work work) {
    auto done = std::async(std::launch::async, work);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits a millisecond at a time and pumps in between, so requests that the worker makes of
    // this thread's windows get served.
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      DispatchPendingMessages();
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
  }

  CProbeClass probe;
  CRecordingBackend backend;
};

constexpr UINT WM_TEST = WM_USER + 1;

TEST_F(WindowBackendTest, ChangesAskedForOnAWorkerAreMadeOnTheWindowsThread) {
  // Created without WS_VISIBLE, so that showing it from the worker is a real change.
  HWND window = probe.Create("ui", 0, 0, 0, 100, 100);
  const DWORD ui = GetCurrentThreadId();
  DWORD worker = 0;
  ASSERT_TRUE(PumpWhile([&] {
    worker = GetCurrentThreadId();
    ShowWindow(window, SW_SHOW);
    MoveWindow(window, 10, 20, 200, 100, TRUE);
    EnableWindow(window, FALSE);
  }));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowEnabled(window));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 10);
  // Left 10 plus the width of 200.
  EXPECT_EQ(rect.right, 210);
  for (const char* what : {"shown", "moved", "enabled"}) {
    const auto calls = backend.Calls(what);
    ASSERT_EQ(calls.size(), 1u) << what;
    EXPECT_EQ(calls[0].thread, ui) << what;
  }
  for (const SReceived& r : probe.Received({WM_SHOWWINDOW, WM_MOVE, WM_SIZE, WM_ENABLE}))
    EXPECT_EQ(r.thread, ui) << r.message;
  EXPECT_NE(worker, ui);
}

TEST_F(WindowBackendTest, InvalidateFromAWorkerNeverWaitsAndReachesTheBackendOnTheWindowsThread) {
  HWND window = probe.Create("video", WS_VISIBLE, 0, 0, 100, 100);
  // Handles the first paint, so that only the worker's invalidation is left to see after the
  // Clear.
  DispatchPendingMessages();
  backend.Clear();
  // The UI thread does not pump meanwhile: a call that waited for it would never return.
  auto streaming = std::async(std::launch::async, [window] {
    const RECT area{5, 5, 20, 30};
    return InvalidateRect(window, &area, FALSE);
  });
  ASSERT_EQ(streaming.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(streaming.get());
  EXPECT_TRUE(backend.Calls("invalidated").empty()) << "the backend only hears on its own thread";
  // The area is already marked on the window, although the backend has not been told yet.
  RECT update;
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 5);
  EXPECT_EQ(update.bottom, 30);

  DispatchPendingMessages();
  const auto calls = backend.Calls("invalidated");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].thread, GetCurrentThreadId());
  EXPECT_EQ(calls[0].rect.right, 20);
  EXPECT_EQ(probe.Kinds({WM_PAINT}).size(), 2u);  // the first paint and this one
}

TEST_F(WindowBackendTest, UpdateRectIsTheBoundingRectangleInClientCoordinates) {
  HWND window = probe.Create("update", WS_VISIBLE, 0, 0, 100, 50);
  DispatchPendingMessages();
  RECT update{1, 1, 1, 1};
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  EXPECT_TRUE(IsRectEmpty(&update));
  const RECT a{10, 10, 20, 20};
  const RECT b{50, 40, 200, 200};  // cut to the client area
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, FALSE);
  // The two areas join into one box: 10 to 100 across and 10 to 50 down, because the second is cut
  // at the client size of 100 by 50.
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 10);
  EXPECT_EQ(update.right, 100);
  EXPECT_EQ(update.bottom, 50);
  // Without a rectangle the call only answers whether anything needs painting.
  EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(reinterpret_cast<HWND>(0x4), &update, FALSE));
}

TEST_F(WindowBackendTest, AQuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
  HWND window = probe.Create("modal", 0, 0, 0, 10, 10);
  bool ended = false;
  int modalRuns = 0;
  // Message 0 runs two modal loops inside its handler. The first takes message 1, which sets the
  // flag that ends it; the second takes message 2, which posts the quit.
  probe.On(WM_TEST, [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
    if (kind == 0) {
      ++modalRuns;
      PostMessage(window, WM_TEST, 1, 0);
      EXPECT_TRUE(RunModalLoop([&] { return ended; }));
      PostMessage(window, WM_TEST, 2, 0);
      // The condition never becomes true, so only the quit can end this loop, and the result tells
      // the two endings apart.
      EXPECT_FALSE(RunModalLoop([] { return false; })) << "WM_QUIT ends the modal loop early";
    } else if (kind == 1) {
      ended = true;
    } else {
      PostQuitMessage(7);
    }
    return 0;
  });
  PostMessage(window, WM_TEST, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 7) << "the quit is posted again for the outer loop";
  EXPECT_EQ(modalRuns, 1);
  EXPECT_TRUE(RunModalLoop([] { return true; })) << "an ended loop does not wait";
}

// Shared with the filter through its context pointer; the flag decides whether a seen message is
// kept from the window.
struct SFilterLog {
  std::vector<WPARAM> seen;
  bool eat = true;
};

BOOL EatTestMessages(LPMSG message, void* context) {
  auto* log = static_cast<SFilterLog*>(context);
  // Other messages are passed on untouched, so the filter does not disturb the rest of the pump.
  if (message->message != WM_TEST) return FALSE;
  log->seen.push_back(message->wParam);
  return log->eat ? TRUE : FALSE;
}

TEST_F(WindowBackendTest, MessageFiltersSeeWhatThePumpTakesAndCanKeepItFromTheWindow) {
  HWND window = probe.Create("filtered", 0, 0, 0, 10, 10);
  SFilterLog outer, inner;
  // The inner filter lets messages through and the outer one eats them. Had the outer run first,
  // the inner would have seen nothing.
  inner.eat = false;
  ASSERT_TRUE(AddMessageFilter(&EatTestMessages, &outer));
  ASSERT_TRUE(AddMessageFilter(&EatTestMessages, &inner));
  PostMessage(window, WM_TEST, 1, 0);
  DispatchPendingMessages();
  EXPECT_EQ(inner.seen, std::vector<WPARAM>{1}) << "the newest filter runs first";
  EXPECT_EQ(outer.seen, std::vector<WPARAM>{1});
  EXPECT_TRUE(probe.Received({WM_TEST}).empty());

  // Posted while both filters are in place but pumped after the outer one has left: what counts is
  // the list at the time a message is taken from the queue.
  PostMessage(window, WM_TEST, 2, 0);
  PostMessage(window, WM_TEST, 3, 0);
  int handled = 0;
  probe.On(WM_TEST, [&](HWND, WPARAM, LPARAM) -> LRESULT { return ++handled; });
  EXPECT_TRUE(RemoveMessageFilter(&EatTestMessages, &outer));
  // The pair of function and context is gone after the first removal, so the second finds nothing.
  EXPECT_FALSE(RemoveMessageFilter(&EatTestMessages, &outer));
  // The handler counts up to 2, which shows that both messages now reach the window.
  EXPECT_TRUE(RunModalLoop([&] { return handled == 2; }));
  EXPECT_EQ(inner.seen, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_TRUE(RemoveMessageFilter(&EatTestMessages, &inner));
}

// A program's static application object leaves its filter at exit, after the thread's locals
// (the filter list among them) are gone: that removal finds nothing and touches no freed list.
TEST(MessageFilterTest, AFilterLeftAfterTheThreadsLocalsAreGoneIsIgnored) {
  SFilterLog log;
  std::thread([&log] {
    struct SLeaver {
      SFilterLog* log = nullptr;
      ~SLeaver() { EXPECT_FALSE(RemoveMessageFilter(&EatTestMessages, log)); }
    };
    thread_local SLeaver leaver;  // made before the list, so destroyed after it
    leaver.log = &log;
    EXPECT_TRUE(AddMessageFilter(&EatTestMessages, &log));
  }).join();
}

}  // namespace
