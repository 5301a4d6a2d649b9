#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Win32 layer and the class library come before the toolkit, whose C headers define TRUE and
// FALSE as macros.
#include "mfc/CDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "uikit/ResourceIds.h"
#include "WxTest.h"
#include "wxpeer/KeyTranslation.h"

#include <wx/uiaction.h>

namespace {

// The keyboard of the class library's modeless dialogs and of the native widgets, typed for
// real: a panel inside a frame with a dialog nested in it, and the toolkit's progress dialog
// run modeless. Each case starts once the previous key's release has reached the core (or the
// dialog it ended has said so), never on a clock.

constexpr UINT IDR_KEYS = 7420;
constexpr int IDD_PANEL = 7421, IDD_INNER = 7422, IDD_FORM = 7423, IDD_SHOWN_FORM = 7424;
constexpr UINT ID_OPEN = 620;
constexpr int kName = 101, kStereo = 102, kFiles = 103, kFormat = 104, kFolder = 201, kBrowse = 202;

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
const SDialogTemplate kPanel{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, "", "MS Sans Serif", 8, 0, 0, 300, 170,
    {
        {100, WC_STATIC, "&Name:", 7, 9, 30, 8, WS_VISIBLE},
        {kName, WC_EDIT, "", 40, 7, 100, 14, kTab | WS_BORDER | ES_AUTOHSCROLL},
        {kStereo, WC_BUTTON, "&Stereo", 150, 7, 60, 14, kTab | BS_AUTOCHECKBOX},
        {kFiles, WC_LISTVIEW, "", 7, 26, 140, 60, kTab | WS_BORDER | LVS_REPORT},
        {kFormat, WC_COMBOBOX, "", 150, 26, 100, 60, kTab | CBS_DROPDOWNLIST},
        {IDOK, WC_BUTTON, "OK", 190, 148, 50, 14, kTab | BS_DEFPUSHBUTTON},
        {IDCANCEL, WC_BUTTON, "Cancel", 243, 148, 50, 14, kTab | BS_PUSHBUTTON},
    }};
// Nested in the panel: its controls take part in the panel's tab order and mnemonics.
const SDialogTemplate kInner{
    WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, 0, "", "MS Sans Serif", 8, 7, 100, 180, 20,
    {
        {kFolder, WC_EDIT, "", 0, 3, 110, 14, kTab | WS_BORDER | ES_AUTOHSCROLL},
        {kBrowse, WC_BUTTON, "&Browse...", 115, 3, 60, 14, kTab | BS_PUSHBUTTON},
    }};
// A modeless dialog of its own, shown by its creation or later.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
const std::vector<SDialogItem> kFormItems = {
    {100, WC_STATIC, "&Name:", 7, 9, 30, 8, WS_VISIBLE},
    {kName, WC_EDIT, "", 40, 7, 100, 14, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {kStereo, WC_BUTTON, "&Stereo", 150, 7, 60, 14, kTab | BS_AUTOCHECKBOX},
    {kFolder, WC_EDIT, "", 40, 28, 100, 14, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {IDOK, WC_BUTTON, "OK", 140, 50, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {IDCANCEL, WC_BUTTON, "Cancel", 193, 50, 50, 14, kTab | BS_PUSHBUTTON},
};
const SDialogTemplate kForm{kPopup, 0, "Form", "MS Sans Serif", 8, 20, 20, 250, 72, kFormItems};
const SDialogTemplate kShownForm{kPopup | WS_VISIBLE, 0, "Form", "MS Sans Serif", 8, 20, 20, 250, 72, kFormItems};
const SAcceleratorTable kAccelerators{{{FVIRTKEY | FCONTROL, 'O', ID_OPEN}}};
const CResourceRegistration kResources(&kPanel, {{RT_DIALOG, IDD_PANEL, &kPanel},
                                                 {RT_DIALOG, IDD_INNER, &kInner},
                                                 {RT_DIALOG, IDD_FORM, &kForm},
                                                 {RT_DIALOG, IDD_SHOWN_FORM, &kShownForm},
                                                 {RT_ACCELERATOR, IDR_KEYS, &kAccelerators}});

std::vector<UINT> gCommands;
// The keys the panel's pre-translation saw: message and key.
std::vector<std::pair<UINT, WPARAM>> gPreTranslated;
HWND gDriver = nullptr;

class CInner : public CDialog {
 protected:
  void OnBrowse() { gCommands.push_back(kBrowse); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInner, CDialog)
ON_COMMAND(kBrowse, &CInner::OnBrowse)
END_MESSAGE_MAP()

class CPanel : public CDialog {
 public:
  CInner mInner;

  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == WM_KEYDOWN || message->message == WM_KEYUP)
      gPreTranslated.emplace_back(message->message, message->wParam);
    return CDialog::PreTranslateMessage(message);
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return mInner.Create(IDD_INNER, this);
  }
  void OnOK() override { gCommands.push_back(IDOK); }
  void OnCancel() override { gCommands.push_back(IDCANCEL); }
};

class CProgress : public CDialog {
 public:
  CProgress() : CDialog(uikit::kProgressDialogId) {}

 protected:
  void OnCancel() override {
    gCommands.push_back(IDCANCEL);
    CDialog::OnCancel();
    ::PostMessage(gDriver, wxtest::WM_TEST, 0, 0);  // its key's release may reach no window now
  }
};

// Its initialisation gives the focus to `mFocus` itself when that is set (and says so), or leaves
// the dialog's first tab stop to take it.
class CForm : public CDialog {
 public:
  int mFocus = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!mFocus) return TRUE;
    ::SetFocus(::GetDlgItem(m_hWnd, mFocus));
    return FALSE;
  }
};

// Ends itself on OK and on Cancel, as a modeless dialog goes once its work is over: destroyed by its
// own command handler, or by its owner when a message the handler posts comes (as a conversion's
// owner destroys the progress dialog once the cancelled work has stopped).
class CEnding : public CDialog {
 public:
  static constexpr UINT WM_DESTROY_IT = wxtest::WM_TEST + 1;
  bool mByOwner = false;

 protected:
  void OnOK() override { End(IDOK); }
  void OnCancel() override { End(IDCANCEL); }

 private:
  void End(UINT command) {
    gCommands.push_back(command);
    if (mByOwner) {
      ::PostMessage(gDriver, WM_DESTROY_IT, 0, 0);
      return;
    }
    DestroyWindow();
    ::PostMessage(gDriver, wxtest::WM_TEST, 0, 0);
  }
};

class CKeysFrame : public CFrameWnd {
 protected:
  void OnOpen() { gCommands.push_back(ID_OPEN); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysFrame, CFrameWnd)
ON_COMMAND(ID_OPEN, &CKeysFrame::OnOpen)
END_MESSAGE_MAP()

struct SCase {
  const char* name;
  int start;     // the control given the focus, 0 to leave it where it is
  int key;       // typed with `modifiers`
  int modifiers;
  int focus;     // the control that has it afterwards, 0 for no check
  std::vector<UINT> commands;
  std::vector<std::pair<UINT, WPARAM>> preTranslated;  // 0 for no check
  std::string nameText = "";  // the Name field's text afterwards
};

// A key's chord as the simulator types it: the modifiers go up last.
int LastReleased(const SCase& test) {
  if (test.modifiers & wxMOD_SHIFT) return VK_SHIFT;
  if (test.modifiers & wxMOD_ALT) return VK_MENU;
  if (test.modifiers & wxMOD_CONTROL) return VK_CONTROL;
  return VirtualKeyFromToolkit(test.key);
}

int gAwaited = 0;
HWND gReleasedOn = nullptr;  // the window that the awaited release came to

// Sees every message the pumps take, and the keys of native widgets as they are offered.
BOOL WatchReleases(LPMSG message, void*) {
  if ((message->message == WM_KEYUP || message->message == WM_SYSKEYUP) &&
      static_cast<int>(message->wParam) == gAwaited) {
    gAwaited = 0;
    gReleasedOn = message->hwnd;
    ::PostMessage(gDriver, wxtest::WM_TEST, 0, 0);
  }
  return FALSE;
}

class DialogKeyboardTest : public wxtest::WxTest {
 protected:
  // The application's main frame with the accelerators, shown.
  CKeysFrame* ShowFrame(CWinApp& app) {
    gCommands.clear();
    auto* frame = new CKeysFrame;
    if (!frame->LoadFrame(IDR_KEYS)) return nullptr;
    app.m_pMainWnd = frame;
    frame->MoveWindow(60, 60, 640, 420);
    frame->ShowWindow(SW_SHOW);
    return frame;
  }
  // Destroys the main frame, and takes the application's quit, for a loop this test does not run.
  static void CloseFrame(CWinApp& app) {
    app.m_pMainWnd->DestroyWindow();
    MSG quit;
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  // Types each case in turn into `window`'s controls, and checks it once it has been handled.
  void TypeCases(HWND window, const std::vector<SCase>& cases, const std::function<HWND(int)>& control) {
    wxUIActionSimulator simulator;
    std::size_t next = 0;
    const SCase* typing = nullptr;
    handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
      if (typing) {
        const SCase& test = *typing;
        if (test.focus) {
          EXPECT_EQ(GetFocus(), control(test.focus)) << test.name;
          EXPECT_EQ(gReleasedOn, control(test.focus)) << test.name << ": the widget with the focus had the release";
        }
        EXPECT_EQ(gCommands, test.commands) << test.name;
        if (!test.preTranslated.empty()) {
          EXPECT_EQ(gPreTranslated, test.preTranslated) << test.name;
        }
        EXPECT_EQ(TextOf(control(kName)), test.nameText) << test.name;
      }
      if (next == cases.size()) {
        PostQuitMessage(0);
        return 0;
      }
      typing = &cases[next++];
      gCommands.clear();
      gPreTranslated.clear();
      SetWindowText(control(kName), "");
      if (typing->start) ::SetFocus(control(typing->start));
      gAwaited = LastReleased(*typing);
      simulator.Char(typing->key, typing->modifiers);
      return 0;
    };
    EXPECT_EQ(DriveFrom(window, simulator), 0) << "timed out at case " << next;
  }
  // Runs the WM_TEST handler from the first paint of a small probe window in `window`, with the
  // pointer over it, until the handler quits; what Run returns.
  int DriveFrom(HWND window, wxUIActionSimulator& simulator) {
    RECT client{};
    GetClientRect(window, &client);
    gDriver = Create(WS_CHILD | WS_VISIBLE, client.right - 40, client.bottom - 20, 40, 20, window);
    OnFirstPaint(gDriver, [] { PostMessage(gDriver, wxtest::WM_TEST, 0, 0); });
    AddMessageFilter(&WatchReleases, nullptr);
    // Keys go where the pointer is while no window manager gives the focus.
    const wxRect probe = Peer(gDriver)->GetScreenRect();
    simulator.MouseMove(probe.x + probe.width / 2, probe.y + probe.height / 2);
    const int result = Run(gDriver);
    RemoveMessageFilter(&WatchReleases, nullptr);
    return result;
  }
};

TEST_F(DialogKeyboardTest, AModelessPanelInAFrameTakesTheDialogKeyboardAndTheFrameItsAccelerators) {
  CWinApp app("Lustrex");
  CKeysFrame* frame = ShowFrame(app);
  ASSERT_TRUE(frame);
  CPanel panel;
  ASSERT_TRUE(panel.Create(IDD_PANEL, frame));
  const auto control = [&](int id) {
    HWND inPanel = ::GetDlgItem(panel.GetSafeHwnd(), id);
    return inPanel ? inPanel : ::GetDlgItem(panel.mInner.GetSafeHwnd(), id);
  };
  using Keys = std::vector<std::pair<UINT, WPARAM>>;
  const std::vector<SCase> cases = {
      {"Tab", kName, WXK_TAB, 0, kStereo, {}, {}},
      {"Shift+Tab", kStereo, WXK_TAB, wxMOD_SHIFT, kName, {}, {}},
      {"Tab into the nested dialog", IDCANCEL, WXK_TAB, 0, kFolder, {}, {}},
      {"Tab out of it, round", kBrowse, WXK_TAB, 0, kName, {}, {}},
      {"Shift+Tab back into it", kName, WXK_TAB, wxMOD_SHIFT, kBrowse, {}, {}},
      {"Enter", kName, WXK_RETURN, 0, kName, {IDOK}, {{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}},
      {"Escape", kName, WXK_ESCAPE, 0, kName, {IDCANCEL}, {}},
      {"Alt+S", kName, 's', wxMOD_ALT, kStereo, {}, {}},
      {"Alt+B in the nested dialog", kName, 'b', wxMOD_ALT, kBrowse, {kBrowse}, {}},
      {"a letter is typed once", kName, 'x', 0, kName, {}, {{WM_KEYDOWN, 'X'}, {WM_KEYUP, 'X'}}, "x"},
      {"Ctrl+O in an edit", kName, 'o', wxMOD_CONTROL, kName, {ID_OPEN}, {}},
      {"Ctrl+O in a report list", kFiles, 'o', wxMOD_CONTROL, kFiles, {ID_OPEN}, {}},
      {"Ctrl+O in a drop-down list", kFormat, 'o', wxMOD_CONTROL, kFormat, {ID_OPEN}, {}},
      {"F2 in the list", kFiles, WXK_F2, 0, kFiles, {}, Keys{{WM_KEYDOWN, 0x71}, {WM_KEYUP, 0x71}}},
      {"Delete in the list", kFiles, WXK_DELETE, 0, kFiles, {}, Keys{{WM_KEYDOWN, 0x2E}, {WM_KEYUP, 0x2E}}},
  };
  TypeCases(frame->GetSafeHwnd(), cases, control);
  EXPECT_EQ(::SendMessage(control(kStereo), BM_GETCHECK, 0, 0), BST_CHECKED) << "Alt+S clicked it";
  EXPECT_TRUE(SaveScreenshotAfterRepaint(gDriver, Peer(frame->GetSafeHwnd())->GetParent()->GetScreenRect(), "keyboard-panel"));

  panel.DestroyWindow();
  CloseFrame(app);
}

// What is typed right after a Tab reaches the window the Tab went to, however quickly it
// follows: from the report list (a drawn window) back over the check box into the Name field.
TEST_F(DialogKeyboardTest, KeysTypedRightAfterATabReachTheWindowItWentTo) {
  CWinApp app("Lustrex");
  CKeysFrame* frame = ShowFrame(app);
  ASSERT_TRUE(frame);
  CPanel panel;
  ASSERT_TRUE(panel.Create(IDD_PANEL, frame));
  const auto control = [&](int id) { return ::GetDlgItem(panel.GetSafeHwnd(), id); };
  wxUIActionSimulator simulator;
  bool typed = false;
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    if (typed) {
      PostQuitMessage(0);
      return 0;
    }
    typed = true;
    ::SetFocus(control(kFiles));
    gAwaited = 'Y';
    simulator.Char(WXK_TAB, wxMOD_SHIFT);
    simulator.Char(WXK_TAB, wxMOD_SHIFT);
    simulator.Text("xy");
    return 0;
  };
  EXPECT_EQ(DriveFrom(frame->GetSafeHwnd(), simulator), 0) << "the last key's release never came";
  EXPECT_EQ(GetFocus(), control(kName));
  EXPECT_EQ(TextOf(control(kName)), "xy");

  panel.DestroyWindow();
  CloseFrame(app);
}

// A modeless dialog opens with the keyboard at its first tab stop, whether its creation shows it or
// it is shown later, unless its initialisation placed the focus itself.
TEST_F(DialogKeyboardTest, AModelessDialogOpensWithTheKeyboardWhereItsInitialisationLeavesIt) {
  struct SOpening {
    const char* name;
    int templateId;
    int focusOnInit;
    int focused;       // where the typed letter goes
    const char* nameText;
  };
  const std::vector<SOpening> openings = {
      {"shown by its creation", IDD_SHOWN_FORM, 0, kName, "x"},
      {"shown after its creation", IDD_FORM, 0, kName, "x"},
      {"its initialisation chose the field", IDD_FORM, kFolder, kFolder, ""},
  };
  for (const SOpening& opening : openings) {
    SCOPED_TRACE(opening.name);
    CWinApp app("Lustrex");
    CKeysFrame* frame = ShowFrame(app);
    ASSERT_TRUE(frame);
    CForm form;
    form.mFocus = opening.focusOnInit;
    ASSERT_TRUE(form.Create(opening.templateId, frame));
    form.ShowWindow(SW_SHOW);
    const auto control = [&](int id) { return ::GetDlgItem(form.GetSafeHwnd(), id); };
    TypeCases(form.GetSafeHwnd(), {{opening.name, 0, 'x', 0, opening.focused, {}, {}, opening.nameText}}, control);
    EXPECT_EQ(TextOf(control(kFolder)), opening.focusOnInit ? "x" : "");
    EXPECT_TRUE(SaveScreenshotAfterRepaint(gDriver, Peer(form.GetSafeHwnd())->GetParent()->GetScreenRect(),
                                           std::string("keyboard-opened-") + std::to_string(&opening - openings.data())));
    form.DestroyWindow();
    CloseFrame(app);
  }
}

// A key on a focused push button that ends its dialog, typed again and again: the dialog and its
// widgets go while the toolkit still hands the key (or its release) from widget to widget, and
// the next dialog opens to the same keys, whether its handler destroys it or its owner does.
TEST_F(DialogKeyboardTest, AKeyOnAFocusedButtonThatEndsItsDialogLeavesTheToolkitSound) {
  struct SEnding {
    const char* name;
    int button;  // the push button that has the keyboard
    int key;
    bool byOwner;
    UINT command;  // what the key does
  };
  const std::vector<SEnding> endings = {
      {"Escape on Cancel", IDCANCEL, WXK_ESCAPE, false, IDCANCEL},
      {"Escape on Cancel, destroyed by the owner", IDCANCEL, WXK_ESCAPE, true, IDCANCEL},
      {"Escape on OK", IDOK, WXK_ESCAPE, true, IDCANCEL},
      {"Enter on OK", IDOK, WXK_RETURN, false, IDOK},
      {"Enter on Cancel, destroyed by the owner", IDCANCEL, WXK_RETURN, true, IDCANCEL},
      {"Space on Cancel", IDCANCEL, WXK_SPACE, false, IDCANCEL},
      {"Space on Cancel, destroyed by the owner", IDCANCEL, WXK_SPACE, true, IDCANCEL},
  };
  constexpr std::size_t kRounds = 6;
  CWinApp app("Lustrex");
  CKeysFrame* frame = ShowFrame(app);
  ASSERT_TRUE(frame);
  constexpr UINT WM_TYPE = CEnding::WM_DESTROY_IT + 1;
  wxUIActionSimulator simulator;
  std::unique_ptr<CEnding> dialog;
  std::size_t round = 0;
  const SEnding* typing = nullptr;
  handlers[CEnding::WM_DESTROY_IT] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    dialog->DestroyWindow();
    ::PostMessage(gDriver, wxtest::WM_TEST, 0, 0);
    return 0;
  };
  handlers[WM_TYPE] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    ::SetFocus(::GetDlgItem(dialog->GetSafeHwnd(), typing->button));
    simulator.Char(typing->key);
    return 0;
  };
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    if (typing) {
      EXPECT_EQ(gCommands, std::vector<UINT>{typing->command}) << typing->name << ", round " << round / endings.size();
      EXPECT_FALSE(dialog->GetSafeHwnd()) << typing->name;
    }
    if (round == kRounds * endings.size()) {
      PostQuitMessage(0);
      return 0;
    }
    typing = &endings[round++ % endings.size()];
    gCommands.clear();
    dialog = std::make_unique<CEnding>();
    dialog->mByOwner = typing->byOwner;
    if (!dialog->Create(IDD_FORM, frame)) {
      ADD_FAILURE() << typing->name << ": the dialog was not made";
      PostQuitMessage(1);
      return 0;
    }
    dialog->ShowWindow(SW_SHOW);
    // Typed once the dialog is on the screen; the previous key's release came before that.
    HWND probe = Create(WS_CHILD | WS_VISIBLE, 0, 0, 4, 4, dialog->GetSafeHwnd());
    OnFirstPaint(probe, [probe] { ::PostMessage(probe, WM_TYPE, 0, 0); });
    return 0;
  };
  EXPECT_EQ(DriveFrom(frame->GetSafeHwnd(), simulator), 0) << "timed out at round " << round;
  EXPECT_EQ(round, kRounds * endings.size());
  dialog.reset();
  CloseFrame(app);
}

TEST_F(DialogKeyboardTest, EscapeCancelsAModelessProgressDialog) {
  CWinApp app("Lustrex");
  CKeysFrame* frame = ShowFrame(app);
  ASSERT_TRUE(frame);
  CProgress progress;
  ASSERT_TRUE(progress.Create(uikit::kProgressDialogId, frame));
  progress.ShowWindow(SW_SHOW);
  const auto control = [&](int id) { return ::GetDlgItem(progress.GetSafeHwnd(), id); };
  // The Name field is not there: its text reads empty.
  TypeCases(progress.GetSafeHwnd(), {{"Escape", IDCANCEL, WXK_ESCAPE, 0, 0, {IDCANCEL}, {}}}, control);
  INT_PTR result = 0;
  EXPECT_TRUE(IsDialogEnded(progress.GetSafeHwnd(), &result));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(progress.IsWindowVisible());
  EXPECT_TRUE(wxtest::SaveScreenshot(Peer(frame->GetSafeHwnd())->GetParent()->GetScreenRect(), "keyboard-progress-cancelled"));

  progress.DestroyWindow();
  CloseFrame(app);
}

}  // namespace
