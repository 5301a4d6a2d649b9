#include "ControlFixture.h"

namespace {

using ComboBoxTest = ControlTest;

TEST_F(ComboBoxTest, DropDownListsKeepSortedItemsDataAndTheSelection) {
  HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, "", 11117, 120, 110);
  const SNotice selChange = Command(11117, CBN_SELCHANGE);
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
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 28);
  EXPECT_STREQ(text, "AVI - Audio Video Interleave");
  RECT rect;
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
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  SendMessage(combo, WM_CHAR, '2', 1);
  SendMessage(combo, WM_CHAR, '4', 1);
  EXPECT_EQ(TextOf(combo), "24");
  EXPECT_EQ(Take(), (std::vector<SNotice>{Command(11113, CBN_EDITUPDATE), Command(11113, CBN_EDITCHANGE),
                                          Command(11113, CBN_EDITUPDATE), Command(11113, CBN_EDITCHANGE)}));
  EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELRESULT(2, 2));
  SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);  // the field passes list keys on
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(TextOf(combo), "25");
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit) << "the focus goes to the field";
  SetFocus(nullptr);
  const auto focusNotices = Take();
  EXPECT_NE(std::find(focusNotices.begin(), focusNotices.end(), Command(11113, CBN_SETFOCUS)), focusNotices.end());
  EXPECT_NE(std::find(focusNotices.begin(), focusNotices.end(), Command(11113, CBN_KILLFOCUS)), focusNotices.end());
}

TEST_F(ComboBoxTest, OwnerDrawnListsAreMeasuredDrawnAndSortedByTheParent) {
  std::vector<UINT> measured;
  answers[WM_MEASUREITEM] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measured.push_back(measure->itemID);
    measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 18 : 16;
    return TRUE;
  };
  answers[WM_COMPAREITEM] = [](WPARAM, LPARAM lParam) -> LRESULT {
    const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
    return compare->itemData1 < compare->itemData2 ? -1 : compare->itemData1 > compare->itemData2;
  };
  std::vector<std::pair<UINT, ULONG_PTR>> drawn;
  answers[WM_DRAWITEM] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(draw->itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
    drawn.emplace_back(draw->itemID, draw->itemData);
    return TRUE;
  };
  HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, "", 10067, 118, 110);
  EXPECT_EQ(measured, (std::vector<UINT>{static_cast<UINT>(-1), 0}));
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 16);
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

}  // namespace
