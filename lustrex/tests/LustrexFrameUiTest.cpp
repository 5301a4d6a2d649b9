// The main frame on the display: the program's title from the executable's version, the toolbar
// in its re-bar with the program's buttons in order, the keyboard indicators, and no client edge;
// at the size it opens at, every text of its page whole.
#include <functional>
#include <vector>

#include "TemplateLayout.h"
#include "UiFixture.h"
#include "lustrex/CLustrexApp.h"
#include "lustrex/CLustrexFrame.h"
#include "lustrex/ResourceIds.h"
#include "testsupport/TestFolders.h"

namespace {


std::vector<int> ToolBarCommands(CToolBar& toolBar) {
  std::vector<int> commands;
  const auto count = static_cast<int>(toolBar.SendMessage(TB_BUTTONCOUNT));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    toolBar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
    commands.push_back(button.fsStyle & TBSTYLE_SEP ? 0 : button.idCommand);
  }
  return commands;
}

class LustrexFrameUiTest : public uitest::UiTest {
 protected:
  // The program keeps its crash guard and its settings in the registry and the data folder:
  // this test's own, not the user's.
  TestEnvironment mEnvironment;
};

TEST_F(LustrexFrameUiTest, TheFrameShowsTheProgramsTitleBarsAndButtons) {
  CLustrexApp app;  // its id names the program; it is not started
  mThread.m_pMainWnd->ShowWindow(SW_HIDE);  // the fixture's frame would cover the program's
  auto* frame = new CLustrexFrame;
  ASSERT_TRUE(frame->LoadFrame(lustrex::kMainFrameId, 0xCF8000));
  frame->MoveWindow(60, 60, 640, 420);
  bool shown = false;
  mScript->WhenShown("Zelkin Lustrex 3.5.2", [&] {
    shown = true;
    Screenshot(frame->GetSafeHwnd(), "lustrex-main-frame");
  });
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  RunModalLoop([&] { return mScript->Finished() || mScript->TimedOut(); });
  EXPECT_TRUE(shown) << "the frame shows under the program's title";

  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Zelkin Lustrex 3.5.2") << "the display name and the test binary's own version";
  EXPECT_EQ(frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);

  EXPECT_EQ(ToolBarCommands(frame->mToolBar),
            (std::vector<int>{32773, 32774, 32775, 0, 32772, 0, 32776}));
  EXPECT_EQ(frame->mToolBar.GetParent()->GetSafeHwnd(), frame->mReBar.GetSafeHwnd()) << "the toolbar is a band";
  EXPECT_NE(frame->mToolBar.GetBarStyle() & CBRS_TOOLTIPS, 0u);
  EXPECT_NE(frame->mToolBar.GetBarStyle() & CBRS_FLYBY, 0u);

  ASSERT_EQ(frame->mStatusBar.GetCount(), 4);
  const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->mStatusBar.GetItemID(i), indicators[i]) << i;
  EXPECT_TRUE(Visible(frame->mToolBar.GetSafeHwnd()));
  EXPECT_TRUE(Visible(frame->mStatusBar.GetSafeHwnd()));
  frame->DestroyWindow();
}

// Opened at its own size over long settings, the page shows its texts whole: the file types,
// the sections' summaries (summed up again as the user opens and closes the video section), the
// output folder's buttons.
TEST_F(LustrexFrameUiTest, AtItsOwnSizeThePageShowsItsTextsWhole) {
  constexpr int kExpanderId = 10077, kCaptionId = 10027;
  CLustrexApp app;
  mThread.m_pMainWnd->ShowWindow(SW_HIDE);
  auto* frame = new CLustrexFrame;
  ASSERT_TRUE(frame->LoadFrame(lustrex::kMainFrameId, 0xCF8000));
  CVideoType& type = frame->mPanel.GetBatch().GetVideoType();
  type.GetVideoCodec().SetDisplayName("Microsoft MPEG-4 Video Codec V3");
  type.GetVideoOutput().SetWidth(720);
  type.GetVideoOutput().SetHeight(576);
  // The first section's expander: the video section's.
  HWND expander = nullptr;
  const std::function<void(HWND)> find = [&](HWND parent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child && !expander; child = ::GetWindow(child, GW_HWNDNEXT))
      if (::GetDlgCtrlID(child) == kExpanderId) expander = child; else find(child);
  };
  find(frame->GetSafeHwnd());
  ASSERT_TRUE(expander);
  int clicks = 0;
  mScript->WhenShown("Zelkin Lustrex 3.5.2", [&] { mScript->Click(expander); });
  const std::function<void()> released = [&] {
    if (++clicks == 1) {
      mScript->Click(expander);
      mScript->WhenPumped(expander, WM_LBUTTONUP, released);
      return;
    }
    mScript->WhenPainted(frame->GetSafeHwnd(), [&] {
      Screenshot(frame->GetSafeHwnd(), "lustrex-main-frame-whole");
      PostQuitMessage(0);
    });
    frame->Invalidate();
  };
  mScript->WhenPumped(expander, WM_LBUTTONUP, released);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(clicks, 2) << "opened and closed again";
  EXPECT_EQ(Shown(::GetDlgItem(::GetParent(expander), kCaptionId)), "Video: Microsoft MPEG-4 Video Codec V3 720 x 576");
  wxtest::ExpectTextsWhole(frame->GetSafeHwnd());
  frame->DestroyWindow();
}

}  // namespace
