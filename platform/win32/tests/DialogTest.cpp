/*
 * Checks dialogs made from templates: placing of controls, keyboard handling, modal and modeless
 * life, queued answers for runs without a user, and sizing by a window backend. Most tests build
 * the same large template and route its messages through one dialog procedure, which looks up
 * handlers in a script that the test fills. The fixture supplies an owner window, points the
 * procedure at the script and runs a timer that ends a modal dialog left open. Key state hooks,
 * backends and queued answers are global, so tests that set them have to undo or use them up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "win32/WindowBackend.h"
#include "win32/Windows.h"

namespace {

// Controls without WS_TABSTOP are passed over by Tab, which the focus tests rely on.
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Every control class at a known place (dialog units).
const SDialogTemplate kEveryControl{
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "Every control", "MS Sans Serif", 8, 10, 10, 300, 200,
    {
        {10, WC_STATIC, "&Name:", 4, 4, 40, 8, WS_VISIBLE},
        {11, WC_EDIT, "first", 48, 2, 80, 12, kTab | WS_BORDER},
        {12, WC_BUTTON, "Group", 4, 20, 120, 40, WS_VISIBLE | BS_GROUPBOX},
        {13, WC_BUTTON, "&Left", 8, 30, 50, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
        {14, WC_BUTTON, "Right", 60, 30, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
        {15, WC_BUTTON, "Both", 8, 44, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
        {16, WC_BUTTON, "Check", 4, 64, 50, 10, kTab | WS_GROUP | BS_AUTOCHECKBOX},
        {17, WC_COMBOBOX, "", 4, 78, 80, 60, kTab | CBS_DROPDOWNLIST},
        {18, WC_LISTBOX, "", 4, 96, 80, 40, kTab | WS_BORDER},
        {19, WC_LISTVIEW, "", 90, 96, 100, 40, kTab | LVS_REPORT},
        {20, TRACKBAR_CLASS, "", 130, 4, 80, 12, kTab},
        {21, PROGRESS_CLASS, "", 130, 20, 80, 8, WS_VISIBLE},
        {22, WC_TABCONTROL, "", 130, 32, 80, 30, kTab},
        {23, RICHEDIT_CLASS, "", 130, 66, 80, 24, kTab | ES_MULTILINE | ES_WANTRETURN},
        {24, WC_IPADDRESS, "", 200, 4, 90, 13, kTab},
        {25, WC_BUTTON, "&Browse...", 200, 20, 50, 14, kTab},
        {26, WC_EDIT, "hidden", 200, 40, 50, 12, WS_TABSTOP},
        {27, WC_EDIT, "disabled", 200, 56, 50, 12, kTab | WS_DISABLED},
        {IDOK, WC_BUTTON, "OK", 190, 180, 50, 14, kTab | BS_DEFPUSHBUTTON},
        {IDCANCEL, WC_BUTTON, "Cancel", 244, 180, 50, 14, kTab},
    }};

// Runs the tests' dialog procedures: per-message handlers, and the commands heard.
struct SDialogScript {
  // A handler found here replaces the default treatment of its message, including the closing on
  // OK and Cancel.
  std::map<UINT, std::function<INT_PTR(HWND, WPARAM, LPARAM)>> on;
  // Filled before the handler runs, so a command is recorded even if a handler deals with it.
  std::vector<int> commands;
  LPARAM initParam = 0;
};
// A dialog procedure is a plain function that cannot capture anything, so it reaches the script of
// the running test through this pointer.
SDialogScript* gScript = nullptr;

// Records first, then lets a handler answer. Without one, OK and Cancel end the dialog with their
// own id, and WM_INITDIALOG answers TRUE, which leaves the choice of the first focus to the dialog
// code.
INT_PTR ScriptProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) gScript->initParam = lParam;
  if (message == WM_COMMAND) gScript->commands.push_back(LOWORD(wParam));
  auto found = gScript->on.find(message);
  if (found != gScript->on.end()) return found->second(dialog, wParam, lParam);
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

// Differs from the results the tests expect, so a timeout shows up as a failed comparison.
constexpr INT_PTR kTimedOut = -99;

// Ends a dialog that a test left running, so a modal test fails instead of hanging.
void Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  // Looks the dialog up by class, because the timer belongs to no window and knows nothing of the
  // test.
  if (HWND stuck = FindWindow(WC_DIALOG, nullptr)) EndDialog(stuck, kTimedOut);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Started before any dialog can open. Modal calls block the test, so only a timer fired from
    // their message loop can end a stuck one after ten seconds.
    watchdog = SetTimer(nullptr, 0, 10000, &Watchdog);
    gScript = &script;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = "DialogOwner";
    RegisterClass(&windowClass);
    // The position matters: a test adds the dialog's own offset to the 100 given here.
    owner = CreateWindowEx(0, "DialogOwner", "owner", WS_VISIBLE, 100, 50, 640, 480, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    KillTimer(nullptr, watchdog);
    // The window goes before its class, since a class in use cannot be unregistered.
    DestroyWindow(owner);
    UnregisterClass("DialogOwner", nullptr);
    MSG rest;
    // Empties the queue, so that messages left over, such as a quit, do not reach the next test.
    while (PeekMessage(&rest, nullptr, 0, 0, PM_REMOVE)) {
    }
    // Cleared last, because destroying the owner may still send messages to dialogs that use the
    // script.
    gScript = nullptr;
  }
  // Takes the control's screen rectangle and subtracts the screen position of the dialog's client
  // corner. The result can be compared with the template's coordinates once those are in pixels.
  static RECT InDialog(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
  }
  // Posts a key as the backend would: key-down, then its character.
  static void PostKey(HWND window, int key, int character = 0) {
    // Posted, not sent, so the keys pass through the modal loop and its dialog key handling.
    PostMessage(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    if (character) PostMessage(window, WM_CHAR, static_cast<WPARAM>(character), 1);
  }

  SDialogScript script;
  HWND owner = nullptr;
  UINT_PTR watchdog = 0;
};

TEST_F(DialogTest, ATemplateBecomesADialogWithEveryControlAtItsRectangle) {
  HWND dialog = CreateDialogIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 77);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(script.initParam, 77);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 450);  // 300 units * 6 / 4
  EXPECT_EQ(client.bottom, 325);  // 200 units * 13 / 8
  RECT place;
  GetWindowRect(dialog, &place);
  // The template's x of 10 units is 10 * 6 / 4 = 15 pixels.
  EXPECT_EQ(place.left, 100 + 15) << "placed in the owner's client coordinates";
  for (const SDialogItem& item : kEveryControl.items) {
    HWND control = GetDlgItem(dialog, item.id);
    ASSERT_TRUE(control) << item.id;
    char className[32];
    GetClassName(control, className, sizeof className);
    EXPECT_STREQ(className, item.className) << item.id;
    const RECT rect = InDialog(dialog, control);
    // Each edge from its own units, as MapDialogRect maps them.
    const auto across = [](int units) { return (units * 6 + 2) / 4; };
    // Adding half the divisor rounds to the nearest pixel: 4 units are 6.5 pixels and become 7.
    const auto down = [](int units) { return (units * 13 + 4) / 8; };
    EXPECT_EQ(rect.left, across(item.x)) << item.id;
    EXPECT_EQ(rect.top, down(item.y)) << item.id;
    // The far edge is mapped from x + cx, not by adding a mapped width. The same rule matters
    // below: at y 4 and height 12 the bottom is 26, while 7 + 20 would give 27.
    EXPECT_EQ(rect.right, across(item.x + item.cx)) << item.id;
    // The height of a drop-down combo box in a template covers its opened list, so the window's
    // own bottom edge is not compared.
    if (item.id != 17) {
      EXPECT_EQ(rect.bottom, down(item.y + item.cy)) << item.id;
    }
    EXPECT_TRUE(GetWindowLongPtr(control, GWL_STYLE) & WS_CHILD);
  }
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11)) << "WM_INITDIALOG answered TRUE: the first tab stop";
  // The selection runs from 0 to 5, the length of "first".
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, 11), EM_GETSEL, 0, 0), MAKELRESULT(0, 5)) << "with its text selected";
  EXPECT_EQ(LOWORD(static_cast<ULONG_PTR>(SendMessage(dialog, DM_GETDEFID, 0, 0))), IDOK);
  // Four by eight units make one base cell, here 6 by 13 pixels.
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.right, 6);
  EXPECT_EQ(units.bottom, 13);
  EXPECT_TRUE(IsWindowVisible(dialog) == FALSE) << "the template has no WS_VISIBLE";
  DestroyWindow(dialog);

  // Hides the first tab stop during the initialisation. The focus must therefore be chosen after
  // this handler returns, or it would land on a hidden field.
  script.on[WM_INITDIALOG] = [](HWND made, WPARAM, LPARAM) -> INT_PTR {
    ShowWindow(GetDlgItem(made, 11), SW_HIDE);
    return TRUE;
  };
  dialog = CreateDialogIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 13)) << "the first tab stop still shown after the initialisation";
  DestroyWindow(dialog);
  script.on.clear();

  // The only control names a class that does not exist. The whole creation has to fail and take
  // the half-made dialog with it.
  const SDialogTemplate unknown{WS_POPUP, 0, "", "MS Sans Serif", 8, 0, 0, 10, 10, {{1, "NoSuchClass", "", 0, 0, 5, 5, 0}}};
  EXPECT_FALSE(CreateDialogIndirectParamA(nullptr, &unknown, owner, nullptr, 0)) << "a control that cannot be made";
  EXPECT_FALSE(FindWindow("#32770", nullptr)) << "and nothing left behind";
}

TEST_F(DialogTest, TabArrowsAndMnemonicsMoveTheFocusTheWayTheTemplateSays) {
  HWND dialog = CreateDialogIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0);
  ShowWindow(dialog, SW_SHOW);
  // Hands the key straight to IsDialogMessage, without a queue, and gives the id of the control
  // that then has the focus. The focus is read again for the character, because the key-down may
  // have moved it.
  const auto press = [&](int key, int character = 0) {
    MSG down{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {}};
    EXPECT_TRUE(IsDialogMessage(dialog, &down));
    if (character) {
      MSG typed{GetFocus(), WM_CHAR, static_cast<WPARAM>(character), 1, 0, {}};
      EXPECT_TRUE(IsDialogMessage(dialog, &typed));
    }
    return GetDlgCtrlID(GetFocus());
  };
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 11);
  // Goes from 11 to 13, since the group box between them is no tab stop.
  EXPECT_EQ(press(VK_TAB, '\t'), 13);
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, 11), WM_GETTEXTLENGTH, 0, 0), 5) << "the Tab was not typed";
  // Control 14 is no tab stop, but arrows move inside the group, which runs from the WS_GROUP on
  // 13 up to the next one on 16.
  EXPECT_EQ(press(VK_RIGHT), 14) << "arrows stay in the radio group";
  EXPECT_EQ(IsDlgButtonChecked(dialog, 14), BST_CHECKED) << "and check the radio they reach";
  EXPECT_EQ(press(VK_RIGHT), 15);
  EXPECT_EQ(press(VK_RIGHT), 13) << "round within the group";
  // Tab leaves the group at once, because 14 and 15 are not tab stops.
  EXPECT_EQ(press(VK_TAB), 16);
  EXPECT_EQ(press(VK_TAB), 17);
  EXPECT_EQ(press(VK_DOWN), 17) << "a combo box takes its arrows";
  // The progress bar 21 is left out as it has no tab stop, 26 is hidden and 27 disabled. After
  // Cancel the order wraps round to 11.
  for (int id : {18, 19, 20, 22, 23, 24, 25, IDOK, IDCANCEL, 11}) EXPECT_EQ(press(VK_TAB), id) << "hidden and disabled are skipped";
  // The top bit marks Shift as held. The hook must go again below, or later Tabs would run
  // backwards.
  SetKeyStateHook([](int key) -> SHORT { return key == VK_SHIFT ? SHORT(0x8000) : SHORT(0); });
  EXPECT_EQ(press(VK_TAB), IDCANCEL) << "Shift+Tab goes back";
  SetKeyStateHook(nullptr);
  SetFocus(GetDlgItem(dialog, 16));
  script.commands.clear();
  // The letter matches "&Browse...", which is control 25.
  MSG browse{GetFocus(), WM_CHAR, 'b', 1, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dialog, &browse));
  EXPECT_EQ(script.commands, std::vector<int>{25}) << "a check box does not take characters: the mnemonic clicks";
  // The letter belongs to the label 10. A label cannot take the focus, so the edit after it does.
  MSG label{GetFocus(), WM_SYSCHAR, 'n', 1, 0, {}};
  IsDialogMessage(dialog, &label);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 11) << "a label's mnemonic gives the focus to what follows it";
  MSG typed{GetFocus(), WM_CHAR, 'b', 1, 0, {}};
  IsDialogMessage(dialog, &typed);
  // The count is still the one from the check box above, so this 'b' did not click the button.
  EXPECT_EQ(std::count(script.commands.begin(), script.commands.end(), 25), 1) << "an edit takes the letter itself";
  // The message is addressed to the owner, which lies outside the dialog, so the caller must
  // handle it.
  MSG other{owner, WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_FALSE(IsDialogMessage(dialog, &other)) << "not the dialog's";

  // This field has ES_WANTRETURN. Elsewhere Enter would press the default button, which in this
  // script ends the dialog; the last check shows that it did not.
  SetFocus(GetDlgItem(dialog, 23));
  MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  IsDialogMessage(dialog, &enter);
  MSG newline{GetFocus(), WM_CHAR, '\r', 1, 0, {}};
  IsDialogMessage(dialog, &newline);
  // One Enter counts as two characters.
  EXPECT_EQ(SendMessage(GetDlgItem(dialog, 23), WM_GETTEXTLENGTH, 0, 0), 2) << "a field that wants Enter keeps it";
  EXPECT_FALSE(IsDialogEnded(dialog, nullptr));
  DestroyWindow(dialog);
}

// A drop-down combo box's field is a window of its own inside the combo box: Tab and Shift+Tab
// from it go on from the combo box's place, not from the start of the tab order.
TEST_F(DialogTest, TabFromAComboBoxsFieldGoesOnFromTheComboBox) {
  // The combo box stands between two other tab stops, so a step that restarted at the beginning of
  // the order would show in at least one direction.
  const SDialogTemplate withCombo{
      WS_POPUP | WS_VISIBLE, 0, "Combo", "MS Sans Serif", 8, 0, 0, 200, 60,
      {
          {1, WC_EDIT, "", 4, 4, 60, 12, kTab | WS_BORDER},
          {2, WC_COMBOBOX, "", 4, 20, 60, 60, kTab | CBS_DROPDOWN},
          {3, WC_BUTTON, "Next", 4, 40, 50, 14, kTab},
      }};
  HWND dialog = CreateDialogIndirectParamA(nullptr, &withCombo, owner, &ScriptProcedure, 0);
  HWND combo = GetDlgItem(dialog, 2);
  const struct {
    bool shift;
    int expected;
  } cases[] = {{false, 3}, {true, 1}};
  for (const auto& c : cases) {
    // Set anew for each case, as the case before has moved the focus away. The combo box passes it
    // on to its inner field.
    SetFocus(combo);
    ASSERT_TRUE(IsChild(combo, GetFocus())) << "the focus is in the field";
    // The plus turns the lambda into a plain function pointer, which gives both branches of the
    // conditional a common type.
    SetKeyStateHook(c.shift ? +[](int key) -> SHORT { return key == VK_SHIFT ? SHORT(0x8000) : SHORT(0); } : nullptr);
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessage(dialog, &tab));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.expected) << (c.shift ? "Shift+Tab" : "Tab");
  }
  SetKeyStateHook(nullptr);
  DestroyWindow(dialog);
}

struct SModalCase {
  const char* what;
  // A key of 0 means that none is pressed; likewise a message of 0 means that none is posted.
  int key;
  int character;
  UINT message;  // or a message posted to the dialog instead of a key
  INT_PTR result;
};

TEST_F(DialogTest, ModalDialogsRunUntilEndDialogWithTheOwnerDisabled) {
  const SModalCase cases[] = {
      {"Enter presses the default button", VK_RETURN, '\r', 0, IDOK},
      {"Esc is Cancel", VK_ESCAPE, 0x1B, 0, IDCANCEL},
      {"the close box is Cancel", 0, 0, WM_CLOSE, IDCANCEL},
  };
  for (const SModalCase& c : cases) {
    // A fresh script for each case, because the handlers below capture variables that live only
    // for one pass.
    script = SDialogScript{};
    bool ownerDisabled = false;
    script.on[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
      // Input cannot be posted yet, since the focus is given only after this handler returns. The
      // private message arrives later, when the modal loop is running.
      PostMessage(dialog, WM_USER + 5, 0, 0);
      return TRUE;
    };
    script.on[WM_USER + 5] = [&](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
      // Sampled here because the owner is disabled only while the dialog runs; after the call it
      // is enabled again.
      ownerDisabled = !IsWindowEnabled(owner);
      // The first field starts with its text selected, so this letter replaces "first" and leaves
      // just "x".
      PostMessage(GetFocus(), WM_CHAR, 'x', 1);  // typed into the first field
      if (c.key) PostKey(GetFocus(), c.key, c.character);
      if (c.message) PostMessage(dialog, c.message, 0, 0);
      return TRUE;
    };
    std::string typed;
    // The text is read while the controls still exist; once the modal call returns, the dialog is
    // gone.
    script.on[WM_DESTROY] = [&](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
      char text[16];
      GetDlgItemText(dialog, 11, text, sizeof text);
      typed = text;
      return FALSE;
    };
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), c.result) << c.what;
    EXPECT_TRUE(ownerDisabled) << c.what;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.what;
    EXPECT_EQ(typed, "x") << c.what;
    EXPECT_FALSE(FindWindow("#32770", nullptr)) << c.what;
  }
}

TEST_F(DialogTest, AHeadlessModalDialogTakesTheQueuedAnswersAsInput) {
  // Drops answers left by earlier tests, which this dialog would otherwise take as its own.
  ClearModalDialogAnswers();
  using EAction = SDialogAnswer::EAction;
  std::string read;
  // The lists are filled here so that the queued choices have entries to find by their text.
  script.on[WM_INITDIALOG] = [](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
    for (const char* item : {"AVI", "MPEG", "WMV"}) SendDlgItemMessage(dialog, 17, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const char* item : {"a.avi", "b.avi"}) SendDlgItemMessage(dialog, 18, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return TRUE;
  };
  // Reads the controls at the moment of OK, before the dialog ends, to show that the queued input
  // reached them. Commands other than OK and Cancel are refused, so they do not end the dialog.
  script.on[WM_COMMAND] = [&](HWND dialog, WPARAM wParam, LPARAM) -> INT_PTR {
    if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
    char text[16];
    GetDlgItemText(dialog, 11, text, sizeof text);
    read = std::string(text) + " " + std::to_string(SendDlgItemMessage(dialog, 16, BM_GETCHECK, 0, 0)) + " " +
           std::to_string(SendDlgItemMessage(dialog, 17, CB_GETCURSEL, 0, 0)) + " " +
           std::to_string(SendDlgItemMessage(dialog, 18, LB_GETCURSEL, 0, 0));
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  };
  // The actions apply in turn, and then IDOK is pressed. "WMV" is the third entry and "b.avi" the
  // second, hence the 2 and the 1 in the text compared below.
  QueueDialogAnswer({{{11, EAction::Type, "typed"}, {16, EAction::Check, "", true}, {17, EAction::Choose, "WMV"},
                      {18, EAction::Choose, "b.avi"}, {26, EAction::Type, "unreachable"}},
                     IDOK});
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), IDOK);
  EXPECT_EQ(read, "typed 1 2 1") << "the hidden field took nothing";
  EXPECT_TRUE(IsWindowEnabled(owner));
  const std::vector<SDialogSeen> seen = TakeDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Every control");
  EXPECT_EQ(seen[0].controls.front(), (std::pair<int, std::string>{10, "&Name:"}));
  // The template has 20 controls, and one of them lacks WS_VISIBLE.
  EXPECT_EQ(seen[0].controls.size(), 19u) << "all but the hidden field";

  // A press on a disabled control does nothing; the dialog takes the next answer, and one that no
  // answer ends fails.
  QueueDialogAnswer({{}, 27});
  QueueDialogAnswer({{}, IDCANCEL});
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), IDCANCEL);
  // No control has the id 9. The command still reaches the procedure, but the handler refuses it,
  // and with no answer left the call fails with -1.
  QueueDialogAnswer({{{16, EAction::Check, "", false}}, 9});
  script.commands.clear();
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), -1);
  EXPECT_NE(std::find(script.commands.begin(), script.commands.end(), 9), script.commands.end())
      << "a button without a control is given as its command";
  // Two dialogs were shown since the record was last taken.
  EXPECT_EQ(TakeDialogsSeen().size(), 2u);
}

// Nothing else happens after the dialog is up: the owner hears that it waits, with the dialog,
// and a user answering then (here the owner itself) ends it.
TEST_F(DialogTest, TheOwnerOfAModalDialogHearsThatItWaitsForTheUser) {
  // Static because the window procedure below captures nothing. It keeps its contents between
  // runs, hence the clearing.
  static std::vector<std::pair<WPARAM, HWND>> sHeard;
  sHeard.clear();
  // Replaces the owner's window procedure; the plus gives the function pointer the cast needs. It
  // is not put back, since the fixture destroys the owner after the test.
  SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != WM_ENTERIDLE) return DefWindowProc(window, message, wParam, lParam);
    const auto dialog = reinterpret_cast<HWND>(lParam);
    // A hidden dialog is recorded as null, so comparing with the real handle later proves both
    // that it is the right dialog and that it was visible.
    sHeard.emplace_back(wParam, IsWindowVisible(dialog) ? dialog : nullptr);
    // Ending the dialog from here is what lets the modal call return.
    EndDialog(dialog, IDOK);
    return 0;
  }));
  HWND shown = nullptr;
  script.on[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
    shown = dialog;
    return TRUE;
  };
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), IDOK);
  ASSERT_EQ(sHeard.size(), 1u);
  EXPECT_EQ(sHeard[0].first, MSGF_DIALOGBOX);
  EXPECT_EQ(sHeard[0].second, shown) << "the dialog, on screen";
}

TEST_F(DialogTest, AQuitDuringAModalDialogEndsItAndReachesTheOuterLoop) {
  script.on[WM_INITDIALOG] = [](HWND, WPARAM, LPARAM) -> INT_PTR {
    // Posted while the dialog is being set up, so the modal loop meets the quit before any user
    // input.
    PostQuitMessage(4);
    return TRUE;
  };
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG message;
  // The modal loop has to pass the quit on with its exit code, or the program's main loop would
  // never hear of it. Taking it here also removes it from the queue.
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 4u);
}

TEST_F(DialogTest, ModelessDialogsComeFromRegisteredTemplatesAndEndWithoutALoop) {
  // A child panel, not a popup, so the owner becomes its parent.
  const SDialogTemplate panel{DS_CONTROL | WS_CHILD | WS_VISIBLE, 0, "", "MS Sans Serif", 8, 0, 0, 100, 20,
                              {{5, WC_BUTTON, "Apply", 2, 2, 40, 14, kTab}}};
  static const SDialogTemplate* sPanel = nullptr;
  sPanel = &panel;
  // Makes the template available under the number 4242; the neighbouring number, which is not
  // registered, has to fail below.
  const CResourceRegistration resources(&sPanel, {{RT_DIALOG, 4242, sPanel}});
  HWND child = CreateDialogParamA(nullptr, MAKEINTRESOURCE(4242), owner, &ScriptProcedure, 0);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetParent(child), owner);
  EXPECT_TRUE(IsWindowVisible(child));
  // DS_CONTROL brings this style, which lets keyboard navigation go into the panel's controls.
  EXPECT_TRUE(GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_FALSE(CreateDialogParamA(nullptr, MAKEINTRESOURCE(4243), owner, &ScriptProcedure, 0));
  // The click comes back to the dialog procedure as a command with the button's id.
  SendDlgItemMessage(child, 5, BM_CLICK, 0, 0);
  EXPECT_EQ(script.commands, std::vector<int>{5});
  script.on[WM_COMMAND] = [](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
    // The procedure's return value only says whether the message was handled. The answer for the
    // sender is left in this slot.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 123);
    return TRUE;
  };
  EXPECT_EQ(SendMessage(child, WM_COMMAND, 9, 0), 123) << "a handled message answers DWLP_MSGRESULT";
  // No modal loop is there to pick up the result, so it is kept with the dialog and asked for with
  // IsDialogEnded. The window must still be destroyed by the caller.
  EXPECT_TRUE(EndDialog(child, 9));
  INT_PTR result = 0;
  EXPECT_TRUE(IsDialogEnded(child, &result));
  EXPECT_EQ(result, 9);
  EXPECT_FALSE(IsWindowVisible(child)) << "a modeless dialog is hidden, not destroyed";
  EXPECT_FALSE(EndDialog(owner, 1)) << "not a dialog";
  DestroyWindow(child);
}

// Measures like a toolkit would: another font, and edits that need 20 pixels.
class CMeasuringBackend : public CWindowBackend {
 public:
  // Installs itself for its own lifetime. The destructor removes it, so the backend pointer does
  // not outlive the object.
  CMeasuringBackend() { SetWindowBackend(this); }
  ~CMeasuringBackend() override { SetWindowBackend(nullptr); }
  // With a base cell of 8 by 16, one unit is 2 pixels in both directions, which keeps the numbers
  // in the test simple.
  SIZE DialogBaseUnits(const char*, int) override { return {8, 16}; }
  int BestHeight(HWND control) override {
    char className[16];
    GetClassName(control, className, sizeof className);
    // Edits ask for 20 pixels; the 4 for other classes is less than the heights in these
    // templates, so only edits can grow.
    return std::string(className) == "Edit" ? 20 : 4;
  }
  void WindowAcceptsFiles(HWND window, bool accept) override { accepting[window] = accept; }
  std::map<HWND, bool> accepting;
};

TEST_F(DialogTest, TheBackendsFontSetsTheUnitsAndTheFitPassGrowsControlsAroundTheirRow) {
  CMeasuringBackend backend;
  HWND dialog = CreateDialogIndirectParamA(nullptr, &kEveryControl, owner, &ScriptProcedure, 0);
  const RECT edit = InDialog(dialog, GetDlgItem(dialog, 11));  // 12 units: 24 pixels
  EXPECT_EQ(edit.bottom - edit.top, 24) << "never shrunk";
  const RECT hidden = InDialog(dialog, GetDlgItem(dialog, 26));
  // 200 units across at 2 pixels each.
  EXPECT_EQ(hidden.left, 400);
  // Six units give 12 pixels at y 16. The edit needs 20, so the missing 8 are split evenly above
  // and below.
  const SDialogTemplate thin{WS_POPUP, 0, "", "MS Sans Serif", 8, 0, 0, 100, 40, {{1, WC_EDIT, "", 0, 8, 40, 6, WS_VISIBLE}}};
  HWND small = CreateDialogIndirectParamA(nullptr, &thin, owner, nullptr, 0);
  const RECT grown = InDialog(small, GetDlgItem(small, 1));
  EXPECT_EQ(grown.bottom - grown.top, 20);
  EXPECT_EQ(grown.top, 16 - 4) << "centred on its row of 12 pixels";
  // Both rows touch an edge of the dialog. Plain centring would put the first at -4 and end the
  // second at 28, outside the 24 pixels of height.
  const SDialogTemplate edges{WS_POPUP, 0, "", "MS Sans Serif", 8, 0, 0, 100, 12,
                              {{1, WC_EDIT, "", 0, 0, 40, 6, WS_VISIBLE}, {2, WC_EDIT, "", 50, 6, 40, 6, WS_VISIBLE}}};
  HWND tight = CreateDialogIndirectParamA(nullptr, &edges, owner, nullptr, 0);  // 24 pixels high
  EXPECT_EQ(InDialog(tight, GetDlgItem(tight, 1)).top, 0) << "kept inside at the top";
  EXPECT_EQ(InDialog(tight, GetDlgItem(tight, 2)).bottom, 24) << "and at the bottom";
  DestroyWindow(tight);
  // The general query has to use the backend's font as well; the low word is the width.
  EXPECT_EQ(LOWORD(static_cast<ULONG_PTR>(GetDialogBaseUnits())), 8);

  // The change must show in two places: the window's extended style and the call to the backend.
  DragAcceptFiles(small, TRUE);
  EXPECT_TRUE(GetWindowLongPtr(small, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(backend.accepting[small]);
  DragAcceptFiles(small, FALSE);
  EXPECT_FALSE(backend.accepting[small]);
  HDROP drop = CreateDropFiles({"/videos/a.avi"}, POINT{12, 34});
  POINT point{};
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.y, 34);
  // Finishing ends the handle's life, so the same query that worked before must now fail.
  DragFinish(drop);
  EXPECT_FALSE(DragQueryPoint(drop, &point));
  DestroyWindow(small);
  DestroyWindow(dialog);
}

}  // namespace
