/*
 * Runs real dialogs from registered templates and checks how wrappers, controls and exchanged
 * values work together. In the parameterised test a case fills a control through its wrapper,
 * changes it with raw messages as a user would, and reads it back through the wrapper when OK
 * arrives. The dialogs end themselves with a posted key, so DoModal returns without a person
 * present. The remaining tests cover cancelling, running twice, failed exchanges, modeless
 * dialogs, child panels and the map from window handles to CWnd objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CIPAddressCtrl.h"
#include "mfc/CListBox.h"
#include "mfc/CListCtrl.h"
#include "mfc/CProgressCtrl.h"
#include "mfc/CRichEditCtrl.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"
#include "mfc/CTabCtrl.h"
#include "mfc/CWinThread.h"
#include "win32/Windows.h"

namespace {

constexpr UINT IDD_EXCHANGE = 7100;
constexpr UINT IDD_PANEL = 7101;
// IDC_MISSING appears in neither template, so an exchange that names it has no control to find.
constexpr int IDC_LABEL = 1000, IDC_CHECK = 1001, IDC_EDIT = 1002, IDC_COMBO = 1003,
              IDC_LIST = 1004, IDC_VIEW = 1005, IDC_SLIDER = 1006, IDC_PROGRESS = 1007,
              IDC_TABS = 1008, IDC_RICH = 1009, IDC_ADDRESS = 1010, IDC_MISSING = 1099;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// One control of each tested kind, plus the OK and Cancel buttons that Enter and Esc stand for.
// Positions and sizes are in dialog units. Neither the combo box nor the list box has a sort
// style, so items keep the order they were added in.
const SDialogTemplate kExchange{
    DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, "Exchange", "MS Sans Serif", 8, 0, 0, 300, 200,
    {
        {IDC_LABEL, WC_STATIC, "label", 4, 4, 40, 8, WS_VISIBLE},
        {IDC_CHECK, WC_BUTTON, "Check", 4, 16, 50, 10, kTab | BS_AUTOCHECKBOX},
        {IDC_EDIT, WC_EDIT, "", 4, 30, 80, 12, kTab | WS_BORDER},
        {IDC_COMBO, WC_COMBOBOX, "", 4, 46, 80, 60, kTab | CBS_DROPDOWNLIST},
        {IDC_LIST, WC_LISTBOX, "", 4, 64, 80, 40, kTab | WS_BORDER},
        {IDC_VIEW, WC_LISTVIEW, "", 90, 64, 100, 40, kTab | LVS_REPORT},
        {IDC_SLIDER, TRACKBAR_CLASS, "", 130, 4, 80, 12, kTab},
        {IDC_PROGRESS, PROGRESS_CLASS, "", 130, 20, 80, 8, WS_VISIBLE},
        {IDC_TABS, WC_TABCONTROL, "", 130, 32, 80, 30, kTab},
        {IDC_RICH, RICHEDIT_CLASS, "", 200, 66, 80, 24, kTab | ES_MULTILINE},
        {IDC_ADDRESS, WC_IPADDRESS, "", 200, 4, 90, 13, kTab},
        {IDOK, WC_BUTTON, "OK", 190, 180, 50, 14, kTab | BS_DEFPUSHBUTTON},
        {IDCANCEL, WC_BUTTON, "Cancel", 244, 180, 50, 14, kTab},
    }};
// DS_CONTROL with WS_CHILD makes a dialog that lives inside another window. It reuses IDC_EDIT,
// which is fine because control ids need to be unique only within one parent.
const SDialogTemplate kPanel{DS_CONTROL | WS_CHILD, 0, nullptr, "MS Sans Serif", 8, 0, 0, 100, 50,
                             {{IDC_EDIT, WC_EDIT, "", 4, 4, 80, 12, kTab | WS_BORDER}}};
const CResourceRegistration kResources(&kExchange, {{RT_DIALOG, IDD_EXCHANGE, &kExchange},
                                                    {RT_DIALOG, IDD_PANEL, &kPanel}});

std::string Text(HWND window) {
  // A text longer than 255 bytes would be cut.
  char text[256];
  GetWindowText(window, text, sizeof text);
  return text;
}

// A dialog with a wrapper of every kind, bound by DDX_Control. What the program writes goes in
// through the wrappers in OnInitDialog; the user's change is made with the control's own
// messages; OnOK reads back through the wrappers.
class CExchangeDialog : public CDialog {
 public:
  // `key` is the virtual key that ends the dialog: VK_RETURN leads to OnOK, VK_ESCAPE to a cancel.
  explicit CExchangeDialog(UINT key) : CDialog(IDD_EXCHANGE), mKey(key) {}

  // The three functions may stay empty; the dialog then skips that step.
  std::function<void(CExchangeDialog&)> fill;
  std::function<std::string(HWND control)> userChange;  // what it saw before changing
  std::function<std::string(CExchangeDialog&)> read;
  // The control handed to userChange, looked up by id so that the change bypasses the wrapper.
  int controlId = 0;
  bool bindMissing = false;

  std::string seen;
  std::string readBack;
  // Tells an OK from a cancel, and lets a test run the dialog twice and see the second OK.
  bool okRan = false;

  CStatic mLabel;
  CButton mCheck;
  CEdit mEdit;
  CComboBox mCombo;
  CListBox mList;
  CListCtrl mView;
  CSliderCtrl mSlider;
  CProgressCtrl mProgress;
  CTabCtrl mTabs;
  CRichEditCtrl mRich;
  CIPAddressCtrl mAddress;
  CEdit mMissing;

 protected:
  void DoDataExchange(CDataExchange* exchange) override {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LABEL, mLabel);
    DDX_Control(exchange, IDC_CHECK, mCheck);
    DDX_Control(exchange, IDC_EDIT, mEdit);
    DDX_Control(exchange, IDC_COMBO, mCombo);
    DDX_Control(exchange, IDC_LIST, mList);
    DDX_Control(exchange, IDC_VIEW, mView);
    DDX_Control(exchange, IDC_SLIDER, mSlider);
    DDX_Control(exchange, IDC_PROGRESS, mProgress);
    DDX_Control(exchange, IDC_TABS, mTabs);
    DDX_Control(exchange, IDC_RICH, mRich);
    DDX_Control(exchange, IDC_ADDRESS, mAddress);
    // Comes last, so the other wrappers are already bound when this one fails.
    if (bindMissing) DDX_Control(exchange, IDC_MISSING, mMissing);
  }
  BOOL OnInitDialog() override {
    // The base call runs the exchange that binds the wrappers, so it must come before `fill` uses
    // them.
    CDialog::OnInitDialog();
    if (fill) fill(*this);
    if (userChange) seen = userChange(::GetDlgItem(m_hWnd, controlId));
    // The user ends the dialog from the keyboard: Enter is OK, Esc is Cancel.
    PostMessage(WM_KEYDOWN, static_cast<WPARAM>(mKey), 0);
    return TRUE;
  }
  void OnOK() override {
    okRan = true;
    // The wrappers are read while the controls still exist; the base call below ends the dialog.
    if (read) readBack = read(*this);
    CDialog::OnOK();
  }

 private:
  UINT mKey;
};

// One row of the parameterised test. `fill`, `userChange` and `read` run in that order;
// expectedSeen is compared with what userChange returned, which proves the wrapper's write, and
// expectedRead with what `read` returned, which proves its read.
struct SExchangeCase {
  const char* kind;
  int id;
  std::function<void(CExchangeDialog&)> fill;
  std::function<std::string(HWND)> userChange;
  std::function<std::string(CExchangeDialog&)> read;
  std::string expectedSeen;
  std::string expectedRead;
  // GoogleTest finds this by argument lookup and prints the kind, instead of the bytes of the
  // structure, when a case fails.
  friend void PrintTo(const SExchangeCase& exchange, std::ostream* out) { *out << exchange.kind; }
};

std::string Number(LRESULT value) { return std::to_string(value); }

const std::vector<SExchangeCase>& ExchangeCases() {
  // Built on the first call, so the table does not depend on the order in which globals are
  // initialised.
  static const std::vector<SExchangeCase> cases = {
      {"static", IDC_LABEL, [](CExchangeDialog& d) { d.mLabel.SetWindowText("Input file"); },
       [](HWND c) {
         const std::string before = Text(c);
         SetWindowText(c, "Output file");
         return before;
       },
       [](CExchangeDialog& d) {
         CString text;
         d.mLabel.GetWindowText(text);
         return std::string(text);
       },
       "Input file", "Output file"},
      {"check box", IDC_CHECK, [](CExchangeDialog& d) { d.mCheck.SetCheck(BST_CHECKED); },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, BM_GETCHECK, 0, 0));
         // The click toggles the automatic check box, taking it from 1 to 0.
         SendMessage(c, BM_CLICK, 0, 0);
         return before;
       },
       [](CExchangeDialog& d) { return Number(d.mCheck.GetCheck()); }, "1", "0"},
      {"edit", IDC_EDIT,
       [](CExchangeDialog& d) {
         d.mEdit.SetWindowText("abcd");
         d.mEdit.SetSel(1, 3);
       },
       [](HWND c) {
         DWORD start = 0, end = 0;
         SendMessage(c, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
         const std::string before = Text(c) + " " + Number(start) + "-" + Number(end);
         // Replaces the selected "bc", so "abcd" becomes "aXYd" and the empty selection lands
         // behind the new text, at 3.
         SendMessage(c, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
         return before;
       },
       [](CExchangeDialog& d) {
         CString text;
         d.mEdit.GetWindowText(text);
         int start = 0, end = 0;
         d.mEdit.GetSel(start, end);
         return std::string(text) + " " + Number(start) + "-" + Number(end);
       },
       "abcd 1-3", "aXYd 3-3"},
      {"combo box", IDC_COMBO,
       [](CExchangeDialog& d) {
         for (const char* item : {"AVI", "MPEG", "WMV"})
           d.mCombo.SetItemData(d.mCombo.AddString(item), 10);
         // Overwrites the 10 just stored for the third item only, so reading 42 shows that data
         // follows its index.
         d.mCombo.SetItemData(2, 42);
         d.mCombo.SetCurSel(1);
       },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, CB_GETCURSEL, 0, 0));
         SendMessage(c, CB_SETCURSEL, 2, 0);
         return before;
       },
       [](CExchangeDialog& d) {
         CString text;
         const int selected = d.mCombo.GetCurSel();
         d.mCombo.GetLBText(selected, text);
         // The search from -1 starts at the first item, and "MPEG" is found at index 1 whatever is
         // selected.
         return std::string(text) + " " + Number(static_cast<LRESULT>(d.mCombo.GetItemData(selected))) +
                " " + Number(d.mCombo.FindStringExact(-1, "MPEG"));
       },
       "1", "WMV 42 1"},
      {"list box", IDC_LIST,
       [](CExchangeDialog& d) {
         for (const char* item : {"one.avi", "two.avi", "three.avi"}) d.mList.AddString(item);
         d.mList.SetCurSel(0);
       },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, LB_GETCURSEL, 0, 0));
         // Deleting "one.avi" moves the others up, so index 1 is now "three.avi" and two items are
         // left.
         SendMessage(c, LB_DELETESTRING, 0, 0);
         SendMessage(c, LB_SETCURSEL, 1, 0);
         return before;
       },
       [](CExchangeDialog& d) {
         CString text;
         d.mList.GetText(d.mList.GetCurSel(), text);
         return std::string(text) + " of " + Number(d.mList.GetCount());
       },
       "0", "three.avi of 2"},
      {"list view", IDC_VIEW,
       [](CExchangeDialog& d) {
         d.mView.InsertColumn(0, "File", LVCFMT_LEFT, 80);
         d.mView.InsertColumn(1, "Size", LVCFMT_RIGHT, 40);
         for (int row = 0; row < 2; ++row) {
           const int index = d.mView.InsertItem(row, row ? "b.avi" : "a.avi");
           d.mView.SetItemText(index, 1, row ? "20 MB" : "10 MB");
           // Row 1 gets 101, a value that differs from its index and from row 0's 100.
           d.mView.SetItemData(index, 100 + static_cast<DWORD_PTR>(row));
         }
       },
       [](HWND c) {
         char text[32] = "";
         LVITEM item{};
         item.iSubItem = 1;
         item.pszText = text;
         item.cchTextMax = sizeof text;
         // The row travels in wParam and the column in iSubItem; this asks for row 1, column 1.
         SendMessage(c, LVM_GETITEMTEXT, 1, reinterpret_cast<LPARAM>(&item));
         LVITEM select{};
         // The state mask names the one bit to change, and the state switches it on.
         select.state = select.stateMask = LVIS_SELECTED;
         SendMessage(c, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
         return std::string(text);
       },
       [](CExchangeDialog& d) {
         // Starting from -1 includes row 0 in the search for the first selected row.
         const int selected = d.mView.GetNextItem(-1, LVNI_SELECTED);
         return std::string(d.mView.GetItemText(selected, 0)) + " " +
                std::string(d.mView.GetItemText(selected, 1)) + " " +
                Number(static_cast<LRESULT>(d.mView.GetItemData(selected)));
       },
       "20 MB", "b.avi 20 MB 101"},
      {"slider", IDC_SLIDER,
       [](CExchangeDialog& d) {
         d.mSlider.SetRange(0, 100);
         d.mSlider.SetPos(40);
       },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, TBM_GETPOS, 0, 0));
         SendMessage(c, TBM_SETPOS, TRUE, 175);  // past the end: clamped
         return before;
       },
       [](CExchangeDialog& d) {
         int low = 0, high = 0;
         d.mSlider.GetRange(low, high);
         return Number(d.mSlider.GetPos()) + " in " + Number(low) + "-" + Number(high);
       },
       "40", "100 in 0-100"},
      {"progress bar", IDC_PROGRESS,
       [](CExchangeDialog& d) {
         d.mProgress.SetRange32(0, 200);
         d.mProgress.SetPos(50);
       },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, PBM_GETPOS, 0, 0));
         // Moves the bar relative to its position: 50 + 25 = 75, inside the range set above.
         SendMessage(c, PBM_DELTAPOS, 25, 0);
         return before;
       },
       [](CExchangeDialog& d) {
         int low = 0, high = 0;
         d.mProgress.GetRange(low, high);
         return Number(d.mProgress.GetPos()) + " in " + Number(low) + "-" + Number(high);
       },
       "50", "75 in 0-200"},
      {"tab control", IDC_TABS,
       [](CExchangeDialog& d) {
         d.mTabs.InsertItem(0, "Video");
         d.mTabs.InsertItem(1, "Audio");
         d.mTabs.SetCurSel(0);
       },
       [](HWND c) {
         const std::string before = Number(SendMessage(c, TCM_GETCURSEL, 0, 0));
         SendMessage(c, TCM_SETCURSEL, 1, 0);
         return before;
       },
       [](CExchangeDialog& d) {
         char text[32] = "";
         TCITEM item{};
         item.mask = TCIF_TEXT;
         item.pszText = text;
         item.cchTextMax = sizeof text;
         // The control copies the tab's label into `text`, because the mask asks for the text and
         // pszText gives it the room.
         d.mTabs.GetItem(d.mTabs.GetCurSel(), &item);
         return std::string(text) + " of " + Number(d.mTabs.GetItemCount());
       },
       "0", "Audio of 2"},
      {"rich edit", IDC_RICH,
       [](CExchangeDialog& d) {
         d.mRich.SetWindowText("plain bold");
         // Characters 6 up to 10 are the word "bold"; the format set below applies to that
         // selection alone.
         d.mRich.SetSel(6, 10);
         CHARFORMAT format{};
         format.dwMask = CFM_BOLD;
         format.dwEffects = CFE_BOLD;
         d.mRich.SetSelectionCharFormat(format);
       },
       [](HWND c) {
         CHARFORMAT format{};
         // A raw message needs the structure's size filled in by its sender.
         format.cbSize = sizeof format;
         SendMessage(c, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
         // The range -1, -1 drops the selection and puts the caret at the end, so the replacement
         // appends " text".
         CHARRANGE end{-1, -1};
         SendMessage(c, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
         SendMessage(c, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" text"));
         return std::string((format.dwEffects & CFE_BOLD) ? "bold" : "not bold");
       },
       [](CExchangeDialog& d) {
         // Selects "plain", which was never made bold. The result therefore ends in " plain",
         // although the word after it is bold.
         d.mRich.SetSel(0, 5);
         CHARFORMAT format{};
         d.mRich.GetSelectionCharFormat(format);
         return std::string(d.mRich.GetTextRange(0, -1)) + ((format.dwEffects & CFE_BOLD) ? " bold" : " plain");
       },
       "bold", "plain bold text plain"},
      {"IP address", IDC_ADDRESS, [](CExchangeDialog& d) { d.mAddress.SetAddress(192, 168, 1, 20); },
       [](HWND c) {
         DWORD address = 0;
         SendMessage(c, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
         SendMessage(c, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(10, 0, 0, 7)));
         // The comparison gives 1 when the packed value matches byte for byte, so the expected
         // text is just "1".
         return Number(address == MAKEIPADDRESS(192, 168, 1, 20));
       },
       [](CExchangeDialog& d) {
         BYTE a = 0, b = 0, c = 0, e = 0;
         // The return value is the number of fields that are filled in, here all four.
         const int fields = d.mAddress.GetAddress(a, b, c, e);
         return Number(a) + "." + Number(b) + "." + Number(c) + "." + Number(e) + " " + Number(fields);
       },
       "1", "10.0.0.7 4"},
  };
  return cases;
}

class DialogExchangeTest : public ::testing::TestWithParam<SExchangeCase> {};

// Copies the case into a dialog that closes itself with Enter, then compares both directions.
// DoModal blocks until then, so `seen` and `readBack` are complete when they are checked.
TEST_P(DialogExchangeTest, ProgramAndUserValuesRoundTripThroughTheBoundWrapper) {
  const SExchangeCase& exchange = GetParam();
  CExchangeDialog dialog(VK_RETURN);
  dialog.fill = exchange.fill;
  dialog.userChange = exchange.userChange;
  dialog.read = exchange.read;
  dialog.controlId = exchange.id;

  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.okRan);
  EXPECT_EQ(dialog.seen, exchange.expectedSeen);
  EXPECT_EQ(dialog.readBack, exchange.expectedRead);
  // The dialog and its controls are gone; the wrappers were let go with them.
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog.mEdit.GetSafeHwnd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryControlKind, DialogExchangeTest, ::testing::ValuesIn(ExchangeCases()),
                         [](const auto& info) {
                           std::string name;
                           // GoogleTest does not accept spaces in a test name, so "check box"
                           // becomes "checkbox".
                           for (const char* c = info.param.kind; *c; ++c)
                             if (*c != ' ') name += *c;
                           return name;
                         });

// Values exchanged by DDX_Text and DDX_Check: in before the dialog shows, back on OK.
class CValueDialog : public CDialog {
 public:
  CValueDialog() : CDialog(IDD_EXCHANGE) {}
  // Starting values that differ from what the user leaves behind, so a missing copy in either
  // direction shows.
  CString text = "typed";
  int check = 1;
  bool exchangeMissing = false;
  std::string seen;

 protected:
  void DoDataExchange(CDataExchange* exchange) override {
    // The same call serves both directions: the exchange object decides whether the control or the
    // variable is written.
    DDX_Text(exchange, IDC_EDIT, text);
    DDX_Check(exchange, IDC_CHECK, check);
    if (exchangeMissing) DDX_Text(exchange, IDC_MISSING, text);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Taken after the base call has copied the values into the controls and before they are
    // changed below.
    seen = Text(::GetDlgItem(m_hWnd, IDC_EDIT)) + " " +
           Number(::SendDlgItemMessage(m_hWnd, IDC_CHECK, BM_GETCHECK, 0, 0));
    ::SetDlgItemText(m_hWnd, IDC_EDIT, "changed");
    ::SendDlgItemMessage(m_hWnd, IDC_CHECK, BM_CLICK, 0, 0);
    // Posted and not sent, so the key waits in the queue until this method has returned and the
    // modal loop runs.
    PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    return TRUE;
  }
};

TEST(DialogTest, TextsAndChecksAreExchangedWithTheirValues) {
  CValueDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.seen, "typed 1");
  EXPECT_EQ(std::string(dialog.text), "changed");
  // The box started checked from the variable's 1, and one click cleared it.
  EXPECT_EQ(dialog.check, 0);

  CValueDialog missing;
  missing.exchangeMissing = true;
  EXPECT_EQ(missing.DoModal(), -1) << "a value without its control fails the exchange";
}

// `read` is set but runs only from OnOK, so readBack stays empty when Esc ends the dialog.
TEST(DialogTest, EscapeCancelsWithoutReadingTheControlsBack) {
  CExchangeDialog dialog(VK_ESCAPE);
  dialog.fill = [](CExchangeDialog& d) { d.mEdit.SetWindowText("typed"); };
  dialog.read = [](CExchangeDialog& d) {
    CString text;
    d.mEdit.GetWindowText(text);
    return std::string(text);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.okRan);
  EXPECT_EQ(dialog.readBack, "");
}

TEST(DialogTest, ADialogRunsAgainAfterItEnded) {
  CExchangeDialog dialog(VK_RETURN);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Cleared so that the check below speaks for the second run. That run binds the same wrappers to
  // new windows, which needs the first run to have released them.
  dialog.okRan = false;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.okRan);
}

TEST(DialogTest, AControlThatCannotBeBoundEndsTheDialogBeforeTheUserSeesIt) {
  CExchangeDialog dialog(VK_RETURN);
  dialog.bindMissing = true;
  // The failed binding ends the dialog during its initialisation, and -1 sets this apart from both
  // IDOK and IDCANCEL.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.okRan);
}

TEST(DialogTest, AMissingTemplateFailsBothWays) {
  // No template is registered as 7199, so neither the modal nor the modeless way gets a window.
  CDialog modal(7199);
  EXPECT_EQ(modal.DoModal(), -1);
  CDialog modeless;
  EXPECT_FALSE(modeless.Create(7199));
  EXPECT_EQ(modeless.GetSafeHwnd(), nullptr);
}

class CHostFrame : public CFrameWnd {
 public:
  void PostNcDestroy() override {}  // the test owns it
};

TEST(DialogTest, AModelessDialogWithoutParentIsOwnedByTheMainWindow) {
  CWinThread thread;
  CHostFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, "Main"));
  // Create below is given no parent, so the thread's main window is what the dialog can take as
  // its owner.
  thread.m_pMainWnd = &frame;

  CExchangeDialog dialog(VK_RETURN);
  // No message loop runs in this test to deliver the posted Enter, which is why OK is sent as a
  // command further down.
  ASSERT_TRUE(dialog.Create(IDD_EXCHANGE));
  // For a popup window, GetParent answers the owner.
  EXPECT_EQ(::GetParent(dialog.GetSafeHwnd()), frame.GetSafeHwnd());
  // A modeless dialog binds its wrappers too, before Create returns.
  EXPECT_EQ(dialog.mCheck.GetSafeHwnd(), ::GetDlgItem(dialog.GetSafeHwnd(), IDC_CHECK));
  // OK on a modeless dialog hides it; the window stays for its owner to destroy.
  dialog.SendMessage(WM_COMMAND, IDOK);
  EXPECT_TRUE(dialog.okRan);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.DestroyWindow());
  // Cleared before the frame goes, so the thread is not left pointing at a destroyed window.
  thread.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

// A panel: a child dialog made modeless and moved into a host afterwards.
TEST(DialogTest, AChildPanelIsReparentedIntoItsHost) {
  CHostFrame host;
  ASSERT_TRUE(host.Create(nullptr, "Host"));
  CDialog panel;
  ASSERT_TRUE(panel.Create(IDD_PANEL, &host));
  EXPECT_EQ(panel.GetParent(), &host);
  CEdit edit;
  // Binds by id without any data exchange; from here on the edit's handle leads to `edit`.
  EXPECT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &panel));
  EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(panel.GetSafeHwnd(), IDC_EDIT)), &edit);
  // Destroying the host destroys the panel and the edit inside it, and each wrapper must drop its
  // handle on the way.
  host.DestroyWindow();
  EXPECT_EQ(panel.GetSafeHwnd(), nullptr);
  EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
}

TEST(CWndTest, TemporaryObjectsStandForUnboundWindowsUntilIdle) {
  HWND window = CreateWindowEx(0, WC_STATIC, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  CWnd* temporary = CWnd::FromHandle(window);
  ASSERT_NE(temporary, nullptr);
  // A second lookup finds the same temporary object instead of making another.
  EXPECT_EQ(CWnd::FromHandle(window), temporary);
  // The permanent map lists only windows bound to a wrapper, and this one was created directly.
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  CString text;
  temporary->GetWindowText(text);
  EXPECT_EQ(text, "plain");
  // `temporary` dangles after this call and is not used again.
  CWnd::DeleteTempMap();
  // The temporary object went; the window it stood for stays.
  EXPECT_TRUE(IsWindow(window));
  CStatic bound;
  EXPECT_TRUE(bound.SubclassWindow(window));
  EXPECT_EQ(CWnd::FromHandle(window), &bound);
  CStatic second;
  // A window has at most one permanent wrapper, so a second binding is refused while `bound` holds
  // it.
  EXPECT_FALSE(second.SubclassWindow(window));
  // Unsubclassing hands the handle back with the window alive, so the test destroys the window
  // itself below.
  EXPECT_EQ(bound.UnsubclassWindow(), window);
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  DestroyWindow(window);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

}  // namespace
