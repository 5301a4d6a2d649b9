// The splash window without a display: its place, its timer and its click.
#include <gtest/gtest.h>

#include "mfc/CWnd.h"
#include "uikit/CPlainFrame.h"
#include "uikit/CSplashWindow.h"
#include "uikit/ResourceIds.h"
#include "win32/Time.h"
#include "win32/WindowBackend.h"
#include "win32/Windows.h"

namespace {

// A desktop of 1024 x 768.
class CSmallDesktop : public CWindowBackend {
 public:
  RECT ScreenRect() override { return {0, 0, 1024, 768}; }
};

class SplashWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { SetWindowBackend(&mDesktop); }
  // A window that a failed test left open goes while the small desktop is still installed. Then
  // the backend pointer is cleared, since mDesktop dies with the fixture.
  void TearDown() override {
    if (HWND left = Splash()) DestroyWindow(left);
    SetWindowBackend(nullptr);
  }
  static HWND Splash() { return FindWindow(nullptr, "Splash"); }
  void After(DWORD milliseconds) {
    // Advancing only moves the fake clock; the timer's message reaches the window in the dispatch.
    mClock.Advance(milliseconds);
    DispatchPendingMessages();
  }

  CSmallDesktop mDesktop;
  StFakeTickCount mClock;
};

TEST_F(SplashWindowTest, ThePictureIsCentredTopMostAndBorderless) {
  ASSERT_TRUE(CSplashWindow::DefaultSplash());
  HWND splash = Splash();
  ASSERT_TRUE(splash);
  RECT rect;
  GetWindowRect(splash, &rect);
  // The toolkit's picture is 400 x 300.
  EXPECT_EQ(rect.left, 312);
  // (768 - 300) / 2 = 234, as the left edge is (1024 - 400) / 2 = 312.
  EXPECT_EQ(rect.top, 234);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 300);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_TRUE(GetWindowLongPtr(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongPtr(splash, GWL_STYLE) & (WS_BORDER | WS_CAPTION));
}

TEST_F(SplashWindowTest, ItClosesOnItsTimer) {
  ASSERT_TRUE(CSplashWindow::SplashWindow(uikit::kSplashBitmapId, 2));
  // Two seconds are 2000 ms: at 1990 the window must still stand, at 1990 + 20 = 2010 it must be
  // gone.
  After(1990);
  EXPECT_TRUE(Splash());
  After(20);
  EXPECT_FALSE(Splash());
}

TEST_F(SplashWindowTest, AClickClosesItAtOnceAndItsTimerNeverFires) {
  ASSERT_TRUE(CSplashWindow::SplashWindow(uikit::kSplashBitmapId, 2));
  HWND splash = Splash();
  // Posted, not sent: press and release wait in the queue until the dispatch below, and the clock
  // does not move.
  PostMessage(splash, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessage(splash, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  DispatchPendingMessages();
  EXPECT_FALSE(IsWindow(splash));
  After(3000);  // a timer left behind would tick into a deleted window here
}

TEST_F(SplashWindowTest, WithoutItsBitmapNoWindowIsMade) {
  EXPECT_FALSE(CSplashWindow::SplashWindow(0, 2));
  EXPECT_FALSE(CSplashWindow::SplashWindow(7777, 2));
  EXPECT_FALSE(Splash());
}

// A frame that shows its creation style.
class CSeenPlainFrame : public CPlainFrame {
 public:
  CREATESTRUCT made{};

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override {
    const BOOL result = CPlainFrame::PreCreateWindow(create);
    // Copied after the base call, so made holds the styles as the base left them, not as CreateEx
    // was given them.
    made = create;
    return result;
  }
  // The frame stands on the test's stack; the empty override keeps the base's clean-up, which in
  // an MFC frame deletes the object, from running on it.
  void PostNcDestroy() override {}
};

TEST_F(SplashWindowTest, APlainFrameHasNoBorderAndClipsItsChildren) {
  CSeenPlainFrame frame;
  ASSERT_TRUE(frame.CreateEx(WS_EX_CLIENTEDGE, nullptr, "plain", WS_OVERLAPPED | WS_BORDER, 0, 0, 100, 100, nullptr,
                             nullptr));
  // Both bits are masked together: the border asked for must be gone, and WS_CLIPCHILDREN, which
  // was not asked for, must be there.
  EXPECT_EQ(frame.made.style & (WS_BORDER | WS_CLIPCHILDREN), static_cast<LONG>(WS_CLIPCHILDREN));
  EXPECT_EQ(frame.made.dwExStyle & WS_EX_CLIENTEDGE, 0u);
  frame.DestroyWindow();
}

}  // namespace
