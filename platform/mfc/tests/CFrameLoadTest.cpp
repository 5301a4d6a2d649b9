#include <gtest/gtest.h>

#include <vector>

#include "mfc/CReBar.h"
#include "mfc/CWinApp.h"
#include "mfctests/CTestFrame.h"

namespace {

using namespace mfctests;

constexpr UINT IDR_BARE = 7301, IDR_NO_MENU = 7399;

const SStringResource kBareTitle{"Lustrex bare"};
const CResourceRegistration kBareResources(&kBareTitle, {{RT_STRING, IDR_BARE, &kBareTitle}});

SHORT gCtrl = 0;
SHORT CtrlOnly(int key) { return key == VK_CONTROL ? gCtrl : SHORT{0}; }

class FrameLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { gCommands.clear(); }
  void TearDown() override {
    if (mApp.m_pMainWnd) mApp.m_pMainWnd->DestroyWindow();
    MSG quit;  // the application's quit for its loop, which no test runs here
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    SetKeyStateHook(nullptr);
  }
  CWinApp mApp;
};

TEST_F(FrameLoadTest, TheFrameOfAResourceIdHasItsMenuTitleBarsAndAccelerators) {
  auto* frame = new CTestFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
  mApp.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 400, 300);
  frame->ShowWindow(SW_SHOW);

  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Lustrex");
  EXPECT_EQ(frame->GetStyle() & FWS_ADDTOTITLE, 0u);
  HMENU bar = GetMenu(frame->GetSafeHwnd());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 1), ID_EXIT);

  // The bars keep to their edges and the view takes the rest.
  RECT tool{}, status{}, view{};
  frame->mToolBar.GetWindowRect(&tool);
  frame->mStatusBar.GetWindowRect(&status);
  frame->mView.GetWindowRect(&view);
  frame->ScreenToClient(&tool);
  frame->ScreenToClient(&status);
  frame->ScreenToClient(&view);
  EXPECT_EQ(tool.top, 0);
  EXPECT_EQ(status.bottom, 300);
  EXPECT_EQ(view.top, tool.bottom);
  EXPECT_EQ(view.bottom, status.top);
  EXPECT_EQ(view.right, 400);

  // A menu command, and its accelerator through the loop's pre-translation.
  frame->SendMessage(WM_COMMAND, ID_EXIT);
  gCtrl = static_cast<SHORT>(0x8000);
  SetKeyStateHook(&CtrlOnly);
  frame->mView.PostMessage(WM_KEYDOWN, 'O', 0);
  DispatchPendingMessages();
  EXPECT_EQ(gCommands, (std::vector<UINT>{ID_EXIT, ID_OPEN}));
}

TEST_F(FrameLoadTest, TheStatusBarShowsItsPanesAndTheIndicatorsOfLockedKeys) {
  auto* frame = new CTestFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_MAIN));
  mApp.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 500, 300);
  frame->ShowWindow(SW_SHOW);
  CStatusBar& bar = frame->mStatusBar;
  ASSERT_EQ(bar.GetCount(), 4);
  EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
  EXPECT_EQ(bar.GetItemID(3), ID_INDICATOR_SCRL);
  EXPECT_TRUE(bar.SetPaneText(0, "Converting clip.avi"));
  EXPECT_EQ(bar.GetPaneText(0), "Converting clip.avi");
  EXPECT_FALSE(bar.SetPaneText(4, "none"));

  // The stretching pane takes what the indicators leave; the last reaches the end.
  int edges[4] = {};
  ASSERT_EQ(bar.SendMessage(SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 4);
  EXPECT_GT(edges[0], 300);
  EXPECT_LT(edges[0], edges[1]);
  EXPECT_EQ(edges[3], -1);

  // Caps Lock on: its indicator shows at idle, the others stay blank.
  SetKeyStateHook([](int key) -> SHORT { return key == VK_CAPITAL ? SHORT{1} : SHORT{0}; });
  mApp.OnIdle(0);
  EXPECT_EQ(bar.GetPaneText(1), "CAP");
  EXPECT_EQ(bar.GetPaneText(2), "");
  SetKeyStateHook(nullptr);
  mApp.OnIdle(0);
  EXPECT_EQ(bar.GetPaneText(1), "");
  EXPECT_EQ(bar.GetPaneText(0), "Converting clip.avi");
}

// The program's main frame again, with its toolbar held by a re-bar.
class CReBarFrame : public CFrameWnd {
 public:
  CToolBar mToolBar;
  CReBar mReBar;
  CWnd mView;
  BOOL playEnabled = FALSE;

 protected:
  int OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1 ||
        !mView.CreateControl(nullptr, nullptr, WS_VISIBLE, {0, 0, 10, 10}, this, AFX_IDW_PANE_FIRST) ||
        !mToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP) ||
        !mToolBar.LoadToolBar(IDR_MAIN) || !mReBar.Create(this) ||
        !mReBar.AddBar(&mToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
      return -1;
    return 0;
  }
  void OnPlay() { gCommands.push_back(ID_PLAY); }
  void OnUpdatePlay(CCmdUI* ui) { ui->Enable(playEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReBarFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_PLAY, &CReBarFrame::OnPlay)
ON_UPDATE_COMMAND_UI(ID_PLAY, &CReBarFrame::OnUpdatePlay)
END_MESSAGE_MAP()

TEST_F(FrameLoadTest, AToolbarInAReBarKeepsItsPlaceCommandsAndUpdates) {
  auto* frame = new CReBarFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_MAIN));
  mApp.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 400, 300);
  frame->ShowWindow(SW_SHOW);
  EXPECT_EQ(frame->mToolBar.GetParent(), &frame->mReBar);
  EXPECT_EQ(frame->mReBar.GetBandCount(), 1);
  CRect rebar, tool, view;
  frame->mReBar.GetWindowRect(rebar);
  frame->mToolBar.GetWindowRect(tool);
  frame->mView.GetWindowRect(view);
  EXPECT_EQ(rebar.Height(), tool.Height());
  EXPECT_EQ(rebar.Width(), 400);
  EXPECT_EQ(view.top, rebar.bottom);

  // A button's command goes from the re-bar on to the frame.
  frame->mReBar.SendMessage(WM_COMMAND, ID_PLAY, reinterpret_cast<LPARAM>(frame->mToolBar.GetSafeHwnd()));
  EXPECT_EQ(gCommands, (std::vector<UINT>{ID_PLAY}));
  // Idle updates reach the button inside the re-bar.
  mApp.OnIdle(0);
  EXPECT_EQ(frame->mToolBar.SendMessage(TB_ISBUTTONENABLED, ID_PLAY), 0);
  frame->playEnabled = TRUE;
  mApp.OnIdle(0);
  EXPECT_NE(frame->mToolBar.SendMessage(TB_ISBUTTONENABLED, ID_PLAY), 0);
}

TEST_F(FrameLoadTest, FramesThatCannotBeMadeFailAndLeaveNothing) {
  bool seen = false;
  {
    auto* frame = new CTestFrame;
    frame->mFailStatusBar = true;  // OnCreate fails: the frame has deleted itself
    EXPECT_FALSE(frame->LoadFrame(IDR_MAIN));
    seen = true;
  }
  EXPECT_TRUE(seen);
  // No menu of that id: the frame has none and is made all the same.
  auto* bare = new CFrameWnd;
  ASSERT_TRUE(bare->LoadFrame(IDR_BARE));
  EXPECT_EQ(GetMenu(bare->GetSafeHwnd()), nullptr);
  bare->DestroyWindow();
  // Naming a menu that does not exist fails the creation.
  CFrameWnd named;
  EXPECT_FALSE(named.Create(nullptr, "named", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                            MAKEINTRESOURCE(IDR_NO_MENU)));
}

}  // namespace
