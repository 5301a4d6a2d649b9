// The folder and file lines on the display, bound to a path: what each shows and which buttons
// it enables, and a picture of each line with its icons.
#include <string>

#include "UiFixture.h"
#include "enginebase/StApplicationId.h"
#include "mediadata/CPersistFile.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CFilePathPanel.h"

#include <wx/textctrl.h>

namespace {

constexpr int IDC_ENTRY = 11010, IDC_BROWSE = 11011, IDC_PLAY = 11012, IDC_EXPLORE = 11014;

class PathPanelsUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 8, 8, 700, 90, mThread.m_pMainWnd->GetSafeHwnd(), nullptr));
  }
  // Once the line has drawn: its picture and what the user sees of each control.
  void Show(CPanel& panel, const std::string& picture) {
    panel.ShowWindow(SW_SHOW);
    bool shown = false;
    mScript->WhenPainted(panel.GetSafeHwnd(), [&] {
      EXPECT_TRUE(wxtest::SaveScreenshot(Peer(panel.GetSafeHwnd())->GetScreenRect(), picture)) << picture;
      shown = true;
      ::PostMessage(panel.GetSafeHwnd(), WM_NULL, 0, 0);  // the loop looks at its end again
    });
    RunModalLoop([&] { return shown || mScript->TimedOut(); });
  }
  static HWND Item(CWnd& panel, int id) { return ::GetDlgItem(panel.GetSafeHwnd(), id); }
  static bool Usable(HWND control) { return Visible(control) && Peer(control)->IsEnabled(); }
  static std::string EntryShown(CWnd& panel) {
    auto* field = dynamic_cast<wxTextCtrl*>(Peer(Item(panel, IDC_ENTRY)));
    return field ? std::string(field->GetValue().utf8_str()) : std::string();
  }

  CWnd mHost;
  CPersistFile mFile;
};

TEST_F(PathPanelsUiTest, EachLineShowsItsPathAndEnablesWhatNeedsOne) {
  struct SCase {
    bool folder;
    const char* path;
    const char* picture;
    bool open;  // explore (and play) usable
  };
  const SCase cases[] = {{true, "/home/ann/videos/", "folder-line", true},
                         {true, "", "folder-line-empty", false},
                         {false, "/home/ann/videos/holiday.avi", "file-line", true},
                         {false, "", "file-line-empty", false}};
  for (const SCase& c : cases) {
    mFile.SetFilePath(c.path);
    CDirectoryPathPanel folder(kLustrexApplicationId);
    CFilePathPanel file(0, false);
    CPanel& panel = c.folder ? static_cast<CPanel&>(folder) : file;
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    if (c.folder) {
      folder.SetFile(&mFile);
      folder.SetText("Output Directory");
    } else {
      file.SetFile(&mFile);
    }
    Show(panel, c.picture);
    EXPECT_EQ(EntryShown(panel), c.path) << c.picture;
    EXPECT_TRUE(Usable(Item(panel, IDC_BROWSE))) << c.picture;
    EXPECT_EQ(Usable(Item(panel, c.folder ? IDC_PLAY : IDC_EXPLORE)), c.open) << c.picture;  // 11012: "Open" of a folder
    if (!c.folder) {
      EXPECT_EQ(Usable(Item(panel, IDC_PLAY)), c.open) << c.picture;
    }
    panel.DestroyWindow();
  }
}

}  // namespace
