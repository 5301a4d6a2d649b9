/*
 * Drives windows of the core with the toolkit's peers beneath them and checks that position,
 * ownership, painting and threading agree on both sides. Tests put lambdas in `handlers` by
 * message; a handler hears from whichever test window got the message, so those that care compare
 * the window first. The tests that need a running loop start it with Run and end it from a handler
 * with PostQuitMessage, whose code Run is expected to return.
 */
#include <thread>
#include <utility>

#include "WxTest.h"

#include <wx/frame.h>

namespace {

using wxtest::kTimedOut;
using wxtest::WM_TEST;
using WxPeersTest = wxtest::WxTest;

// WS_BORDER takes 1 pixel and WS_EX_CLIENTEDGE 2, so the grandchild's (5, 6) in client coordinates
// is (8, 9) in the child's panel, and after the move (10, 12) is (13, 15).
TEST_F(WxPeersTest, GrandchildrenSitInTheirParentsClientAreaAndCloseLeavesNoPeerBehind) {
  HWND top = Create(WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
  HWND child = Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 200, 120, top, WS_EX_CLIENTEDGE);
  HWND grandchild = Create(WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, child);
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(Peer(grandchild));
  // The child's panel covers its 3-pixel edge; its client area starts inside it.
  EXPECT_EQ(Peer(grandchild)->GetPosition(), wxPoint(8, 9));
  EXPECT_EQ(Peer(child)->GetPosition(), wxPoint(20, 30));
  MoveWindow(grandchild, 10, 12, 50, 40, TRUE);
  EXPECT_EQ(Peer(grandchild)->GetPosition(), wxPoint(13, 15));

  mBackend.Close();
  for (HWND window : {top, child, grandchild}) EXPECT_FALSE(GetWindowPeer(window));
  // Headless again: the core paints the child itself.
  int paints = 0;
  // Installed after Close, so the count holds only paints made without the toolkit.
  handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    if (window == grandchild) ++paints;
    return DefWindowProc(window, WM_PAINT, 0, 0);
  };
  InvalidateRect(grandchild, nullptr, FALSE);
  DispatchPendingMessages();
  EXPECT_EQ(paints, 1);
}

TEST_F(WxPeersTest, OwnedPopupsFloatOnTheirOwnerOutsideTheTaskBar) {
  HWND owner = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200);
  HWND popup = Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 80, 80, 120, 60, owner);
  HWND free = Create(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
  ASSERT_TRUE(Peer(popup) && Peer(owner) && Peer(free));
  // A top-level window's peer lies inside a frame, so ownership and the task bar flag are checked
  // on the peers' parents.
  wxWindow* frame = Peer(popup)->GetParent();
  EXPECT_EQ(frame->GetParent(), Peer(owner)->GetParent());
  EXPECT_TRUE(frame->HasFlag(wxFRAME_NO_TASKBAR));
  EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_FALSE(Peer(free)->GetParent()->HasFlag(wxFRAME_NO_TASKBAR));
  EnableWindow(owner, FALSE);  // what a modal loop does to the owner
  EXPECT_FALSE(Peer(owner)->GetParent()->IsEnabled());
}

// The modal loop's condition is never true, so only the quit posted from the late window's paint
// can end it. It must then return false and leave the quit for the outer loop, which gives back
// the same 9.
TEST_F(WxPeersTest, AModalLoopKeepsTheToolkitRunningAndPassesTheQuitOn) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200);
  HWND late = Create(WS_CHILD, 10, 10, 50, 50, top);
  bool latePainted = false;
  handlers[WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    // Posted before the modal loop starts, so it is that loop which dispatches it.
    PostMessage(top, WM_TEST + 1, 0, 0);
    EXPECT_FALSE(RunModalLoop([] { return false; }));
    return 0;
  };
  handlers[WM_TEST + 1] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    ShowWindow(late, SW_SHOW);  // painted by the toolkit, inside the modal loop
    return 0;
  };
  handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    // The exchange lets only the first paint of this window post the quit.
    if (window == late && !std::exchange(latePainted, true)) PostQuitMessage(9);
    return DefWindowProc(window, WM_PAINT, 0, 0);
  };
  PostMessage(top, WM_TEST, 0, 0);
  EXPECT_EQ(Run(top), 9);
  EXPECT_TRUE(latePainted);
}

TEST_F(WxPeersTest, AWorkerShowingAndInvalidatingWindowsChangesThemOnTheUiThread) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200);
  HWND child = Create(WS_CHILD, 10, 10, 100, 80, top);
  const DWORD ui = GetCurrentThreadId();
  std::thread worker;
  int childPaints = 0;
  bool arrived = false;  // the worker's message, after its changes
  bool allOnUi = true;
  // Done once the child has painted after the worker is through.
  const auto doneWhenPainted = [&] {
    if (arrived && childPaints > 0) PostQuitMessage(0);
  };
  handlers[WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    worker = std::thread([child] {
      ShowWindow(child, SW_SHOW);
      const RECT area{0, 0, 10, 10};
      for (int i = 0; i < 3; ++i) InvalidateRect(child, &area, FALSE);
      PostMessage(child, WM_TEST + 1, 0, 0);
    });
    return 0;
  };
  handlers[WM_TEST + 1] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    arrived = true;
    doneWhenPainted();
    return 0;
  };
  handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    allOnUi = allOnUi && GetCurrentThreadId() == ui;
    if (window == child) ++childPaints;
    const LRESULT result = DefWindowProc(window, WM_PAINT, 0, 0);
    // Checked after the default handling, so the paint that ends the test has been completed.
    if (window == child) doneWhenPainted();
    return result;
  };
  PostMessage(top, WM_TEST, 0, 0);
  EXPECT_EQ(Run(top), 0);
  // Joined only after the loop has ended, so the UI thread keeps pumping messages while the worker
  // makes its calls.
  worker.join();
  EXPECT_TRUE(Peer(child)->IsShown());
  EXPECT_TRUE(allOnUi);
}

// Three paints in turn: the first resets the count and invalidates without erasing, the second
// notes whether an erase came all the same and invalidates with erasing, the third quits with the
// count. The count is not reset in between, so a stray erase in the second paint would also make
// the exit code 2 instead of 1.
TEST_F(WxPeersTest, AToolkitPaintErasesOnlyWhenTheCoreAskedForIt) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 100);
  int erases = 0;
  int phase = 0;
  bool erasedInPhase1 = false;
  handlers[WM_ERASEBKGND] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    ++erases;
    return 1;
  };
  handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    if (phase == 0) {
      phase = 1;
      erases = 0;
      InvalidateRect(window, nullptr, FALSE);  // an owner-drawn window redrawing itself
    } else if (phase == 1) {
      erasedInPhase1 = erases > 0;
      phase = 2;
      InvalidateRect(window, nullptr, TRUE);
    } else {
      PostQuitMessage(erases);
    }
    return 0;
  };
  EXPECT_EQ(Run(top), 1);
  EXPECT_FALSE(erasedInPhase1);
}

}  // namespace
