#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

// The Win32 layer and the class library come before the toolkit, whose C headers define TRUE and
// FALSE as macros.
#include "mfc/CFrameWnd.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"
#include "mfc/CWinApp.h"
#include "WxTest.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

constexpr UINT IDR_MAIN = 7400;
constexpr UINT ID_OPEN = 610, ID_EXIT = 611, ID_PLAY = 612;

SPixels Strip(int width, int height) {
  const int stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * height), 0xF0)};
  for (int y = 4; y < height - 4; ++y)  // a dark square in each image
    for (int x = 0; x < width; ++x)
      if (x % 16 >= 4 && x % 16 < 12) std::fill_n(&pixels.bits[static_cast<std::size_t>(y * stride + x * 3)], 3, 0x30);
  return pixels;
}

const SMenuTemplate kMenu{{{"&File", 0, MF_POPUP, {{"&Open...\tCtrl+O", ID_OPEN, 0}, {"E&xit", ID_EXIT, 0}}}}};
const SAcceleratorTable kAccelerators{{{FVIRTKEY | FCONTROL, 'O', ID_OPEN}}};
const SStringResource kTitle{"Lustrex"};
const SToolBarResource kToolBar{16, 15, {ID_OPEN, 0, ID_PLAY}};
const SBitmapResource kButtons{Strip(32, 15), {}};
const CResourceRegistration kResources(&kMenu, {{RT_MENU, IDR_MAIN, &kMenu},
                                                {RT_ACCELERATOR, IDR_MAIN, &kAccelerators},
                                                {RT_STRING, IDR_MAIN, &kTitle},
                                                {RT_TOOLBAR, IDR_MAIN, &kToolBar},
                                                {RT_BITMAP, IDR_MAIN, &kButtons}});

std::vector<UINT> gCommands;

class CMainFrame : public CFrameWnd {
 public:
  CToolBar mToolBar;
  CStatusBar mStatusBar;
  CWnd mView;

 protected:
  int OnCreate(LPCREATESTRUCT create) {
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (CFrameWnd::OnCreate(create) == -1 ||
        !mView.CreateControl(nullptr, nullptr, WS_VISIBLE | WS_TABSTOP, {0, 0, 10, 10}, this, AFX_IDW_PANE_FIRST) ||
        !mToolBar.CreateEx(this) || !mToolBar.LoadToolBar(IDR_MAIN) || !mStatusBar.Create(this) ||
        !mStatusBar.SetIndicators(indicators, 4))
      return -1;
    mStatusBar.SetPaneText(0, "Ready");
    return 0;
  }
  void OnOpen() { gCommands.push_back(ID_OPEN); }
  void OnExit() { gCommands.push_back(ID_EXIT); }
  void OnPlay() { gCommands.push_back(ID_PLAY); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_OPEN, &CMainFrame::OnOpen)
ON_COMMAND(ID_EXIT, &CMainFrame::OnExit)
ON_COMMAND(ID_PLAY, &CMainFrame::OnPlay)
END_MESSAGE_MAP()

using ClassLibraryFrameTest = wxtest::WxTest;

TEST_F(ClassLibraryFrameTest, TheLoadedFrameHasNativeBarsAndItsCommandsReachTheirHandler) {
  gCommands.clear();
  CWinApp app("Lustrex");
  auto* frame = new CMainFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_MAIN));
  app.m_pMainWnd = frame;
  frame->MoveWindow(80, 80, 480, 320);
  frame->ShowWindow(SW_SHOW);
  HWND clock = Create(WS_POPUP, 0, 0, 1, 1);  // the test's own timers
  Settle(clock);

  auto* native = dynamic_cast<wxFrame*>(Peer(frame->GetSafeHwnd())->GetParent());
  ASSERT_TRUE(native);
  wxMenuBar* bar = native->GetMenuBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  EXPECT_EQ(native->GetTitle(), "Lustrex");
  for (CWnd* control : {static_cast<CWnd*>(&frame->mToolBar), static_cast<CWnd*>(&frame->mStatusBar)}) {
    wxWindow* peer = Peer(control->GetSafeHwnd());
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->IsShownOnScreen());
  }

  // The menu's Exit, chosen in the native menu.
  wxMenu* file = bar->GetMenu(0);
  file->SendEvent(file->FindItem("Exit"));
  DispatchPendingMessages();
  EXPECT_EQ(gCommands, (std::vector<UINT>{ID_EXIT}));

  // Ctrl+O typed into the frame is the Open command.
  wxUIActionSimulator simulator;
  const wxRect view = Peer(frame->mView.GetSafeHwnd())->GetScreenRect();
  int step = 0;
  handlers[WM_TIMER] = [&](HWND, WPARAM id, LPARAM) -> LRESULT {
    if (id != 9) return 0;
    if (++step == 1) {
      simulator.MouseMove(view.x + view.width / 2, view.y + view.height / 2);
      simulator.MouseClick();
    } else if (step == 3) {
      simulator.KeyDown(WXK_CONTROL);  // held while O is typed, as a user does
    } else if (step == 4) {
      simulator.Char('o');
    } else if (step == 6) {
      simulator.KeyUp(WXK_CONTROL);
    }
    return 0;
  };
  SetTimer(clock, 9, 200, nullptr);
  RunModalLoop([&] { return (gCommands.size() == 2 && step > 6) || step > 40; });
  KillTimer(clock, 9);
  EXPECT_EQ(gCommands, (std::vector<UINT>{ID_EXIT, ID_OPEN}));

  // The toolbar lies along the top, as high as its buttons need, with the view below it.
  RECT tool{}, below{};
  frame->mToolBar.GetWindowRect(&tool);
  frame->mView.GetWindowRect(&below);
  EXPECT_GE(tool.bottom - tool.top, 15);
  EXPECT_EQ(below.top, tool.bottom);

  // A picture of the frame for the build's artefacts.
  Settle(clock);
  EXPECT_TRUE(wxtest::SaveScreenshot(native->GetScreenRect(), "frame"));

  app.m_pMainWnd->DestroyWindow();
  MSG quit;  // the application's quit, for a loop this test does not run
  while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
