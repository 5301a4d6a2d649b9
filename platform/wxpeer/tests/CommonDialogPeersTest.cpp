#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/CommonDialogs.h"
#include "CChooserDefaultButton.h"
#include "WxTest.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

// The desktop's dialog while it is shown, as the toolkit starts it.
class CShownDialog : public wxModalDialogHook {
 public:
  CShownDialog() { Register(); }
  ~CShownDialog() override { Unregister(); }
  wxDialog* Dialog() const { return mDialog; }

 protected:
  int Enter(wxDialog* dialog) override {
    mDialog = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { mDialog = nullptr; }

 private:
  wxDialog* mDialog = nullptr;
};

// The desktop's own message and file dialogs over a window of the core, answered as a user
// would: a key in the box, or a name and Enter in the file chooser, typed once the dialog has
// taken the keyboard as it opened.
class CommonDialogPeersTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mOwner = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 480, 360);
    Settle(mOwner);
  }

  // While `ask` runs, calls `answer` with whether the dialog titled `title` has the keyboard,
  // each time the owner hears that the dialog waits for the user. A dialog still open at the
  // suite's deadline is closed with Escape where the pointer puts the keys (over the owner, where
  // a box is centred), so the test ends either way.
  template <class TAsk>
  auto WhileAnswering(const std::string& title, const std::function<void(bool)>& answer, TAsk ask) {
    handlers[WM_ENTERIDLE] = [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
      HWND focused = GetForegroundWindow();
      if (kind == MSGF_DIALOGBOX) answer(focused && focused != mOwner && TextOf(focused) == title);
      return 0;
    };
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const wxRect owner = Peer(mOwner)->GetScreenRect();
      mSimulator.MouseMove(owner.x + owner.width / 2, owner.y + owner.height / 2);
      mSimulator.MouseClick();
      mSimulator.Char(WXK_ESCAPE);
    });
    deadline.StartOnce(15000);
    auto result = ask();
    deadline.Stop();
    handlers.erase(WM_ENTERIDLE);
    return result;
  }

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
    bool pressed = false;
    const int button = WhileAnswering(
        "Lustrex",
        [&](bool hasKeys) {
          if (hasKeys && !std::exchange(pressed, true)) mSimulator.Char(test.key);
        },
        [&] { return MessageBoxA(mOwner, "Replace the existing file?", "Lustrex", test.type); });
    EXPECT_TRUE(pressed) << test.type << ": the box never had the keyboard";
    EXPECT_EQ(button, test.expected) << test.type;
  }
}

TEST_F(CommonDialogPeersTest, ASaveDialogGivesTheChosenPathWithTheDefaultExtension) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lx-save-dialog";
  std::filesystem::create_directories(folder);
  // The chooser opens in the folder with its name field empty: the user types the file's name,
  // then presses Enter once Save is enabled (the chooser enables it a moment after the last key,
  // and a Return before does nothing).
  const CShownDialog shown;
  std::unique_ptr<wxtest::CChooserDefaultButton> save;
  bool typed = false, pressed = false;
  const auto press = [&] {
    if (!std::exchange(pressed, true)) wxTheApp->CallAfter([&] { mSimulator.Char(WXK_RETURN); });
  };
  const auto answer = [&](bool hasKeys) {
    if (!hasKeys || !shown.Dialog() || std::exchange(typed, true)) return;
    mSimulator.Text("clip");
    save = std::make_unique<wxtest::CChooserDefaultButton>(*shown.Dialog(), press);
    if (save->Enabled()) press();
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
  const BOOL saved = WhileAnswering("Save As", answer, [&] { return GetSaveFileNameA(&request); });
  EXPECT_TRUE(typed) << "the chooser never had the keyboard";
  EXPECT_TRUE(pressed) << "Save was never enabled";
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(path), (folder / "clip.avi").string());
  EXPECT_EQ(request.nFilterIndex, 1u);
  // Nothing queued headless was taken: the native dialog answered.
  EXPECT_TRUE(TakeFileDialogRequests().empty());
}

// A loop of the core that is to end while a desktop dialog asked from it is up (the toolkit's
// own loop of the dialog runs above it) returns once the dialog is answered.
TEST_F(CommonDialogPeersTest, ALoopEndedUnderADesktopDialogReturnsOnceTheDialogIsAnswered) {
  struct SCase {
    const char* title;
    std::function<void(HWND)> ask;
    int key;
  };
  const SCase cases[] = {
      {"Lustrex", [](HWND owner) { MessageBoxA(owner, "Replace the existing file?", "Lustrex", MB_OK); }, WXK_RETURN},
      {"Save As",
       [](HWND owner) {
         char path[512] = "";
         OPENFILENAMEA request{};
         request.lStructSize = sizeof request;
         request.hwndOwner = owner;
         request.lpstrFile = path;
         request.nMaxFile = sizeof path;
         GetSaveFileNameA(&request);
       },
       WXK_ESCAPE}};
  // The toolkit's complaint (that a loop not running was told to end) fails the test rather
  // than stopping it with a box of its own.
  const wxAssertHandler_t previous = wxSetAssertHandler(
      [](const wxString& file, int line, const wxString&, const wxString&, const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str(), line) << message.utf8_string();
      });
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.title);
    bool ended = false, answered = false, stuck = false;
    handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
      test.ask(mOwner);
      return 0;
    };
    // Asked once the loop runs.
    wxTheApp->CallAfter([this] { PostMessage(mOwner, wxtest::WM_TEST, 0, 0); });
    // For the test alone: a loop that missed its end is ended from outside, so the test goes on.
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      stuck = true;
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->Exit();
    });
    deadline.StartOnce(20000);
    WhileAnswering(
        test.title,
        [&](bool hasKeys) {
          if (!hasKeys || std::exchange(answered, true)) return;
          ended = true;
          PostMessage(mOwner, WM_NULL, 0, 0);  // the loop finds its end while the dialog is up
          wxTheApp->CallAfter([&] { mSimulator.Char(test.key); });
        },
        [&] { return RunModalLoop([&] { return ended; }); });
    deadline.Stop();
    EXPECT_TRUE(answered) << "the dialog never had the keyboard";
    EXPECT_FALSE(stuck) << "the loop did not return after the dialog";
    handlers.erase(wxtest::WM_TEST);
  }
  wxSetAssertHandler(previous);
}

}  // namespace
