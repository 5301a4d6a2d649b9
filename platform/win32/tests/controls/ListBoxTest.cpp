/*
 * Checks list boxes in single and multiple selection mode by sending them messages and comparing
 * results, selection and notices. Run works through a table in which each row starts from the
 * state the previous one left, so rows can't be moved freely. Mouse positions assume rows 15
 * pixels high.
 */
#include "ControlFixture.h"

namespace {

using ListBoxTest = ControlTest;

TEST_F(ListBoxTest, SingleSelectionListsSelectSearchAndNotify) {
  HWND list = Make(WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, "", 10038, 231, 86);
  const SNotice selChange = Command(10038, LBN_SELCHANGE);
  // The items end up as "Left", "Right", "Both", so the prefix "bo" finds index 2 whatever its
  // case, and Up moves to 1. The click at y = 33 falls in row 2 (33 / 15). Selecting by message
  // sends no notice, while a key or a click that changes the selection does. At y = 80 there is no
  // item and nothing happens.
  Run(list, {
                {"add", LB_ADDSTRING, 0, "Left", 0, {}},
                {"unsorted: at the end", LB_ADDSTRING, 0, "Both", 1, {}},
                {"insert", LB_INSERTSTRING, 1, "Right", 1, {}},
                {"insert past the end", LB_INSERTSTRING, 9, "x", LB_ERR, {}},
                {"count", LB_GETCOUNT, 0, LPARAM{0}, 3, {}},
                {"select a string", LB_SELECTSTRING, static_cast<WPARAM>(-1), "bo", 2, {}},
                {"selected", LB_GETCURSEL, 0, LPARAM{0}, 2, {}},
                {"its mark", LB_GETSEL, 2, LPARAM{0}, 1, {}},
                {"not multiple", LB_GETSELCOUNT, 0, LPARAM{0}, LB_ERR, {}},
                {"text length", LB_GETTEXTLEN, 1, LPARAM{0}, 5, {}},
                {"missing text", LB_GETTEXTLEN, 5, LPARAM{0}, LB_ERR, {}},
                {"up", WM_KEYDOWN, VK_UP, LPARAM{0}, 0, {selChange}},
                {"a click on the third row takes the focus", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{MAKELPARAM(5, 2 * 15 + 3)}, 0,
                 {Command(10038, LBN_SETFOCUS), selChange}},
                {"the same row again", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{MAKELPARAM(5, 2 * 15 + 3)}, 0, {}},
                {"a double click", WM_LBUTTONDBLCLK, MK_LBUTTON, LPARAM{MAKELPARAM(5, 3)}, 0, {Command(10038, LBN_DBLCLK)}},
                {"below the items", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{MAKELPARAM(5, 80)}, 0, {}},
                {"delete", LB_DELETESTRING, 0, LPARAM{0}, 2, {}},
                {"reset", LB_RESETCONTENT, 0, LPARAM{0}, 0, {}},
                {"empty", LB_GETCURSEL, 0, LPARAM{0}, LB_ERR, {}},
            });
}

TEST_F(ListBoxTest, MultipleSelectionListsToggleAndListTheirSelection) {
  HWND list = Make(WC_LISTBOX, LBS_MULTIPLESEL | LBS_SORT, "", 3, 100, 90);
  for (const char* text : {"c.avi", "a.avi", "b.mpg"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  char text[16];
  SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "a.avi");
  // Sorted, the items are a.avi, b.mpg, c.avi. All are selected, index 1 is switched off by
  // message and index 0 by the click, which leaves index 2.
  Run(list, {
                {"select all", LB_SETSEL, TRUE, LPARAM{-1}, 0, {}},
                {"three", LB_GETSELCOUNT, 0, LPARAM{0}, 3, {}},
                {"one off", LB_SETSEL, FALSE, LPARAM{1}, 0, {}},
                {"a click toggles", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{MAKELPARAM(2, 2)}, 0, {}},
                {"one left", LB_GETSELCOUNT, 0, LPARAM{0}, 1, {}},
                {"no single selection here", LB_SETCURSEL, 0, LPARAM{0}, LB_ERR, {}},
            });
  // The -1 entries can't be mistaken for an index the list wrote.
  int selected[4] = {-1, -1, -1, -1};
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 1);
  EXPECT_EQ(selected[0], 2);
}

}  // namespace
