#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/CommonDialogs.h"
#include "WxTest.h"

#include <wx/uiaction.h>

namespace {

// The desktop's own message and file dialogs over a window of the core, answered as a user
// would: a click into the box and a key, or a name and OK in the file chooser.
class CommonDialogPeersTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mOwner = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 480, 360);
    Settle(mOwner);
  }

  // Calls `answer` every 300 ms while `ask` runs, at most 30 times.
  template <class TAsk>
  auto WhileAnswering(const std::function<void()>& answer, TAsk ask) {
    int tries = 0;
    handlers[WM_TIMER] = [&](HWND, WPARAM id, LPARAM) -> LRESULT {
      if (id == kAnswer && ++tries <= 30) answer();
      return 0;
    };
    SetTimer(mOwner, kAnswer, 300, nullptr);
    auto result = ask();
    KillTimer(mOwner, kAnswer);
    return result;
  }

  static constexpr UINT_PTR kAnswer = 6;
  HWND mOwner = nullptr;
  wxUIActionSimulator mSimulator;
};

TEST_F(CommonDialogPeersTest, AMessageBoxTakesTheButtonTheUserPresses) {
  struct SCase {
    int key;
    UINT type;
    int expected;
  };
  // Escape closes the box: Cancel where there is one, else No.
  for (const SCase& test : {SCase{WXK_RETURN, MB_OKCANCEL, IDOK}, SCase{WXK_ESCAPE, MB_OKCANCEL, IDCANCEL},
                            SCase{WXK_ESCAPE, MB_YESNO | MB_ICONQUESTION, IDNO}}) {
    const wxRect owner = Peer(mOwner)->GetScreenRect();
    const int button = WhileAnswering(
        [&] {
          mSimulator.MouseMove(owner.x + owner.width / 2, owner.y + owner.height / 2);
          mSimulator.MouseClick();
          mSimulator.Char(test.key);
        },
        [&] { return MessageBoxA(mOwner, "Replace the existing file?", "Lustrex", test.type); });
    EXPECT_EQ(button, test.expected) << test.type;
  }
}

TEST_F(CommonDialogPeersTest, ASaveDialogGivesTheChosenPathWithTheDefaultExtension) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lx-save-dialog";
  std::filesystem::create_directories(folder);
  // The user clicks into the dialog's name field, types the file's path and, once it shows,
  // presses Enter; a
  // dialog that never took it is cancelled with Escape, so the test ends either way. Without a
  // window manager (xvfb-run) the dialog opens at the screen's corner, its name field on top.
  int step = 0;
  const auto answer = [&] {
    ++step;
    if (step == 1) {
      mSimulator.MouseMove(400, 26);
      mSimulator.MouseClick();
    }
    if (step == 3) {
      mSimulator.Text((folder / "clip").c_str());
    }
    if (step == 5) mSimulator.Char(WXK_RETURN);
    if (step > 12) mSimulator.Char(WXK_ESCAPE);
  };
  char path[512] = "";
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = mOwner;
  request.lpstrFilter = "AVI files (*.avi)\0*.avi\0All files\0*.*\0";
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrDefExt = "avi";
  request.Flags = OFN_OVERWRITEPROMPT;
  const BOOL saved = WhileAnswering(answer, [&] { return GetSaveFileNameA(&request); });
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(path), (folder / "clip.avi").string());
  EXPECT_EQ(request.nFilterIndex, 1u);
  // Nothing queued headless was taken: the native dialog answered.
  EXPECT_TRUE(TakeFileDialogRequests().empty());
}

}  // namespace
