/*
 * Exercises combo boxes from two sides: messages sent to the control, and the questions an
 * owner-drawn one asks its parent about measuring, comparing, drawing and deleting items. The
 * parent's answers have to be in place before the control is made or filled, since measuring
 * starts at creation and sorting at the first item added. Tests of the dropped list find its
 * separate window by class, send it mouse input directly and then read the choice back from the
 * combo box. Notices are compared in order, so calls to Take mark where each observed stretch
 * begins.
 */
#include <algorithm>

#include "ControlFixture.h"
#include "../../src/controls/ComboBoxState.h"

namespace {

using ComboBoxTest = ControlTest;

TEST_F(ComboBoxTest, DropDownListsKeepSortedItemsDataAndTheSelection) {
  HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, "", 11117, 120, 110);
  const SNotice selChange = Command(11117, CBN_SELCHANGE);
  // The sort ignores case: "mpeg" goes in at 1, between AVI at 0 and WMV at 2, where a plain byte
  // comparison would put it last. The later indexes rest on that order. A selection made by
  // CB_SETCURSEL or CB_SELECTSTRING is silent, while one made by key or typing sends
  // CBN_SELCHANGE.
  Run(combo, {
                 {"add", CB_ADDSTRING, 0, "WMV - Windows Media Video", 0, {}},
                 {"sorted before", CB_ADDSTRING, 0, "AVI - Audio Video Interleave", 0, {}},
                 {"sorted between", CB_ADDSTRING, 0, "mpeg", 1, {}},
                 {"count", CB_GETCOUNT, 0, LPARAM{0}, 3, {}},
                 {"no selection", CB_GETCURSEL, 0, LPARAM{0}, CB_ERR, {}},
                 {"data", CB_SETITEMDATA, 2, LPARAM{42}, TRUE, {}},
                 {"reads back", CB_GETITEMDATA, 2, LPARAM{0}, 42, {}},
                 {"data of nothing", CB_GETITEMDATA, 7, LPARAM{0}, CB_ERR, {}},
                 {"select quietly", CB_SETCURSEL, 1, LPARAM{0}, 1, {}},
                 {"selected", CB_GETCURSEL, 0, LPARAM{0}, 1, {}},
                 {"prefix search, any case", CB_FINDSTRING, static_cast<WPARAM>(-1), "wmv", 2, {}},
                 {"exact search", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "MPEG", 1, {}},
                 {"exact misses prefixes", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "mp", CB_ERR, {}},
                 {"search wraps after start", CB_FINDSTRING, 2, "a", 0, {}},
                 {"select by prefix", CB_SELECTSTRING, static_cast<WPARAM>(-1), "AVI", 0, {}},
                 {"key down picks the next", WM_KEYDOWN, VK_DOWN, LPARAM{0}, 0, {selChange}},
                 {"typing picks by letter", WM_CHAR, 'w', LPARAM{1}, 0, {selChange}},
                 {"after it", CB_GETCURSEL, 0, LPARAM{0}, 2, {}},
                 {"the field has no edit", CB_GETEDITSEL, 0, LPARAM{0}, CB_ERR, {}},
                 {"delete", CB_DELETESTRING, 2, LPARAM{0}, 2, {}},
                 {"the selection went with it", CB_GETCURSEL, 0, LPARAM{0}, CB_ERR, {}},
                 {"clear the selection", CB_SETCURSEL, static_cast<WPARAM>(-1), LPARAM{0}, CB_ERR, {}},
                 {"drop", CB_SHOWDROPDOWN, TRUE, LPARAM{0}, TRUE, {Command(11117, CBN_DROPDOWN)}},
                 {"dropped", CB_GETDROPPEDSTATE, 0, LPARAM{0}, TRUE, {}},
                 {"close", CB_SHOWDROPDOWN, FALSE, LPARAM{0}, TRUE, {Command(11117, CBN_CLOSEUP)}},
             });
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(TextOf(combo), "mpeg") << "the field shows the selection";
  char text[64];
  // The result is the text length without the terminating zero, which the buffer needs room for as
  // well: 28 characters take 29 bytes.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 28);
  EXPECT_STREQ(text, "AVI - Audio Video Interleave");
  RECT rect;
  // Make asked for a height of 110, which a combo box counts as including the room for its dropped
  // list.
  GetWindowRect(combo, &rect);
  EXPECT_EQ(rect.bottom - rect.top, 21) << "the window is as high as its field, not its list";
}

TEST_F(ComboBoxTest, DropDownsEditTheirFieldThroughAChildEdit) {
  HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWN, "29.97", 11113, 80, 100);
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_TRUE(edit);
  char className[16];
  GetClassName(edit, className, sizeof className);
  EXPECT_STREQ(className, "Edit");
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("25"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("30"));
  Take();
  // From 0 to -1 selects the whole text, so the first character typed replaces "29.97" instead of
  // adding to it.
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  SendMessage(combo, WM_CHAR, '2', 1);
  SendMessage(combo, WM_CHAR, '4', 1);
  EXPECT_EQ(TextOf(combo), "24");
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(11113, CBN_EDITUPDATE), Command(11113, CBN_EDITCHANGE),
                                          Command(11113, CBN_EDITUPDATE), Command(11113, CBN_EDITCHANGE)}));
  EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELRESULT(2, 2));
  // The list is unsorted and nothing is selected yet, so Down picks index 0, the "25" added first,
  // and copies it over the typed "24".
  SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);  // the field passes list keys on
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(TextOf(combo), "25");
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit) << "the focus goes to the field";
  SetFocus(nullptr);
  // Whatever the Down key caused is still in this list, as nothing has taken it since the typing.
  // The two focus notices are therefore searched for instead of comparing the whole list.
  const auto focusNotices = Take();
  EXPECT_NE(std::find(focusNotices.begin(), focusNotices.end(), Command(11113, CBN_SETFOCUS)), focusNotices.end());
  EXPECT_NE(std::find(focusNotices.begin(), focusNotices.end(), Command(11113, CBN_KILLFOCUS)), focusNotices.end());
}

TEST_F(ComboBoxTest, OwnerDrawnListsAreMeasuredDrawnAndSortedByTheParent) {
  std::vector<UINT> measured;
  answers[WM_MEASUREITEM] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measured.push_back(measure->itemID);
    // Item -1 stands for the field and gets 18; the rows get 16. With fixed heights the rows are
    // asked about once, as item 0, so two questions are expected however many items follow.
    measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 18 : 16;
    return TRUE;
  };
  answers[WM_COMPAREITEM] = [](WPARAM, LPARAM lParam) -> LRESULT {
    const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
    // Gives -1, 0 or 1: the second comparison is a bool that turns into 0 for equal data and 1 for
    // greater.
    return compare->itemData1 < compare->itemData2 ? -1 : compare->itemData1 > compare->itemData2;
  };
  std::vector<std::pair<UINT, ULONG_PTR>> drawn;
  answers[WM_DRAWITEM] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The list is never dropped in this test, so each drawing request must be for the field.
    EXPECT_EQ(draw->itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
    drawn.emplace_back(draw->itemID, draw->itemData);
    return TRUE;
  };
  HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, "", 10067, 118, 110);
  EXPECT_EQ(measured, (std::vector<UINT>{static_cast<UINT>(-1), 0}));
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 16);
  // An owner-drawn combo box without CBS_HASSTRINGS takes lParam as the item's data, not as a
  // pointer to text.
  for (LPARAM value : {30, 10, 20}) SendMessage(combo, CB_ADDSTRING, 0, value);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 20), 1) << "found by its data";
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  DispatchPendingMessages();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), (std::pair<UINT, ULONG_PTR>{1, 20}));
  std::vector<ULONG_PTR> deleted;
  answers[WM_DELETEITEM] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    deleted.push_back(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData);
    return TRUE;
  };
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{10, 20, 30}));
}

// An owner-drawn, sorted list of item data, measured and drawn by the parent; what was drawn is
// kept as (item, state, window drawn into).
class OwnerDrawnComboTest : public ComboBoxTest {
 protected:
  // Both the field and the dropped list are drawn through the same parent message; the window
  // behind the DC tells them apart.
  struct SDrawn {
    UINT item;
    UINT state;
    HWND into;
  };
  // Installs the answers first, then makes the combo box and fills it. Sorting leaves the data as
  // 5, 10, 20, 30, 41, so selecting index 1 selects 10. The answers write to members, not locals,
  // because they go on being called after this method returns. The height covers the field and the
  // room for the list.
  HWND MakeCombo(DWORD kind, int height = 110) {
    answers[WM_MEASUREITEM] = [this](WPARAM, LPARAM lParam) -> LRESULT {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back(measure->itemID);
      // Varies the row height with the data: 10 % 4 is 2, which gives 18, and 20 % 4 is 0, which
      // gives 16.
      measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 18 : 16 + static_cast<UINT>(measure->itemData % 4);
      return TRUE;
    };
    answers[WM_COMPAREITEM] = [this](WPARAM, LPARAM lParam) -> LRESULT {
      const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
      comparedNew.push_back(compare->itemID1);
      return compare->itemData1 < compare->itemData2 ? -1 : compare->itemData1 > compare->itemData2;
    };
    answers[WM_DRAWITEM] = [this](WPARAM, LPARAM lParam) -> LRESULT {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(draw->CtlType, static_cast<UINT>(ODT_COMBOBOX));
      drawn.push_back({draw->itemID, draw->itemState, WindowFromDC(draw->hDC)});
      return TRUE;
    };
    HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | kind, "", 10067, 118, height);
    for (LPARAM value : {30, 10, 20, 41, 5}) SendMessage(combo, CB_ADDSTRING, 0, value);
    SendMessage(combo, CB_SETCURSEL, 1, 0);  // 10
    return combo;
  }
  // Gives null while no list window exists. It searches by class alone, so a closed list must be
  // gone before the next one is looked up.
  static HWND DroppedList() { return FindWindow(combo::kListClass, nullptr); }
  std::vector<UINT> measured;
  std::vector<UINT> comparedNew;
  std::vector<SDrawn> drawn;
};

TEST_F(OwnerDrawnComboTest, AClickDropsAListTheParentDrawsAndAClickInItChooses) {
  HWND combo = MakeCombo(CBS_OWNERDRAWFIXED);
  EXPECT_TRUE(std::all_of(comparedNew.begin(), comparedNew.end(), [](UINT id) { return id == static_cast<UINT>(-1); }))
      << "the item being added is item -1 to the parent";
  RECT field;
  GetWindowRect(combo, &field);
  EXPECT_EQ(field.bottom - field.top, 18 + 6) << "the parent's field height inside the frame";
  // Drops the notices from making and filling the combo box, so that the next comparison holds
  // those of the click alone.
  Take();
  SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  SendMessage(combo, WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(10067, CBN_SETFOCUS), Command(10067, CBN_DROPDOWN)}));
  HWND list = DroppedList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), list);
  RECT dropped;
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.top, field.bottom) << "below the field";
  EXPECT_EQ(dropped.left, field.left);
  EXPECT_EQ(dropped.right - dropped.left, 118);
  EXPECT_EQ(dropped.bottom - dropped.top, 5 * 16 + 2) << "as high as its five items and its frame";

  // Forgets earlier drawing, then lets the new list paint. The field may be painted in the same
  // dispatch, hence the filter on the window drawn into.
  drawn.clear();
  DispatchPendingMessages();
  std::vector<UINT> listed;
  for (const SDrawn& each : drawn)
    if (each.into == list) listed.push_back(each.item);
  EXPECT_EQ(listed, (std::vector<UINT>{0, 1, 2, 3, 4})) << "every row, drawn by the parent into the list";
  const auto highlighted = std::find_if(drawn.begin(), drawn.end(), [&](const SDrawn& d) { return d.into == list && (d.state & ODS_SELECTED); });
  ASSERT_NE(highlighted, drawn.end());
  EXPECT_EQ(highlighted->item, 1u) << "the selection is highlighted";

  // The pointer moves the highlight; releasing it on an item chooses that item.
  const int third = 1 + 2 * 16 + 8;
  // The point is 41 pixels down: 1 for the frame, 32 for two rows and 8 to reach the middle of the
  // next, which is index 2 with data 20.
  SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(40, third));
  EXPECT_EQ(combo::Highlighted(list), 2);
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, third));
  SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(40, third));
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(10067, CBN_SELENDOK), Command(10067, CBN_CLOSEUP),
                                          Command(10067, CBN_SELCHANGE)}));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), 20);
  EXPECT_FALSE(IsWindowVisible(list));
  // Closing only hides the list; the window is destroyed while messages are dispatched. Without
  // this, the DroppedList call below could still find the old one.
  DispatchPendingMessages();
  EXPECT_FALSE(IsWindow(list)) << "the closed list goes";
  EXPECT_EQ(GetCapture(), nullptr);

  // A press outside the list closes it without a choice.
  SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  Take();
  // The point is in the list's client coordinates, so negative values lie above and to the left of
  // it. The list holds the capture, which is how it hears of a press elsewhere.
  SendMessage(DroppedList(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -5));
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(10067, CBN_SELENDCANCEL), Command(10067, CBN_CLOSEUP)}));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(OwnerDrawnComboTest, TheKeysDropMoveChooseAndCancel) {
  HWND combo = MakeCombo(CBS_OWNERDRAWFIXED);
  SetFocus(combo);
  SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
  HWND list = DroppedList();
  ASSERT_TRUE(list);
  // The highlight starts on the selection, so two steps down take it from 1 to 3.
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(combo::Highlighted(list), 3);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "the highlight is no choice yet";
  // A dialog passes the message in question as lParam. The combo box claims the key while its list
  // is down; otherwise the dialog would use Enter for its default button.
  MSG enter{combo, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_EQ(SendMessage(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), DLGC_WANTALLKEYS)
      << "Enter is the list's, not the dialog's";
  SendMessage(combo, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));

  SendMessage(combo, WM_SYSKEYDOWN, VK_DOWN, 0);  // Alt+Down
  ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Moves the highlight away from the selection, so that Escape has a change to discard and the
  // index must still read 3.
  SendMessage(combo, WM_KEYDOWN, VK_HOME, 0);
  Take();
  SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(10067, CBN_SELENDCANCEL), Command(10067, CBN_CLOSEUP)}));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(OwnerDrawnComboTest, VariableItemsAreMeasuredOneByOneAndALongListScrolls) {
  // The field takes 24 (18 and the frame's 6), which leaves 40 for the list. The five rows need
  // 86, so they cannot all fit.
  HWND combo = MakeCombo(CBS_OWNERDRAWVARIABLE, 24 + 40);
  // Item data 5, 10, 20, 30, 41 measure 16 plus their data modulo 4.
  const std::vector<LRESULT> heights{17, 18, 16, 18, 17};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0), heights[static_cast<std::size_t>(i)]);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = DroppedList();
  ASSERT_TRUE(list);
  RECT dropped;
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.bottom - dropped.top, 40) << "no higher than the combo box was made";
  HWND bar = GetWindow(list, GW_CHILD);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(IsWindowVisible(bar)) << "the items that do not fit scroll";
  SendMessage(combo, WM_KEYDOWN, VK_END, 0);
  // The position counts items. Inside its frame the list has 38 pixels: the last two rows take 18
  // + 17 = 35, and a third would make 51, so row 3 comes first when row 4 is highlighted.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3) << "the highlight stays in sight";
  SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(OwnerDrawnComboTest, TheFieldHasAFrameAndAButtonWithAnArrow) {
  HWND combo = MakeCombo(CBS_OWNERDRAWFIXED);
  // The field has to be painted before its pixels can be read back.
  DispatchPendingMessages();
  HDC dc = GetDC(combo);
  RECT client;
  GetClientRect(combo, &client);
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_3DSHADOW)) << "a sunken edge";
  // With a client area 118 wide this gives 108, in a button that covers 100 to 115. Halfway down,
  // that column meets the arrow; at 5 it is still above it and shows the plain face.
  const int button = client.right - 2 - 8;  // the middle of the 16-pixel button inside the edge
  EXPECT_EQ(GetPixel(dc, button, client.bottom / 2), GetSysColor(COLOR_BTNTEXT)) << "the arrow";
  EXPECT_EQ(GetPixel(dc, button, 5), GetSysColor(COLOR_3DFACE));
  ReleaseDC(combo, dc);
}

}  // namespace
