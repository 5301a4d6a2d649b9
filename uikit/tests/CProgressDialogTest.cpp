// The progress dialog without a display: its poll of a progress action on a fake clock, and what
// its Cancel and close box broadcast.
#include <gtest/gtest.h>

#include <string>

#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "uikit/CProgressDialog.h"
#include "win32/Time.h"
#include "win32/Windows.h"
#include "winkit/CWindowsProgressAction.h"

namespace {

// An action whose answers the test sets directly; the dialog reads them at a poll. The child is a
// plain pointer that is not owned, so a test must reset it before the child goes out of scope.
class CTimedAction : public CWindowsProgressAction {
 public:
  CString GetText() override { return text; }
  double GetProgress() override { return progress; }
  CProgressAction* GetChildAction() override { return child; }

  CString text;
  double progress = 0;
  CTimedAction* child = nullptr;
};

// Counts the cancel broadcasts and remembers their sender, then passes the message on to the base
// class like any other.
struct SCancels : CListener {
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kProgressCanceledMessage) {
      ++count;
      from = p1;
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  int count = 0;
  const void* from = nullptr;
};

class ProgressDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
    mThread.m_pMainWnd = frame;
    mDialog.AddListener(&mCancels);
    mDialog.SetAction(&mAction);
    // Starts the action's time on the fake clock, so elapsed times in the tests are exact.
    mAction.StartProgress();
  }
  void TearDown() override {
    // The dialog ends first, which closes its window and frees its poll timer before the main
    // window is destroyed.
    mDialog.End();
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
  }
  // One second of the clock and the messages it brings: one poll.
  void Tick() {
    mClock.Advance(1000);
    // The timer's message has to be dispatched before the dialog polls; moving the clock is not
    // enough.
    DispatchPendingMessages();
  }
  HWND Item(int id) const { return ::GetDlgItem(mDialog.GetSafeHwnd(), id); }
  std::string Text(int id) const {
    char text[128] = "";
    GetWindowText(Item(id), text, sizeof text);
    return text;
  }
  LRESULT Bar(int id) const { return SendMessage(Item(id), PBM_GETPOS, 0, 0); }
  bool Shown(int id) const { return IsWindowVisible(Item(id)); }

  StFakeTickCount mClock;
  CWinThread mThread;
  CTimedAction mAction;
  CProgressDialog mDialog;
  SCancels mCancels;
};

TEST_F(ProgressDialogTest, AStartedDialogShowsEmptyLinesAndTheTitleUntilItsFirstPoll) {
  mDialog.Start("Converting...");
  ASSERT_TRUE(mDialog.GetSafeHwnd());
  char title[32];
  GetWindowText(mDialog.GetSafeHwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Converting...");
  EXPECT_TRUE(mDialog.IsWindowVisible());
  // The first three are the text, elapsed time and time left of the main row, the last three the
  // same for the detail row.
  for (int id : {10021, 10031, 10035, 10026, 10032, 10036}) EXPECT_EQ(Text(id), "") << id;
  // With FALSE, PBM_GETRANGE returns the upper limit, so a bar position is a percentage.
  EXPECT_EQ(SendMessage(Item(10080), PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_FALSE(Shown(10026));
  EXPECT_FALSE(Shown(10081));
}

TEST_F(ProgressDialogTest, EachSecondThePollShowsTheTextTheTimesAndTheBar) {
  // The bar rounds to the nearest percent: 0.004 gives 0 and 0.006 gives 1. The time left is
  // elapsed / progress - elapsed: at 0.01 that is 30 / 0.01 - 30 = 2970 seconds, or 49 minutes 30
  // seconds, and at 0.25 it is 90 seconds. At 0.006 there is no estimate yet, although the bar has
  // moved.
  const struct {
    double progress;
    LRESULT bar;
    const char* left;
  } cases[] = {
      {0.004, 0, ""},
      {0.006, 1, ""},
      {0.01, 1, "Estimated time left: 49 minutes 30 seconds"},
      {0.25, 25, "Estimated time left: 1 minute 30 seconds"},
      {0.996, 100, "Estimated time left: 0 second"},
  };
  mDialog.Start("Converting...");
  // These 29 seconds must not show up in the elapsed time, because StartProgress in the loop
  // begins the count anew.
  mClock.Advance(29000);
  for (const auto& c : cases) {
    mAction.text = "Converting clip.avi";
    mAction.progress = c.progress;
    mAction.StartProgress();
    mClock.Advance(29000);
    Tick();  // 30 seconds since the start
    EXPECT_EQ(Text(10021), "Converting clip.avi");
    EXPECT_EQ(Text(10031), "00:00:30");
    EXPECT_EQ(Bar(10080), c.bar) << c.progress;
    EXPECT_EQ(Text(10035), c.left) << c.progress;
  }
}

TEST_F(ProgressDialogTest, TheDetailRowShowsWhileTheActionHasADetailLevel) {
  CTimedAction item;
  item.text = "b.avi";
  item.progress = 0.5;
  mDialog.Start("Converting...");
  Tick();
  EXPECT_FALSE(Shown(10026));
  mAction.child = &item;
  item.StartProgress();
  // With the second that Tick adds, the child has run for 10 seconds. At half done, 10 / 0.5 - 10
  // leaves another 10.
  mClock.Advance(9000);
  Tick();
  EXPECT_TRUE(Shown(10026));
  EXPECT_TRUE(Shown(10081));
  EXPECT_EQ(Text(10026), "b.avi");
  EXPECT_EQ(Text(10032), "00:00:10");
  EXPECT_EQ(Text(10036), "Estimated time left: 10 seconds");
  EXPECT_EQ(Bar(10081), 50);
  // Besides hiding the row, the next poll must blank its texts and reset its bar, or old values
  // would show when the row returns.
  mAction.child = nullptr;
  Tick();
  EXPECT_FALSE(Shown(10026));
  EXPECT_FALSE(Shown(10081));
  for (int id : {10026, 10032, 10036}) EXPECT_EQ(Text(id), "") << id;
  EXPECT_EQ(Bar(10081), 0);
}

TEST_F(ProgressDialogTest, CancelOnlyBroadcastsAndStopsThePoll) {
  mDialog.Start("Converting...");
  SendMessage(Item(IDCANCEL), BM_CLICK, 0, 0);
  // The button stays usable after a cancel, and a second click broadcasts again.
  SendMessage(Item(IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_EQ(mCancels.count, 2);
  EXPECT_EQ(mCancels.from, &mDialog);
  EXPECT_TRUE(mDialog.IsWindowVisible()) << "the owner ends it";
  mAction.text = "moved on";
  Tick();
  // The dialog was cancelled before its first poll, so the line still has its starting text.
  EXPECT_EQ(Text(10021), "") << "no poll after the cancel";
  SendMessage(mDialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(mCancels.count, 3) << "the close box cancels too";
}

TEST_F(ProgressDialogTest, EndClosesTheWindowAndAStartMakesItAgain) {
  mDialog.End();  // without a window: only the timer
  mDialog.Start("Adding files...");
  mDialog.Start("Adding files...");
  // A second Start that took another timer would move the next free id to kFirstTimerId + 2.
  EXPECT_EQ(CTimer::GetFreeTimerId(), CTimer::kFirstTimerId + 1) << "one poll timer, however often started";
  mDialog.End();
  EXPECT_FALSE(mDialog.GetSafeHwnd());
  EXPECT_EQ(CTimer::GetFreeTimerId(), CTimer::kFirstTimerId);
  mAction.text = "again";
  mDialog.Start("Converting...");
  Tick();
  EXPECT_EQ(Text(10021), "again");
}

}  // namespace
