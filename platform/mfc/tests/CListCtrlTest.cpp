/*
 * Drives a report-style list control under a popup parent through its wrapper, checking that check
 * boxes, cell geometry, hit tests and label editing agree with each other.
 */
#include <gtest/gtest.h>

#include "mfc/CListCtrl.h"

namespace {

TEST(CListCtrlTest, CheckBoxesLabelsAndRowsGoThroughTheControlsMessages) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, 1000));
  list.InsertColumn(0, "Track", LVCFMT_LEFT, 160);
  list.InsertColumn(1, "Duration", LVCFMT_LEFT, 80);
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "Track");
  EXPECT_FALSE(list.GetCheck(1));
  EXPECT_TRUE(list.SetCheck(1));
  EXPECT_TRUE(list.GetCheck(1));
  list.SetCheck(1, FALSE);
  EXPECT_FALSE(list.GetCheck(1));

  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.left, 160);
  // The first column is 160 wide, so the second starts at x = 160. A point 5 units inside that
  // cell, at x = 165, must lead back to row 2, sub-item 1.
  LVHITTESTINFO hit{{cell.left + 5, cell.top + 5}, 0, 0, 0};
  EXPECT_EQ(list.SubItemHitTest(&hit), 2);
  EXPECT_EQ(hit.iSubItem, 1);

  CWnd* edit = list.EditLabel(0);
  ASSERT_TRUE(edit);
  EXPECT_EQ(list.GetEditControl(), edit);
  list.CancelEditLabel();
  DispatchPendingMessages();
  EXPECT_FALSE(list.GetEditControl());
  parent.DestroyWindow();
}

}  // namespace
