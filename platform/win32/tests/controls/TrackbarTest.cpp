/*
 * Checks a trackbar's position arithmetic and the scroll messages it sends its parent. Keys and
 * the mouse move the position by lines, pages or pixels within the range, and each user action
 * ends with TB_ENDTRACK, while positions set by message send nothing. A horizontal bar reports by
 * WM_HSCROLL and a vertical one by WM_VSCROLL.
 */
#include "ControlFixture.h"

namespace {

using TrackbarTest = ControlTest;

TEST_F(TrackbarTest, RangePositionAndTheUsersStepsWithTheirScrollCodes) {
  HWND bar = Make(TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS, "", 11128, 116, 20);
  const auto scroll = [](WORD code) { return SNotice{WM_HSCROLL, 11128, code}; };
  // Each row starts from the position the last one left. A page is a fifth of the range, 50 / 5 =
  // 10, so page up goes from 50 to 40; after Home, a line of 5 gives 5. Ticks at 10, 20, 30 and 40
  // plus both ends make 6. Lowering the maximum to 3 pulls the position down from 5. A key that
  // cannot move the thumb still notifies.
  Run(bar, {
               {"range", TBM_SETRANGE, TRUE, LPARAM{MAKELPARAM(0, 50)}, 0, {}},
               {"page follows the range", TBM_GETPAGESIZE, 0, LPARAM{0}, 10, {}},
               {"position clamped", TBM_SETPOS, TRUE, LPARAM{80}, 0, {}},
               {"at the end", TBM_GETPOS, 0, LPARAM{0}, 50, {}},
               {"line down at the end stays", WM_KEYDOWN, VK_RIGHT, LPARAM{0}, 0, {scroll(TB_LINEDOWN), scroll(TB_ENDTRACK)}},
               {"page up", WM_KEYDOWN, VK_PRIOR, LPARAM{0}, 0, {scroll(TB_PAGEUP), scroll(TB_ENDTRACK)}},
               {"at 40", TBM_GETPOS, 0, LPARAM{0}, 40, {}},
               {"home", WM_KEYDOWN, VK_HOME, LPARAM{0}, 0, {scroll(TB_TOP), scroll(TB_ENDTRACK)}},
               {"line size", TBM_SETLINESIZE, 0, LPARAM{5}, 1, {}},
               {"line down", WM_KEYDOWN, VK_DOWN, LPARAM{0}, 0, {scroll(TB_LINEDOWN), scroll(TB_ENDTRACK)}},
               {"at 5", TBM_GETPOS, 0, LPARAM{0}, 5, {}},
               {"ticks every 10", TBM_SETTICFREQ, 10, LPARAM{0}, 0, {}},
               {"first, last and four between", TBM_GETNUMTICS, 0, LPARAM{0}, 6, {}},
               {"narrower range", TBM_SETRANGEMAX, TRUE, LPARAM{3}, 0, {}},
               {"the position follows", TBM_GETPOS, 0, LPARAM{0}, 3, {}},
           });
}

TEST_F(TrackbarTest, DraggingTheThumbTracksAndReleasingTellsTheParent) {
  HWND bar = Make(TRACKBAR_CLASS, TBS_HORZ, "", 1017, 116, 20);  // channel 8..108
  SendMessage(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  RECT thumb;
  SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The channel's 100 pixels cover a range of 100, so one pixel is one step and position 0 is
  // centred on x = 8.
  EXPECT_EQ((thumb.left + thumb.right) / 2, 8);
  Take();
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 10));
  EXPECT_EQ(GetCapture(), bar);
  // 58 is 50 pixels past the grab point at 8, hence position 50.
  SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(58, 10));
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 50);
  SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 10));
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 100) << "past the end: the maximum";
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(500, 10));
  EXPECT_EQ(GetCapture(), nullptr);
  // The two moves give one TB_THUMBTRACK each and the press none; the release then sends the final
  // position, the end of tracking and the loss of capture, in that order.
  EXPECT_EQ(Take(), (std::vector<SNotice>{{WM_HSCROLL, 1017, TB_THUMBTRACK}, {WM_HSCROLL, 1017, TB_THUMBTRACK},
                                          {WM_HSCROLL, 1017, TB_THUMBPOSITION}, {WM_HSCROLL, 1017, TB_ENDTRACK},
                                          Notify(1017, NM_RELEASEDCAPTURE)}));
  // A press on the channel moves one page towards the pointer, 100 - 20 = 80, not to the point
  // pressed.
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));  // before the thumb
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 80);
  HWND vertical = Make(TRACKBAR_CLASS, TBS_VERT, "", 2, 20, 116);
  // Drops the notices of the page step above, so that only the End key's remain.
  Take();
  SendMessage(vertical, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Take(), (std::vector<SNotice>{{WM_VSCROLL, 2, TB_BOTTOM}, {WM_VSCROLL, 2, TB_ENDTRACK}}));
}

}  // namespace
