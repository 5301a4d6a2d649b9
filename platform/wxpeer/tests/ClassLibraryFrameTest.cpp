#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

// The Win32 layer and the class library come before the toolkit, whose C headers define TRUE and
// FALSE as macros.
#include "mfc/CWinApp.h"
#include "mfctests/CTestFrame.h"
#include "WxTest.h"

#include <wx/app.h>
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

  // Ctrl+O typed into the frame is the Open command: a click on the view, then Control held while
  // O is typed, as a user does; each once the program has taken what came before.
  wxUIActionSimulator simulator;
  const wxRect view = Peer(frame->mView.GetSafeHwnd())->GetScreenRect();
  struct SStep {
    UINT awaited;  // the message pumped, and its key
    WPARAM key;
    std::function<void()> act;
  };
  const std::vector<SStep> steps = {
      {WM_LBUTTONUP, 0, [&] { simulator.KeyDown(WXK_CONTROL); }},
      {WM_KEYDOWN, VK_CONTROL, [&] { simulator.Char('o'); }},
      {WM_KEYUP, 'O', [&] { simulator.KeyUp(WXK_CONTROL); }},
      {WM_KEYUP, VK_CONTROL, [] {}},
  };
  struct SScript {
    const std::vector<SStep>& steps;
    std::size_t next = 0;
  } script{steps};
  const auto heard = [](LPMSG message, void* context) -> BOOL {
    auto& at = *static_cast<SScript*>(context);
    if (at.next < at.steps.size() && message->message == at.steps[at.next].awaited &&
        (at.steps[at.next].awaited == WM_LBUTTONUP || message->wParam == at.steps[at.next].key))
      wxTheApp->CallAfter([&at, act = at.steps[at.next++].act] { act(); });  // once the message is handled
    return FALSE;
  };
  AddMessageFilter(heard, &script);
  simulator.MouseMove(view.x + view.width / 2, view.y + view.height / 2);
  simulator.MouseClick();
  SetTimer(clock, wxtest::kWatchdog, 20000, nullptr);
  RunModalLoop([&] { return script.next == steps.size(); });
  KillTimer(clock, wxtest::kWatchdog);
  RemoveMessageFilter(heard, &script);
  EXPECT_EQ(script.next, steps.size()) << "the keys reached the program";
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
