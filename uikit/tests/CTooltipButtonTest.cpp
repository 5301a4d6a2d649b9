// A button's own tooltip: made on first use, one tool over the client area, tips up to 400
// pixels wide.
#include <gtest/gtest.h>

#include "ControlHost.h"
#include "uikit/CTooltipButton.h"
#include "uikit/CTooltipWindow.h"

namespace {

TEST(TooltipButton, TheTipIsOneToolOverTheButtonMadeOnFirstUse) {
  uitest::CHost host;
  ASSERT_TRUE(host.Create());
  CTooltipButton button;
  ASSERT_TRUE(button.Create("Add", WS_VISIBLE, {10, 10, 90, 34}, &host, 800));
  button.SetTooltipText(nullptr);
  // Neither a null text nor switching the tip on may make the window; the first real text does.
  button.ActivateTooltip(true);
  EXPECT_EQ(button.GetToolTip().GetSafeHwnd(), nullptr) << "nothing before a text";

  button.SetTooltipText("Add new video file for conversion");
  CToolTipCtrl& tip = button.GetToolTip();
  ASSERT_NE(tip.GetSafeHwnd(), nullptr);
  EXPECT_EQ(tip.GetToolCount(), 1);
  EXPECT_EQ(tip.SendMessage(TTM_GETMAXTIPWIDTH), 400);
  CString text;
  tip.GetText(text, &button, 1);
  EXPECT_STREQ(text, "Add new video file for conversion");
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = button.GetSafeHwnd();
  // hwnd and uId together name the tool: the button's window and id 1, the same pair GetText uses
  // above.
  tool.uId = 1;
  ASSERT_TRUE(tip.SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&tool)));
  // The button spans 10 to 90 and 10 to 34, so its client area is 80 x 24.
  EXPECT_EQ(tool.rect.right, 80);
  EXPECT_EQ(tool.rect.bottom, 24) << "the client area as it was";

  button.MakeTooltip("Another text");
  EXPECT_EQ(tip.GetToolCount(), 1) << "the tool is made once";
  // The reference taken before still serves: the new text replaces the old one in tool 1.
  tip.GetText(text, &button, 1);
  EXPECT_STREQ(text, "Another text");
}

TEST(TooltipButton, MessagesThroughTheWindowMakeItsTooltipAndReachIt) {
  uitest::CHost host;
  ASSERT_TRUE(host.Create());
  CTooltipWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, host, nullptr));
  MSG move{window.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {5, 5}};
  // FALSE lets the mouse move go on to the window. The tooltip window is made on the way, but it
  // holds no tool.
  EXPECT_FALSE(window.PreTranslateMessage(&move));
  EXPECT_NE(window.GetToolTip().GetSafeHwnd(), nullptr);
  EXPECT_EQ(window.GetToolTip().GetToolCount(), 0);
}

}  // namespace
