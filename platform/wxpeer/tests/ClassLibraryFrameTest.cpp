#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// The Win32 layer and the class library come before the toolkit, whose C headers define TRUE and
// FALSE as macros.
#include "mfc/CWinApp.h"
#include "mfctests/CTestFrame.h"
#include "WxTest.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

using namespace mfctests;

using ClassLibraryFrameTest = wxtest::WxTest;

TEST_F(ClassLibraryFrameTest, TheLoadedFrameHasNativeBarsAndItsCommandsReachTheirHandler) {
  gCommands.clear();
  CWinApp app("Lustrex");
  auto* frame = new CTestFrame;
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
