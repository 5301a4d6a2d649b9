// The application base without a display: its start and end, the edit commands on the focused
// field, Help, About and the web site, and the COM guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Runtime.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "mfc/StandardIds.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"
#include "uikit/CZelkinApp.h"
#include "uikit/ResourceIds.h"
#include "uikit/StDirectShow.h"
#include "uikit/UWebAddresses.h"
#include "win32/Dialog.h"
#include "win32/Windows.h"

namespace {

// The program's own application, as the main program makes it.
class CTestApp : public CZelkinApp {
 public:
  // The identifier is set in the constructor so that it is in place before a test calls
  // InitInstance. The splash bitmap id defaults to 0.
  explicit CTestApp(UINT splash = 0) {
    mApplicationId.SetId(kLustrexApplicationId);
    mSplashBitmapId = splash;
  }
  using CZelkinApp::mDebugLogger;
};

// What an update handler made of a command's user interface.
class CSeenUI : public CCmdUI {
 public:
  // Records the call instead of passing it to the base class, as there is no menu item or button
  // behind this object. The result has three states: -1 until a handler calls Enable, then 0 or 1.
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  int enabled = -1;  // no update handler ran
};

// Most tests here drive mApp through OnCmdMsg without calling InitInstance on it, so the edit
// commands have to work from the focused window alone. The start and end test makes application
// objects of its own.
class ZelkinAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mHost = CreateWindowEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
  // Destroying the host destroys its child windows too, which is why the tests leave the windows
  // made by Field alone.
  void TearDown() override { DestroyWindow(mHost); }

  HWND Field(LPCSTR className, DWORD style, LPCSTR text) {
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 200, 100, mHost,
                          nullptr, nullptr, nullptr);
  }
  // Which of Undo, Redo, Cut, Copy, Paste, Clear and Select All are enabled, as "URXCPLA" with '-'
  // for each disabled one.
  std::string Enabled() {
    // The order of this table fixes the position of each letter in the result, so the expected
    // strings below depend on it.
    const std::pair<UINT, char> commands[] = {{ID_EDIT_UNDO, 'U'}, {ID_EDIT_REDO, 'R'}, {ID_EDIT_CUT, 'X'},
                                              {ID_EDIT_COPY, 'C'}, {ID_EDIT_PASTE, 'P'}, {ID_EDIT_CLEAR, 'L'},
                                              {ID_EDIT_SELECT_ALL, 'A'}};
    std::string seen;
    for (const auto& [id, letter] : commands) {
      CSeenUI ui;
      ui.m_nID = id;
      // Sends the update request straight to the application, with no window or frame routing it.
      // A command whose handler doesn't run stays at -1 and shows as '-', just like a disabled
      // one.
      mApp.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
      seen += ui.enabled == 1 ? letter : '-';
    }
    return seen;
  }
  void Command(UINT id) { mApp.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  static std::string Text(HWND window) {
    char text[64] = "";
    GetWindowText(window, text, sizeof text);
    return text;
  }

  // Declared before mApp, so it is built first and destroyed last, and the application lives
  // wholly inside the test environment.
  TestEnvironment mEnvironment;
  CTestApp mApp;
  HWND mHost = nullptr;
};

TEST_F(ZelkinAppTest, EditCommandsFollowTheFocusedField) {
  HWND edit = Field(WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, "hello world");
  HWND list = Field(WC_COMBOBOX, CBS_DROPDOWNLIST, "");
  // The list gets an entry and selects it, so the all-disabled result below is not due to an empty
  // control.
  SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("AVI"));
  SendMessage(list, CB_SETCURSEL, 0, 0);
  HWND combo = Field(WC_COMBOBOX, CBS_DROPDOWN, "");
  SetWindowText(combo, "clip");
  HWND rich = Field(RICHEDIT_CLASS, ES_MULTILINE, "rich text");
  const struct {
    const char* what;
    HWND focus;
    DWORD start, end;
    const char* enabled;
  } cases[] = {
      {"an edit field without a selection", edit, 3, 3, "----P-A"},
      {"an edit field with one", edit, 0, 5, "--XCPLA"},
      {"a drop-down list", list, 0, 0, "-------"},
      {"a combo box's field with a selection", combo, 0, 2, "--XCP-A"},
      {"a combo box's field without one", combo, 1, 1, "----P-A"},
      {"a rich edit with a selection", rich, 0, 4, "--XCPLA"},
      {"no focus", nullptr, 0, 0, "-------"},
  };
  for (const auto& c : cases) {
    SetFocus(c.focus);
    // A combo box takes both ends of the selection packed into lParam, while edit and rich edit
    // fields take the start in wParam and the end in lParam. With no focus there is nothing to
    // select in.
    if (c.focus == combo)
      SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(c.start, c.end));
    else if (c.focus)
      SendMessage(c.focus, EM_SETSEL, c.start, c.end);
    // For example, "--XCPLA" means Undo and Redo are off and the other five are on. Without a
    // selection Cut, Copy and Clear go off as well, giving "----P-A".
    EXPECT_EQ(Enabled(), c.enabled) << c.what;
  }
  // The first child of a drop-down combo box is its edit field, which is the window that really
  // holds the focus when a user types there.
  HWND inside = ::GetWindow(combo, GW_CHILD);
  SetFocus(inside);
  SendMessage(inside, EM_SETSEL, 0, 2);
  EXPECT_EQ(Enabled(), "--XCP-A") << "the field inside the combo box stands for it: no Clear";
}

TEST_F(ZelkinAppTest, EditCommandsActOnTheFocusedField) {
  HWND edit = Field(WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, "hello world");
  SetFocus(edit);
  // Characters 0 to 6 are "hello " with its trailing space, so the cut leaves "world". Pasting at
  // position 5, the end, then gives "worldhello ", which is 11 characters long.
  SendMessage(edit, EM_SETSEL, 0, 6);
  Command(ID_EDIT_CUT);
  EXPECT_EQ(Text(edit), "world");
  SendMessage(edit, EM_SETSEL, 5, 5);
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Text(edit), "worldhello ");
  Command(ID_EDIT_SELECT_ALL);
  // Both start with values that differ from the expected 0 and 11, so a message that filled in
  // nothing would fail the test.
  DWORD start = 9, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 11u);

  HWND rich = Field(RICHEDIT_CLASS, ES_MULTILINE, "rich text");
  SetFocus(rich);
  // Selects "rich " including the space, so clearing it leaves "text".
  SendMessage(rich, EM_SETSEL, 0, 5);
  Command(ID_EDIT_CLEAR);
  EXPECT_EQ(Text(rich), "text");
  EXPECT_TRUE(SendMessage(rich, EM_CANUNDO, 0, 0)) << "a clear can be undone";

  HWND combo = Field(WC_COMBOBOX, CBS_DROPDOWN, "");
  SetWindowText(combo, "clip");
  SetFocus(combo);
  Command(ID_EDIT_SELECT_ALL);
  // The answer packs the start into the low word and the end into the high word. With "clip" fully
  // selected they are 0 and 4.
  const LRESULT selection = SendMessage(combo, CB_GETEDITSEL, 0, 0);
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 4);
  // The whole text is still selected here, so an unchanged text can't be put down to an empty
  // selection.
  Command(ID_EDIT_CLEAR);
  EXPECT_EQ(Text(combo), "clip") << "Clear leaves a combo box alone";
}

TEST_F(ZelkinAppTest, HelpAboutAndTheWebSite) {
  // Has to exist before the first command, so that it sees what the application asks the shell to
  // open.
  const ShellRecorder opener;
  Command(ID_HELP_FINDER);
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{mEnvironment.App().File("help.chm")});
  mApp.Web();
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{kDefaultWebAddress});

  ClearModalDialogAnswers();
  // The answer is queued before About is called, because no user is there to close the dialog.
  QueueDialogAnswer({{}, IDOK});
  mApp.About();
  const std::vector<SDialogSeen> seen = TakeDialogsSeen();
  // An assertion rather than an expectation, since the next line reads the first element.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "About Zelkin Lustrex");
}

TEST_F(ZelkinAppTest, StartAndEndBringUpAndEndTheCommonPieces) {
  // Written before InitInstance, after which the test expects a debug logger to exist.
  CRegistry("Debug", "Enable").SetValue(1);
  CTestApp app(uikit::kSplashBitmapId);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_STREQ(app.m_pszRegistryKey, "Zelkin");
  EXPECT_TRUE(app.mDebugLogger);
  HWND splash = FindWindow(nullptr, "Splash");
  EXPECT_TRUE(splash);
  // Removed by hand so that the search for a splash window further down can't find this one.
  DestroyWindow(splash);
  app.ExitInstance();
  EXPECT_FALSE(app.mDebugLogger);
  // Read after ExitInstance, once the logger is gone and the closing line is in the file.
  EXPECT_NE(mEnvironment.Config().Read("Zelkin/Lustrex/log.ini").find("=End Log"), std::string::npos);

  CTestApp bare;  // the splash of id 0 shows nothing
  ASSERT_TRUE(bare.InitInstance());
  EXPECT_FALSE(FindWindow(nullptr, "Splash"));
  bare.ExitInstance();
}

TEST(StDirectShow, TheFirstGuardKeepsComInitialisedAndNestedOnesDoNothing) {
  {
    const StDirectShow outer;
    {
      const StDirectShow inner;
    }
    // S_FALSE means COM was already initialised on this thread, S_OK that this call did it. Both
    // count as success and must be balanced by CoUninitialize, or the count stays too high and the
    // check after the outer guard no longer measures that guard.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "still initialised after the inner guard";
    CoUninitialize();
  }
  EXPECT_EQ(CoInitialize(nullptr), S_OK) << "the first guard's end uninitialised it";
  CoUninitialize();
}

}  // namespace
