#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CCmdUI.h"
#include "mfc/CFrameWnd.h"
#include "mfc/StandardIds.h"
#include "mfc/CToolBar.h"
#include "mfc/CWinApp.h"
#include "win32/Windows.h"

namespace {

constexpr UINT ID_PLAY = 500;
constexpr UINT WM_CLOSE_LATER = WM_USER + 40;

// Whether the frame's Play button was enabled when the frame closed (-1: it did not close).
int gPlayEnabledAtClose = -1;

// The program's frame: a toolbar whose button the idle update disables, and a message that
// closes the frame from the running loop.
class CAppFrame : public CFrameWnd {
 public:
  CToolBar mToolBar;
  bool playEnabled = false;

 protected:
  int OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1 || !mToolBar.Create(this)) return -1;
    const UINT buttons[] = {ID_PLAY};
    mToolBar.SetButtons(buttons, 1);
    return 0;
  }
  void OnPlay() {}
  void OnUpdatePlay(CCmdUI* ui) { ui->Enable(playEnabled); }
  LRESULT OnCloseLater(WPARAM, LPARAM) {
    gPlayEnabledAtClose = mToolBar.SendMessage(TB_ISBUTTONENABLED, ID_PLAY) != 0 ? 1 : 0;
    DestroyWindow();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAppFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_PLAY, &CAppFrame::OnPlay)
ON_UPDATE_COMMAND_UI(ID_PLAY, &CAppFrame::OnUpdatePlay)
ON_MESSAGE(WM_CLOSE_LATER, &CAppFrame::OnCloseLater)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  explicit CTestApp(bool start) : CWinApp("Test"), mStart(start) {}
  std::vector<std::string> log;

  BOOL InitInstance() override {
    log.push_back("init");
    if (!mStart) return FALSE;
    auto* frame = new CAppFrame;
    if (!frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return FALSE;
    m_pMainWnd = frame;
    return TRUE;
  }
  // The first idle call updates the toolbar, then the frame is closed from the loop.
  BOOL OnIdle(LONG count) override {
    const BOOL more = CWinApp::OnIdle(count);
    if (count == 0) {
      log.push_back("idle");
      if (m_pMainWnd) m_pMainWnd->PostMessage(WM_CLOSE_LATER);
    }
    return more;
  }
  int ExitInstance() override {
    log.push_back("exit");
    return CWinApp::ExitInstance() + 5;
  }

 private:
  bool mStart;
};

TEST(CWinAppTest, RunUpdatesAtIdleAndEndsWhenTheMainWindowGoes) {
  CTestApp app(true);
  ASSERT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(), 5);  // the quit's 0, as ExitInstance made it
  ASSERT_GE(app.log.size(), 3u);
  EXPECT_EQ(app.log.front(), "init");
  EXPECT_EQ(app.log[1], "idle");
  EXPECT_EQ(app.log.back(), "exit");
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  // No update handler enabled Play: the idle update had disabled it.
  EXPECT_EQ(gPlayEnabledAtClose, 0);
}

TEST(CWinAppTest, AFailedStartEndsWithoutRunningTheLoop) {
  CTestApp app(false);
  PostMessage(nullptr, WM_NULL, 0, 0);  // would be taken by a loop that ran
  EXPECT_EQ(AfxWinMain(), 5);
  EXPECT_EQ(app.log, (std::vector<std::string>{"init", "exit"}));
  MSG left;
  EXPECT_TRUE(PeekMessage(&left, nullptr, 0, 0, PM_REMOVE));
}

// File / Exit is the class library's: offered like any command, enabled, and it closes the main
// window through its WM_CLOSE, which ends the program's loop.
class CClosingFrame : public CFrameWnd {
 public:
  explicit CClosingFrame(bool& closed) : mClosed(closed) {}

 protected:
  void OnClose() {
    mClosed = true;
    CFrameWnd::OnClose();
  }
  bool& mClosed;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingFrame, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(CWinAppTest, ExitClosesTheMainWindowAsItsCloseBoxDoes) {
  CWinApp app("Test");
  bool closed = false;
  auto* frame = new CClosingFrame(closed);  // deleted by the class library as its window goes
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  HWND window = frame->GetSafeHwnd();
  struct CShownItem : CCmdUI {
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    int enabled = -1;
  } item;
  item.m_nID = ID_APP_EXIT;
  item.DoUpdate(frame, TRUE);
  EXPECT_EQ(item.enabled, 1) << "the menu shows it enabled";
  SendMessage(window, WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(IsWindow(window)) << "the frame went";
}

}  // namespace
