// The main frame on the display: the program's title from the executable's version, the toolbar
// in its re-bar with the program's buttons in order, the keyboard indicators, and no client edge;
// at the size it opens at, every text of its page whole.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TemplateLayout.h"
#include "UiFixture.h"
#include "lustrex/CLustrexApp.h"
#include "lustrex/CLustrexFrame.h"
#include "lustrex/ResourceIds.h"
#include "mediadata/CAudioReader.h"
#include "testsupport/TestFolders.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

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

// The frame's own word of its menus, for a test's steps: each time an open menu of its bar waits
// for the user, and when the user's pass through the menus ends.
class StMenuSteps {
 public:
  StMenuSteps(HWND frame, std::function<void()> waiting, std::function<void()> closed)
      : mFrame(frame), mWaiting(std::move(waiting)), mClosed(std::move(closed)) {
    sCurrent = this;
    mPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Hook)));
  }
  ~StMenuSteps() {
    if (IsWindow(mFrame)) SetWindowLongPtr(mFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mPrevious));
    sCurrent = nullptr;
  }
  StMenuSteps(const StMenuSteps&) = delete;
  StMenuSteps& operator=(const StMenuSteps&) = delete;

 private:
  static LRESULT Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProc(sCurrent->mPrevious, window, message, wParam, lParam);
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) sCurrent->mWaiting();
    if (message == WM_MENUSELECT && HIWORD(wParam) == 0xFFFF && !lParam) sCurrent->mClosed();
    return result;
  }
  HWND mFrame;
  std::function<void()> mWaiting, mClosed;
  WNDPROC mPrevious = nullptr;
  static inline StMenuSteps* sCurrent = nullptr;
};

class LustrexFrameUiTest : public uitest::UiTest {
 protected:
  // The list's columns fit it, so it shows no horizontal scroll bar, and they show each heading
  // and each figure (every column after the file names) whole.
  static void ExpectFiguresWhole(CListCtrl& list) {
    constexpr int kNames = 2, kCellPadding = 12;
    for (HWND bar = ::GetWindow(list.GetSafeHwnd(), GW_CHILD); bar; bar = ::GetWindow(bar, GW_HWNDNEXT))
      if (!(::GetWindowLongPtr(bar, GWL_STYLE) & SBS_VERT)) {
        EXPECT_FALSE(Visible(bar)) << "the horizontal scroll bar";
      }
    LVCOLUMN info{};
    char heading[64] = "";
    info.mask = LVCF_TEXT;
    info.pszText = heading;
    info.cchTextMax = sizeof heading;
    for (int column = 0; list.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
         ++column) {
      const int width = list.GetColumnWidth(column);
      EXPECT_LE(list.GetStringWidth(heading) + kCellPadding, width) << heading;
      for (int row = 0; column >= kNames && row < list.GetItemCount(); ++row) {
        const CString text = list.GetItemText(row, column);
        EXPECT_LE(list.GetStringWidth(text) + kCellPadding, width) << heading << ": " << static_cast<const char*>(text);
      }
    }
  }
  // The program's frame as the thread's main window (whose toolbar the thread's idle work
  // updates), where its menu bar is on the screen: Xvfb has no window manager to place it.
  CLustrexFrame* OpenFrame() {
    mFixtureFrame = mThread.m_pMainWnd;
    mFixtureFrame->ShowWindow(SW_HIDE);  // it would cover the program's
    auto* frame = new CLustrexFrame;
    if (!frame->LoadFrame(lustrex::kMainFrameId, 0xCF8000)) return nullptr;
    frame->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    mThread.m_pMainWnd = frame;
    return frame;
  }
  void CloseFrame(CLustrexFrame* frame) {
    mThread.m_pMainWnd = mFixtureFrame;
    frame->DestroyWindow();
  }

  // The program keeps its crash guard and its settings in the registry and the data folder:
  // this test's own, not the user's.
  TestEnvironment mEnvironment;
  CWnd* mFixtureFrame = nullptr;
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
  // A row of long figures: the list's columns show them whole.
  auto* item = new CAudioReader;
  item->GetInputFile().SetFilePath("/clips/a holiday by the sea, the second week.avi");
  item->GetVideoInput().SetDuration(12 * 3600 + 34 * 60 + 56.78);
  item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
  item->GetVideoInput().GetVideoInfo().SetWidth(1920);
  item->GetVideoInput().GetVideoInfo().SetHeight(1080);
  item->GetVideoInput().GetAudioInfo().SetAudioType(kAudioPcm);
  item->GetVideoInput().GetAudioInfo().SetSampleRate(48000);
  frame->mPanel.GetBatch().AddFile(item);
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
  ExpectFiguresWhole(frame->mPanel.GetList());
  frame->DestroyWindow();
}

// Remove and Preview act on the selected rows and Clear on the list's rows: the Video menu and the
// toolbar grey them while they would do nothing. The user opens the menu on an empty list, on a
// list with rows, and with a row clicked, then chooses Remove from it.
TEST_F(LustrexFrameUiTest, TheVideoMenuAndTheToolbarGreyWhatWouldDoNothing) {
  constexpr int kVideoMenu = 2, kVideoMenuAt = 106, kMenuBarMiddle = 12;
  // The toolkit's tools are numbered from 1 in the toolbar's order, separators counted.
  constexpr int kRemoveTool = 2, kClearTool = 3, kPreviewTool = 5;
  CLustrexApp app;
  CLustrexFrame* frame = OpenFrame();
  ASSERT_TRUE(frame);
  CLustrexPanel& page = frame->mPanel;
  HWND list = page.GetList().GetSafeHwnd();
  const auto addRow = [&](const char* path) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(path);
    item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    page.GetBatch().AddFile(item);
  };
  struct SOffered {
    bool remove, clear, preview;
    bool operator==(const SOffered&) const = default;
  };
  std::vector<SOffered> menu, toolbar;
  wxImage beneath;  // the frame below the Video menu's title before the menu opens
  wxRect underTitle;
  const auto openTheMenu = [&] {
    const wxRect top = ScreenRectOf(frame->GetSafeHwnd());
    underTitle = wxRect(top.x + kVideoMenuAt - 10, top.y + 2 * kMenuBarMiddle + 4, 120, 60);
    beneath = wxtest::RootImage(underTitle);
    mScript->ClickAt(top.x + kVideoMenuAt, top.y + kMenuBarMiddle);
  };
  const auto menuDrawn = [&] {
    const wxImage now = wxtest::RootImage(underTitle);
    return !std::equal(now.GetData(), now.GetData() + underTitle.width * underTitle.height * 3, beneath.GetData());
  };
  const char* const shots[] = {"lustrex-video-menu-empty", "lustrex-video-menu-rows", "lustrex-video-menu-selected"};
  bool read = false;
  const StMenuSteps steps(
      frame->GetSafeHwnd(),
      [&] {  // the open menu waits: once it shows, read, pictured, then the user's answer
        if (read || !menuDrawn()) return;
        read = true;
        auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(Peer(frame->GetSafeHwnd())));
        wxMenu* video = top->GetMenuBar()->GetMenu(kVideoMenu);
        const auto on = [video](const char* label) { return video->IsEnabled(video->FindItem(label)); };
        menu.push_back({on("Remove"), on("Clear"), on("Preview")});
        auto* bar = dynamic_cast<wxToolBar*>(Peer(frame->mToolBar.GetSafeHwnd()));
        toolbar.push_back({bar->GetToolEnabled(kRemoveTool), bar->GetToolEnabled(kClearTool),
                           bar->GetToolEnabled(kPreviewTool)});
        Screenshot(frame->GetSafeHwnd(), shots[menu.size() - 1]);
        if (menu.size() < 3) {
          mScript->Press(WXK_ESCAPE);
        } else {
          mScript->Press(WXK_DOWN);  // Add...
          mScript->Press(WXK_DOWN);  // Remove
          mScript->Press(WXK_RETURN);
        }
      },
      [&] {  // the menu closed: the next step once the frame has handled what it posted
        read = false;
        frame->PostMessage(WM_NULL);
      });
  const std::function<void()> closed = [&] {
    if (menu.size() == 1) {
      addRow("/clips/one.avi");
      addRow("/clips/two.avi");
      mScript->WhenPainted(list, openTheMenu);
    } else if (menu.size() == 2) {
      CRect row;
      page.GetList().GetItemRect(1, &row, LVIR_BOUNDS);
      const wxRect shown = Peer(list)->GetScreenRect();
      mScript->ClickAt(shown.x + row.left + 40, shown.y + row.CenterPoint().y);
      mScript->WhenPumped(list, WM_LBUTTONUP, openTheMenu);
    } else {
      mScript->WhenPainted(list, [&] {
        Screenshot(frame->GetSafeHwnd(), "lustrex-row-removed");
        PostQuitMessage(0);
      });
      return;
    }
    mScript->WhenPumped(frame->GetSafeHwnd(), WM_NULL, closed);
  };
  mScript->WhenShown("Zelkin Lustrex 3.5.2", openTheMenu);
  mScript->WhenPumped(frame->GetSafeHwnd(), WM_NULL, closed);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  EXPECT_EQ(RunMessageLoop(), 0);

  const std::vector<SOffered> expected{{false, false, false}, {false, true, false}, {true, true, true}};
  EXPECT_EQ(menu, expected) << "the menu";
  EXPECT_EQ(toolbar, expected) << "the toolbar";
  ASSERT_EQ(page.GetBatch().GetFileCount(), 1) << "Remove took the clicked row";
  EXPECT_EQ(std::string(page.GetBatch().GetFile(0)->GetInputFile().GetFilePath()), "/clips/one.avi");
  CloseFrame(frame);
}

// A size preset chosen from the Size menu (opened with F10, walked with the arrows) shows in the
// collapsed video section's summary at once, without opening the section.
TEST_F(LustrexFrameUiTest, ASizePresetShowsInTheCollapsedSummaryAtOnce) {
  constexpr int kCaptionId = 10027;
  CLustrexApp app;
  CLustrexFrame* frame = OpenFrame();
  ASSERT_TRUE(frame);
  frame->mPanel.GetBatch().GetVideoType().GetVideoCodec().SetDisplayName("MJPEG Compressor");
  HWND caption = nullptr;  // the first section's: the video section's
  const std::function<void(HWND)> find = [&](HWND parent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child && !caption; child = ::GetWindow(child, GW_HWNDNEXT))
      if (::GetDlgCtrlID(child) == kCaptionId) caption = child; else find(child);
  };
  find(frame->GetSafeHwnd());
  ASSERT_TRUE(caption);
  bool walked = false;
  const StMenuSteps steps(
      frame->GetSafeHwnd(),
      [&] {  // the File menu waits: on to Size / VCD / PAL
        if (std::exchange(walked, true)) return;
        for (int key : {WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_DOWN, WXK_RETURN})
          mScript->Press(key);
      },
      [] {});
  mScript->WhenShown("Zelkin Lustrex 3.5.2", [&] {
    const wxRect top = ScreenRectOf(frame->GetSafeHwnd());
    mScript->PointAt(top.x + top.width / 2, top.y + top.height - 4);  // keys go to the window under it
    mScript->Press(WXK_F10);
  });
  // The chosen item's command, posted to the frame; then the frame as it shows afterwards.
  mScript->WhenPumped(frame->GetSafeHwnd(), WM_COMMAND, [&] {
    mScript->WhenPainted(frame->GetSafeHwnd(), [&] {
      Screenshot(frame->GetSafeHwnd(), "lustrex-size-preset-summed-up");
      PostQuitMessage(0);
    });
    frame->Invalidate();
  });
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(frame->mPanel.GetBatch().GetVideoType().GetVideoOutput().GetWidth(), 352) << "VCD PAL was chosen";
  EXPECT_EQ(Shown(caption), "Video: MJPEG Compressor 352 x 288");
  CloseFrame(frame);
}

}  // namespace
