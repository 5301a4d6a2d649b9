/*
 * Drives commands, control notifications, menu updates, idle updates, accelerators and message
 * boxes through a frame, its child page, its toolbar and an application object, and checks who
 * answers. Command and notification handlers append a line to the shared gLog, so comparing the
 * whole log shows both the order of the calls and that nothing else ran. The fixture creates the
 * frame, whose OnCreate makes the page and the toolbar, then names it as the application's main
 * window. Commands and update requests pass through CTestFrame::OnCmdMsg, which asks the page
 * before the base class goes on to the frame and the application. A test that checks several steps
 * clears the log between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CFrameWnd.h"
#include "mfc/CToolBar.h"
#include "mfc/CWinApp.h"
#include "win32/Resource.h"

namespace {

constexpr UINT ID_PAGE_ONLY = 100;
constexpr UINT ID_SHARED = 101;     // page and frame and application: the page wins
constexpr UINT ID_FRAME_APP = 102;  // frame and application: the frame wins
constexpr UINT ID_APP_ONLY = 103;
constexpr UINT ID_NOBODY = 104;
constexpr UINT ID_PASSED_ON = 105;  // the page's handler passes it on (ON_COMMAND_EX)
// Both ends belong to the range: 200 and 209 reach OnRange, while 210 finds no handler.
constexpr UINT ID_RANGE_FIRST = 200;
constexpr UINT ID_RANGE_LAST = 209;
// Serves as the child control's id and as the id in the page's notification entries, which match
// on id and notification code together.
constexpr UINT ID_CONTROL = 300;

std::vector<std::string> gLog;

class CTestApp : public CWinApp {
 protected:
  void OnShared() { gLog.push_back("app shared"); }
  void OnFrameApp() { gLog.push_back("app frame-app"); }
  void OnAppOnly() { gLog.push_back("app only"); }
  void OnPassedOn() { gLog.push_back("app passed-on"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_SHARED, &CTestApp::OnShared)
ON_COMMAND(ID_FRAME_APP, &CTestApp::OnFrameApp)
ON_COMMAND(ID_APP_ONLY, &CTestApp::OnAppOnly)
ON_COMMAND(ID_PASSED_ON, &CTestApp::OnPassedOn)
END_MESSAGE_MAP()

// A child window standing for the page the frame offers its commands to first.
class CTestPage : public CWnd {
 public:
  // Read at each update request, so a test can change it between two updates. It starts FALSE,
  // which makes the first update disable ID_SHARED.
  BOOL mEnableShared = FALSE;

 protected:
  void OnPageOnly() { gLog.push_back("page only"); }
  void OnShared() { gLog.push_back("page shared"); }
  // FALSE tells the router that the command is not finished, so the search goes on past the page
  // and the application's OnPassedOn runs too.
  BOOL OnPassedOn(UINT) {
    gLog.push_back("page passed-on");
    return FALSE;
  }
  void OnRange(UINT id) { gLog.push_back("page range " + std::to_string(id)); }
  void OnUpdateShared(CCmdUI* ui) { ui->Enable(mEnableShared); }
  void OnButton() { gLog.push_back("page button"); }
  void OnEditChange() { gLog.push_back("page edit change"); }
  // The value stored in result comes back from SendMessage(WM_NOTIFY), so 7 tells this handler's
  // answer from the 0 of an unhandled notification.
  void OnListDoubleClick(NMHDR* header, LRESULT* result) {
    gLog.push_back("page double click " + std::to_string(header->idFrom));
    *result = 7;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPage, CWnd)
ON_COMMAND(ID_PAGE_ONLY, &CTestPage::OnPageOnly)
ON_COMMAND(ID_SHARED, &CTestPage::OnShared)
ON_COMMAND_EX(ID_PASSED_ON, &CTestPage::OnPassedOn)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CTestPage::OnRange)
ON_UPDATE_COMMAND_UI(ID_SHARED, &CTestPage::OnUpdateShared)
ON_BN_CLICKED(ID_CONTROL, &CTestPage::OnButton)
ON_EN_CHANGE(ID_CONTROL, &CTestPage::OnEditChange)
ON_NOTIFY(NM_DBLCLK, ID_CONTROL, &CTestPage::OnListDoubleClick)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
 public:
  CTestPage mPage;
  CToolBar mToolBar;

  // The page first, as the program's main frame does.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    // TRUE ends the search, so a page handler hides those of the frame and the application for the
    // same id. Update requests take this path as well, which is how the page's OnUpdateShared
    // decides the state of the frame's menu items and toolbar buttons.
    if (mPage.OnCmdMsg(id, code, extra, info)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }

 protected:
  int OnCreate(LPCREATESTRUCT create) {
    // The base class goes first, and a failure in any of the three steps returns -1, which makes
    // Create fail and stops SetUp at its assertion. The page and the toolbar can already be
    // created here because m_hWnd is valid during WM_CREATE.
    if (CFrameWnd::OnCreate(create) == -1) return -1;
    if (!mPage.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE, 0, 30, 100, 50, m_hWnd,
                        nullptr))
      return -1;
    return mToolBar.Create(this) ? 0 : -1;
  }
  void OnFrameApp() { gLog.push_back("frame frame-app"); }
  void OnShared() { gLog.push_back("frame shared"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_FRAME_APP, &CTestFrame::OnFrameApp)
ON_COMMAND(ID_SHARED, &CTestFrame::OnShared)
END_MESSAGE_MAP()

class CommandRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    // A frame window deletes itself once its window is destroyed, so it is allocated with new and
    // the fixture never deletes it.
    mFrame = new CTestFrame;
    ASSERT_TRUE(mFrame->Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 120}));
    // Idle updates and message box ownership start from the main window, so this must be set
    // before a test uses either.
    mApp.m_pMainWnd = mFrame;
  }
  void TearDown() override {
    // The pointer is still null when Create failed in SetUp, because the assertion returns before
    // it is assigned.
    if (mApp.m_pMainWnd) mApp.m_pMainWnd->DestroyWindow();
    // The application posted the quit that would end its loop; no loop of a later test takes it.
    MSG quit;
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  // A menu command has zero in the high word of wParam and no control handle in lParam.
  void Command(UINT id) { mFrame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  CTestApp mApp;
  CTestFrame* mFrame = nullptr;
};

TEST_F(CommandRoutingTest, ACommandGoesToPageThenFrameThenApplicationAndTheFirstHandlerWins) {
  struct Case {
    UINT id;
    std::vector<std::string> log;
  };
  // Each case lists every line the command may log. ID_PASSED_ON gives two, as the page declines
  // after logging. ID_RANGE_LAST + 1 is 210, just past the range, and gives none.
  const Case cases[] = {
      {ID_PAGE_ONLY, {"page only"}},
      {ID_SHARED, {"page shared"}},
      {ID_FRAME_APP, {"frame frame-app"}},
      {ID_APP_ONLY, {"app only"}},
      {ID_PASSED_ON, {"page passed-on", "app passed-on"}},
      {ID_RANGE_FIRST, {"page range 200"}},
      {ID_RANGE_LAST, {"page range 209"}},
      {ID_RANGE_LAST + 1, {}},
      {ID_NOBODY, {}},
  };
  for (const Case& each : cases) {
    gLog.clear();
    Command(each.id);
    EXPECT_EQ(gLog, each.log) << "command " << each.id;
  }
}

TEST_F(CommandRoutingTest, AcceleratorCommandsRouteLikeMenuCommands) {
  // An accelerator puts 1 in the high word of wParam, where a control would put its notification
  // code. With lParam zero it must still be routed as a plain command.
  mFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_ONLY, 1), 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"app only"}));
}

TEST_F(CommandRoutingTest, ControlNotificationsMatchTheirCodeAndId) {
  // The edit is a child of the page, so its own notifications go to the page. For a child window
  // the menu argument carries the control id.
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD, 0, 0, 50, 20, mFrame->mPage.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CONTROL)), nullptr,
                             nullptr);
  ASSERT_TRUE(edit);
  SetWindowText(edit, "typed");  // EN_CHANGE to the page
  mFrame->mPage.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CONTROL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(edit));
  // The code is the same but the id is 301, which has no entry, so this adds nothing to the log.
  mFrame->mPage.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CONTROL + 1, BN_CLICKED),
                            reinterpret_cast<LPARAM>(edit));
  NMHDR header{edit, ID_CONTROL, NM_DBLCLK};
  EXPECT_EQ(mFrame->mPage.SendMessage(WM_NOTIFY, ID_CONTROL, reinterpret_cast<LPARAM>(&header)), 7);
  // Only the code changes. No entry matches NM_CLICK, so the result stays 0 and nothing is logged.
  header.code = NM_CLICK;
  EXPECT_EQ(mFrame->mPage.SendMessage(WM_NOTIFY, ID_CONTROL, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"page edit change", "page button",
                                            "page double click 300"}));
}

// A control's object that takes its own notifications back from the parent.
class CSelfNotifyingEdit : public CWnd {
 public:
  // What OnChange returns: TRUE keeps the notification with the control, FALSE lets the parent
  // handle it as well.
  BOOL mTakeChange = TRUE;

 protected:
  BOOL OnChange() {
    gLog.push_back("edit reflected change");
    return mTakeChange;
  }
  // Stores 3 where the page's handler for the same code and id stores 7, so the result shows which
  // of them answered.
  void OnDoubleClick(NMHDR*, LRESULT* result) {
    gLog.push_back("edit reflected double click");
    *result = 3;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfNotifyingEdit, CWnd)
ON_CONTROL_REFLECT_EX(EN_CHANGE, &CSelfNotifyingEdit::OnChange)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CSelfNotifyingEdit::OnDoubleClick)
END_MESSAGE_MAP()

TEST_F(CommandRoutingTest, ReflectedNotificationsReachTheControlBeforeItsParent) {
  CSelfNotifyingEdit edit;
  ASSERT_TRUE(edit.CreateEx(0, "Edit", "", WS_CHILD, 0, 0, 50, 20, mFrame->mPage.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CONTROL))));
  SetWindowText(edit.m_hWnd, "one");
  NMHDR header{edit.m_hWnd, ID_CONTROL, NM_DBLCLK};
  // The message goes to the page, which has a matching entry of its own. The result is 3 and not 7
  // because the control is asked first and takes it.
  EXPECT_EQ(mFrame->mPage.SendMessage(WM_NOTIFY, ID_CONTROL, reinterpret_cast<LPARAM>(&header)), 3);
  EXPECT_EQ(gLog, (std::vector<std::string>{"edit reflected change", "edit reflected double click"}));

  // A reflected handler that declines leaves the notification to the parent.
  gLog.clear();
  edit.mTakeChange = FALSE;
  SetWindowText(edit.m_hWnd, "two");
  EXPECT_EQ(gLog, (std::vector<std::string>{"edit reflected change", "page edit change"}));
}

class CommandUpdateTest : public CommandRoutingTest {
 protected:
  // ID_SHARED (an update handler), a separator, ID_NOBODY (no handler), ID_APP_ONLY (a command
  // handler only) and a popup.
  static HMENU MakePopup() {
    // The caller owns the returned menu, and destroying it takes the inner popup along.
    // ID_APP_ONLY starts grayed and the other commands enabled, so a test can see an update work
    // in both directions.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_SHARED, "&Shared");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_NOBODY, "&Nobody");
    AppendMenuA(popup, MF_STRING | MF_GRAYED, ID_APP_ONLY, "&Application");
    HMENU inner = CreatePopupMenu();
    AppendMenuA(inner, MF_STRING, ID_PAGE_ONLY, "&Page");
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "&More");
    return popup;
  }
  static bool Grayed(HMENU menu, UINT id) {
    // GetMenuState gives -1 for an id it can't find, and that has every bit set, so a missing item
    // would read as grayed.
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  bool ButtonEnabled(UINT id) {
    return mFrame->mToolBar.SendMessage(TB_ISBUTTONENABLED, id) != 0;
  }
};

TEST_F(CommandUpdateTest, OpeningAMenuEnablesItsItemsByTheirHandlers) {
  HMENU popup = MakePopup();
  // The low word of lParam is the popup's position and the high word says that it isn't the system
  // menu.
  mFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
  EXPECT_TRUE(Grayed(popup, ID_SHARED)) << "the update handler disabled it";
  EXPECT_TRUE(Grayed(popup, ID_NOBODY)) << "no handler takes the command";
  EXPECT_FALSE(Grayed(popup, ID_APP_ONLY)) << "the application handles it";
  // Position 4 is "&More", after three commands and a separator. An item that opens a popup has no
  // command id, so the answer is -1.
  EXPECT_EQ(GetMenuItemID(popup, 4), static_cast<UINT>(-1));

  mFrame->mPage.mEnableShared = TRUE;
  // From here only items with an update handler change. The second pass starts from the states the
  // first one left, so ID_NOBODY stays grayed while OnUpdateShared enables ID_SHARED.
  mFrame->m_bAutoMenuEnable = FALSE;
  mFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
  EXPECT_FALSE(Grayed(popup, ID_SHARED));
  EXPECT_TRUE(Grayed(popup, ID_NOBODY)) << "without automatic enabling nothing touches it";
  DestroyMenu(popup);
}

TEST_F(CommandUpdateTest, IdleUpdatesEnableTheToolbarButtons) {
  const UINT buttons[] = {ID_SHARED, ID_SEPARATOR, ID_NOBODY, ID_APP_ONLY};
  ASSERT_TRUE(mFrame->mToolBar.SetButtons(buttons, 4));
  EXPECT_TRUE(ButtonEnabled(ID_SHARED));
  // A new button is enabled until the first idle update asks the route about it. The FALSE result
  // means that no more idle time is wanted.
  EXPECT_FALSE(mApp.OnIdle(0));
  EXPECT_FALSE(ButtonEnabled(ID_SHARED));
  EXPECT_FALSE(ButtonEnabled(ID_NOBODY));
  EXPECT_TRUE(ButtonEnabled(ID_APP_ONLY));

  mFrame->mPage.mEnableShared = TRUE;
  mApp.OnIdle(0);
  EXPECT_TRUE(ButtonEnabled(ID_SHARED));

  // A click on an enabled button is a command routed like a menu's.
  mFrame->mToolBar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  mFrame->mToolBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(gLog, (std::vector<std::string>{"page shared"}));
}

TEST(MenuTest, MenusFromResourcesKeepTheirTreeAndStates) {
  // Each item gives its text, id, flags and children. The registration receives the template's
  // address, so both are static.
  static const SMenuTemplate bar{{
      {"&File", 0, MF_POPUP, {{"&Open...\tCtrl+O", 57601, MF_STRING, {}},
                              {nullptr, 0, MF_SEPARATOR, {}},
                              {"E&xit", 57665, MF_GRAYED, {}}}},
  }};
  static const CResourceRegistration resources(&bar, {{RT_MENU, 7100, &bar}});
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCE(7100));
  ASSERT_TRUE(menu);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  // Room for seven characters and the terminator, so "&Open...\tCtrl+O" is cut to "&Open.." and
  // the returned length is 7.
  char text[8];
  EXPECT_EQ(GetMenuStringA(file, 57601, text, sizeof text, MF_BYCOMMAND), 7);
  EXPECT_STREQ(text, "&Open..");
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);
  EXPECT_EQ(GetMenuState(menu, 57665, MF_BYCOMMAND), MF_GRAYED) << "found inside the popup";
  // EnableMenuItem and CheckMenuItem return the state from before the call: grayed here, unchecked
  // on the next line. An id that isn't in the menu gives -1, as 4242 does below.
  EXPECT_EQ(EnableMenuItem(menu, 57665, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(file, 57601, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 4242, MF_GRAYED), static_cast<UINT>(-1));

  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(file)) << "popups go with their menu";
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(7101)), nullptr);
}

class CTooltipLikePage : public CTestPage {
 public:
  // TRUE swallows the message before it is dispatched. Other messages return FALSE and go on to
  // the windows further up.
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message != WM_MOUSEMOVE) return FALSE;
    gLog.push_back("page saw mouse move");
    return TRUE;
  }
};

TEST_F(CommandRoutingTest, ThePumpPreTranslatesAndTheFrameTranslatesItsAccelerators) {
  static const SAcceleratorTable keys{{{FVIRTKEY, VK_DELETE, ID_APP_ONLY}}};
  static const CResourceRegistration resources(&keys, {{RT_ACCELERATOR, 7200, &keys}});
  mFrame->m_hAccelTable = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(7200));
  ASSERT_TRUE(mFrame->m_hAccelTable);
  // The messages are posted to a window two levels below the frame. The Delete key is declined by
  // this window and travels up to the frame, whose table turns it into ID_APP_ONLY, which the
  // application handles. The mouse move stops here.
  CTooltipLikePage inner;
  ASSERT_TRUE(inner.CreateEx(0, nullptr, "inner", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                             mFrame->mPage.m_hWnd, nullptr));
  PostMessage(inner.m_hWnd, WM_KEYDOWN, VK_DELETE, 0);
  PostMessage(inner.m_hWnd, WM_MOUSEMOVE, 0, 0);
  DispatchPendingMessages();
  EXPECT_EQ(gLog, (std::vector<std::string>{"app only", "page saw mouse move"}));
  DestroyAcceleratorTable(mFrame->m_hAccelTable);
  // The frame outlives the table, so it must not keep the destroyed handle.
  mFrame->m_hAccelTable = nullptr;
}

TEST_F(CommandRoutingTest, MessageBoxesBelongToTheMainWindow) {
  ClearDialogAnswers();
  mApp.m_pszAppName = "Lustrex";
  // The answer has to be queued before the call, since nobody is there to press a button.
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(AfxMessageBox("The file list is empty."), IDOK);
  const auto asked = TakeMessageBoxRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].owner, mFrame->m_hWnd);
  EXPECT_EQ(asked[0].caption, "Lustrex");
  // No type was passed, so the box has the plain OK style.
  EXPECT_EQ(asked[0].type, MB_OK);
}

TEST_F(CommandRoutingTest, AMessageBoxAskedFromADialogAboveTheMainWindowBelongsToThatDialog) {
  // The dialog is owned by the frame, while the second window has no owner.
  HWND dialog = CreateWindowEx(0, "Static", "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 80, 40, mFrame->m_hWnd,
                               nullptr, nullptr, nullptr);
  HWND stranger = CreateWindowEx(0, "Static", "other", WS_POPUP | WS_VISIBLE, 10, 10, 80, 40, nullptr,
                                 nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog && stranger);
  // The active window owns the box only when it is the main window or belongs to it. With the
  // unrelated window active, the box falls back to the main window.
  const struct {
    HWND active;
    HWND owner;
  } cases[] = {{dialog, dialog}, {stranger, mFrame->m_hWnd}, {mFrame->m_hWnd, mFrame->m_hWnd}};
  for (const auto& c : cases) {
    // Clearing in each pass keeps the count of requests at one per case.
    ClearDialogAnswers();
    SetFocus(c.active);
    QueueMessageBoxAnswer(IDOK);
    AfxMessageBox("The file list is empty.");
    const auto asked = TakeMessageBoxRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, c.owner);
  }
  DestroyWindow(stranger);
  DestroyWindow(dialog);
}

}  // namespace
