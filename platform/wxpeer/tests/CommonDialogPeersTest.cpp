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
  // Escape closes the box: Cancel where there is one, else No. The key is pressed once the box
  // has the keyboard, which it takes as it opens.
  for (const SCase& test : {SCase{WXK_RETURN, MB_OKCANCEL, IDOK}, SCase{WXK_ESCAPE, MB_OKCANCEL, IDCANCEL},
                            SCase{WXK_ESCAPE, MB_YESNO | MB_ICONQUESTION, IDNO}}) {
    bool pressed = false;
    int tries = 0;
    const int button = WhileAnswering(
        [&] {
          HWND focused = GetForegroundWindow();
          if (!pressed && focused && focused != mOwner && TextOf(focused) == "Lustrex") {
            mSimulator.Char(test.key);
            pressed = true;
          } else if (!pressed && ++tries == 20) {
            // It never took the keyboard: a click into it (it is centred on its owner) ends it.
            const wxRect owner = Peer(mOwner)->GetScreenRect();
            mSimulator.MouseMove(owner.x + owner.width / 2, owner.y + owner.height / 2);
            mSimulator.MouseClick();
            mSimulator.Char(test.key);
          }
        },
        [&] { return MessageBoxA(mOwner, "Replace the existing file?", "Lustrex", test.type); });
    EXPECT_TRUE(pressed) << test.type << ": the box never had the keyboard";
    EXPECT_EQ(button, test.expected) << test.type;
  }
}

TEST_F(CommonDialogPeersTest, ASaveDialogGivesTheChosenPathWithTheDefaultExtension) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lx-save-dialog";
  std::filesystem::create_directories(folder);
  // The chooser opens in the folder with the keyboard (there is no window manager to give it, and
  // no click): once it has the focus the user types the file's name, then presses Enter while the
  // chooser stays (it may still be reading the folder and let the first go by). A dialog that
  // never took the keyboard is cancelled with Escape, so the test ends either way.
  bool typed = false;
  int tries = 0;
  const auto answer = [&] {
    ++tries;
    HWND focused = GetForegroundWindow();
    const bool chooserHasKeys = focused && focused != mOwner && TextOf(focused) == "Save As";
    if (typed && chooserHasKeys) mSimulator.Char(WXK_RETURN);
    if (!typed && chooserHasKeys) {
      mSimulator.Text("clip");
      typed = true;
    }
    if (tries > 20) mSimulator.Char(WXK_ESCAPE);
  };
  char path[512] = "";
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = mOwner;
  request.lpstrFilter = "AVI files (*.avi)\0*.avi\0All files\0*.*\0";
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrDefExt = "avi";
  request.lpstrInitialDir = folder.c_str();
  request.Flags = OFN_OVERWRITEPROMPT;
  const BOOL saved = WhileAnswering(answer, [&] { return GetSaveFileNameA(&request); });
  EXPECT_TRUE(typed) << "the chooser never had the keyboard";
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(path), (folder / "clip.avi").string());
  EXPECT_EQ(request.nFilterIndex, 1u);
  // Nothing queued headless was taken: the native dialog answered.
  EXPECT_TRUE(TakeFileDialogRequests().empty());
}

}  // namespace
