// The folder and file lines on the display, worked by the real pointer and keys: a folder typed
// and entered with Enter, a file path typed and left with Tab, each reaching the model and the
// buttons that need a path; a picture of each line with its icons.
#include <memory>
#include <string>

#include "UiFixture.h"
#include "mediadata/CPersistFile.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CFilePathPanel.h"
#include "enginebase/StApplicationId.h"

namespace {

constexpr int IDC_ENTRY = 11010, IDC_OPEN = 11012, IDC_PLAY = 11012, IDC_EXPLORE = 11014;

class PathPanelsUiTest : public uitest::UiTest {
 protected:
  // The line fills a window of the program's frame, as on the main page.
  CWnd* Host() {
    EXPECT_TRUE(mHost.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 8, 8, 700, 90, mThread.m_pMainWnd->GetSafeHwnd(), nullptr));
    return &mHost;
  }
  void Run() { RunModalLoop([&] { return mScript->Finished() || mScript->TimedOut(); }); }
  static void PanelShot(CWnd& panel, const std::string& name) {
    EXPECT_TRUE(wxtest::SaveScreenshot(Peer(panel.GetSafeHwnd())->GetScreenRect(), name)) << name;
  }
  static HWND Item(CWnd& panel, int id) { return ::GetDlgItem(panel.GetSafeHwnd(), id); }

  CWnd mHost;
  CPersistFile mFile;
};

TEST_F(PathPanelsUiTest, AFolderTypedAndEnteredReachesTheModelWithItsSlash) {
  CWnd* host = Host();
  CDirectoryPathPanel panel(kLustrexApplicationId);
  ASSERT_TRUE(panel.CreateInWindow(host));
  panel.SetFile(&mFile);
  panel.SetText("Output Directory");
  panel.ShowWindow(SW_SHOW);
  bool disabledAtFirst = false;
  mScript->WhenPainted(panel.GetSafeHwnd(), [&] {
    disabledAtFirst = !::IsWindowEnabled(Item(panel, IDC_OPEN));
    mScript->Click(Item(panel, IDC_ENTRY));
    mScript->Type("/tmp/lx-out");
    mScript->Press(WXK_RETURN);
  });
  std::string stored;
  bool openEnabled = false;
  mScript->WhenReleased(VK_RETURN, [&] {
    stored = mFile.GetFilePath();
    openEnabled = ::IsWindowEnabled(Item(panel, IDC_OPEN));
  });
  mScript->WhenPainted(panel.GetSafeHwnd(), [&] { PanelShot(panel, "folder-line"); });
  Run();
  EXPECT_TRUE(disabledAtFirst) << "no folder, nothing to open";
  EXPECT_EQ(stored, "/tmp/lx-out/");
  EXPECT_TRUE(openEnabled);
  EXPECT_EQ(Shown(Item(panel, IDC_ENTRY)), "/tmp/lx-out/") << "the entry shows what was stored";
  panel.DestroyWindow();
}

TEST_F(PathPanelsUiTest, AFilePathTypedAndLeftWithTabReachesTheModel) {
  CWnd* host = Host();
  CFilePathPanel panel(0, false);
  ASSERT_TRUE(panel.CreateInWindow(host));
  panel.SetFile(&mFile);
  panel.ShowWindow(SW_SHOW);
  mScript->WhenPainted(panel.GetSafeHwnd(), [&] {
    mScript->Click(Item(panel, IDC_ENTRY));
    mScript->Type("/tmp/holiday.avi");
    mScript->Press(WXK_TAB);
  });
  std::string stored;
  mScript->WhenReleased(VK_TAB, [&] { stored = mFile.GetFilePath(); });
  mScript->WhenPainted(panel.GetSafeHwnd(), [&] { PanelShot(panel, "file-line"); });
  Run();
  EXPECT_EQ(stored, "/tmp/holiday.avi");
  EXPECT_TRUE(::IsWindowEnabled(Item(panel, IDC_PLAY)));
  EXPECT_TRUE(::IsWindowEnabled(Item(panel, IDC_EXPLORE)));
  bool ok = true;
  EXPECT_EQ(std::string(panel.GetDetailedText(ok)), "holiday.avi");
  panel.DestroyWindow();
}

}  // namespace
