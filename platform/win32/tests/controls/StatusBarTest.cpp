/*
 * Drives one status bar through window messages and checks that it docks along the bottom of its
 * parent, splits into parts and keeps text and drawing flags per part. The steps build on each
 * other, so a changed edge or text shows up in later checks. Part 0 shares its text with the
 * window itself.
 */
#include "ControlFixture.h"

namespace {

using StatusBarTest = ControlTest;

TEST_F(StatusBarTest, PartsKeepTheirTextsAndTheBarStaysAtTheBottom) {
  HWND bar = Make(STATUSCLASSNAME, SBARS_SIZEGRIP, "Ready", 0xE801, 10, 10);
  RECT rect;
  GetWindowRect(bar, &rect);
  POINT origin{rect.left, rect.top};
  ScreenToClient(parent, &origin);
  // The 10 by 10 size passed to Make does not count: a bar 20 high in a client area 300 high
  // starts at 280.
  EXPECT_EQ(origin.y, 300 - 20);
  EXPECT_EQ(rect.right - rect.left, 400);
  // These are right edges, not widths, so part 3 runs from 350 to the bar's end at 400.
  const int edges[] = {250, 300, 350, -1};
  char text[64];
  Run(bar, {
               {"parts", SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges), TRUE, {}},
               {"count", SB_GETPARTS, 0, LPARAM{0}, 4, {}},
               {"part 0 is the window text", SB_GETTEXTLENGTH, 0, LPARAM{0}, MAKELRESULT(5, 0), {}},
               {"set a pane", SB_SETTEXT, 1 | SBT_NOBORDERS, "CAP", TRUE, {}},
               {"its text and flags", SB_GETTEXT, 1, reinterpret_cast<LPARAM>(text), MAKELRESULT(3, SBT_NOBORDERS), {}},
               {"no such part", SB_SETTEXT, 7, "x", FALSE, {}},
               {"simple mode", SB_SIMPLE, TRUE, LPARAM{0}, 0, {}},
               {"is simple", SB_ISSIMPLE, 0, LPARAM{0}, TRUE, {}},
           });
  EXPECT_STREQ(text, "CAP");
  RECT last;
  SendMessage(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&last));
  EXPECT_EQ(last.left, 350);
  EXPECT_EQ(last.right, 400) << "-1 reaches the end";
  SetWindowText(bar, "Add new video file for conversion");
  SendMessage(bar, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Add new video file for conversion");

  MoveWindow(parent, 0, 0, 600, 400, TRUE);
  // The zero size is enough because the bar measures its parent itself: 400 - 20 gives 380.
  SendMessage(bar, WM_SIZE, 0, 0);  // the parent passes its size on
  GetWindowRect(bar, &rect);
  origin = {rect.left, rect.top};
  ScreenToClient(parent, &origin);
  EXPECT_EQ(origin.y, 380);
  EXPECT_EQ(rect.right - rect.left, 600);
}

}  // namespace
