/*
 * Fills a tab control and follows its selection through clicks, keys and messages. User input asks
 * the parent first with TCN_SELCHANGING and reports TCN_SELCHANGE once the selection has moved,
 * while TCM_SETCURSEL moves it silently. Each Take returns the notices since the one before, so
 * the order of calls matters.
 */
#include "ControlFixture.h"

namespace {

using TabControlTest = ControlTest;

LRESULT AddTab(HWND tabs, int index, const char* text) {
  // The mask names the text alone, so the image index of -1 and the zero lParam are not read.
  TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(text), 0, -1, 0};
  return SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

TEST_F(TabControlTest, ClicksSelectWithNotificationsAndTheParentCanRefuse) {
  HWND tabs = Make(WC_TABCONTROL, 0, "", 1200, 300, 200);
  EXPECT_EQ(AddTab(tabs, 0, "Video"), 0);
  EXPECT_EQ(AddTab(tabs, 1, "Audio"), 1);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0) << "the first tab is selected";
  RECT second;
  SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // The sum is 44, so the hit test and the click at x = 45 land just inside Audio.
  EXPECT_EQ(second.left, 2 + 5 * 6 + 12);
  TCHITTESTINFO hit{{second.left + 1, 5}, 0};
  EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  Take();
  SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 1, 5));
  EXPECT_EQ(Take(), (std::vector<SNotice>{Notify(1200, TCN_SELCHANGING), Notify(1200, TCN_SELCHANGE)}));
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);

  // A nonzero answer to TCN_SELCHANGING keeps the old tab; other notifications get 0. The left
  // arrow therefore leaves tab 1 selected, and no TCN_SELCHANGE follows.
  answers[WM_NOTIFY] = [](WPARAM, LPARAM lParam) -> LRESULT {
    return reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING;  // refuse
  };
  SendMessage(tabs, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Take(), std::vector<SNotice>{Notify(1200, TCN_SELCHANGING)});
  answers.clear();
  // The result is the tab selected before. The failing call with index 5 leaves tab 0 selected,
  // which the deletion at the end relies on.
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Take().empty()) << "selecting by message does not notify";
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 5, 0), -1);

  char text[16];
  TCITEM read{TCIF_TEXT, 0, 0, text, sizeof text, 0, 0};
  ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&read)));
  EXPECT_STREQ(text, "Audio");
  RECT area{0, 0, 300, 200};
  SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.top, 22);
  EXPECT_EQ(area.left, 2);
  // TRUE turns a display area back into the window rectangle around it, undoing the FALSE call:
  // top goes 0, 22, 0.
  SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 300);
  SendMessage(tabs, TCM_DELETEITEM, 0, 0);
  EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), -1) << "the selected tab went";
}

}  // namespace
