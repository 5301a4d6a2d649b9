/*
 * Builds a toolbar of two plain buttons, a separator and a group of two check buttons, then tests
 * it by message and by mouse. Messages address buttons by command id or by index, and mouse input
 * by position in the bar. The states set by the table of messages stay in force for the clicks
 * after it, which reach the parent as commands only from enabled buttons.
 */
#include "ControlFixture.h"

namespace {

using ToolBarTest = ControlTest;

constexpr int kAdd = 32771, kRemove = 32772, kClear = 32773, kPreview = 32774;

TEST_F(ToolBarTest, ButtonsKeepTheirStatesLayOutAndClickThroughToTheParent) {
  HWND bar = Make(TOOLBARCLASSNAME, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, "", 0xE800, 10, 10);
  HBITMAP strip = CreateBitmap(5 * 16, 15, 1, 24, nullptr);
  // With a null instance, the second field is a bitmap handle instead of a resource id. The strip
  // holds five 16 by 15 images side by side, and the result 0 is the index of the first one added.
  TBADDBITMAP bitmap{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 5, reinterpret_cast<LPARAM>(&bitmap)), 0);
  DeleteObject(strip);
  // Each entry starts with its image index and command id. The separator also bounds the check
  // group, so only Clear and Preview release each other.
  const TBBUTTON buttons[] = {
      {0, kAdd, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
      {1, kRemove, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
      {2, kClear, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
      {3, kPreview, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
  };
  EXPECT_TRUE(SendMessage(bar, TB_ADDBUTTONS, 5, reinterpret_cast<LPARAM>(buttons)));
  SendMessage(bar, TB_AUTOSIZE, 0, 0);
  RECT rect;
  GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.right - rect.left, 400) << "as wide as its parent";
  EXPECT_EQ(rect.bottom - rect.top, 28);
  RECT clear;
  SendMessage(bar, TB_GETRECT, kClear, reinterpret_cast<LPARAM>(&clear));
  // Two buttons of 24 and a separator of 8 come first, so Clear starts at 56. Below, x = 5 hits
  // Add, 30 hits Remove and 50 the separator.
  EXPECT_EQ(clear.left, 24 + 24 + 8);

  // The rows run in order and leave Remove disabled and Preview checked; the clicks below need
  // both.
  Run(bar, {
               {"count", TB_BUTTONCOUNT, 0, LPARAM{0}, 5, {}},
               {"index of a command", TB_COMMANDTOINDEX, kClear, LPARAM{0}, 3, {}},
               {"disable Remove", TB_ENABLEBUTTON, kRemove, LPARAM{FALSE}, TRUE, {}},
               {"disabled", TB_ISBUTTONENABLED, kRemove, LPARAM{0}, FALSE, {}},
               {"unknown command", TB_ISBUTTONENABLED, 1, LPARAM{0}, -1, {}},
               {"check Clear", TB_CHECKBUTTON, kClear, LPARAM{TRUE}, TRUE, {}},
               {"checking Preview releases Clear", TB_CHECKBUTTON, kPreview, LPARAM{TRUE}, TRUE, {}},
               {"Clear released", TB_ISBUTTONCHECKED, kClear, LPARAM{0}, FALSE, {}},
           });
  const auto clickAt = [&](int x) {
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
    return Take();
  };
  EXPECT_EQ(clickAt(5), std::vector<SNotice>{Command(kAdd, BN_CLICKED)});
  EXPECT_TRUE(clickAt(30).empty()) << "a disabled button";
  EXPECT_TRUE(clickAt(50).empty()) << "a separator";
  EXPECT_EQ(clickAt(clear.left + 2), std::vector<SNotice>{Command(kClear, BN_CLICKED)});
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, kClear, 0), TRUE);
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, kPreview, 0), FALSE);
  // Remove becomes the hot item, index 1, although it is disabled.
  SendMessage(bar, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 1);
  // The last button ends at 56 + 24 + 24 = 104, so x = 390 is on the bar but on no button.
  POINT nowhere{390, 10};
  EXPECT_LT(SendMessage(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&nowhere)), 0);
}

}  // namespace
