/*
 * Checks how a scroll bar control limits its position and which notices its parent gets for mouse
 * input. The bar reports what the user asks for but does not move on a click, so the tests compare
 * both the notices and the stored position.
 */
#include "ControlFixture.h"

namespace {

using ScrollBarTest = ControlTest;

// Builds the expected notice for a vertical bar: its control id and the scroll code.
SNotice Scroll(int id, WORD code) { return {WM_VSCROLL, id, code}; }

TEST_F(ScrollBarTest, ThePositionStaysInsideTheRangeLessThePage) {
  HWND bar = Make(WC_SCROLLBAR, SBS_VERT, "", 7, 16, 200);
  // The highest position is 99 - 10 + 1 = 90, so the requested 500 is cut to that.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 90) << "the last page starts at 90";
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -5, TRUE), 90);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  SCROLLINFO read{sizeof read, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &read));
  EXPECT_EQ(read.nMax, 99);
  EXPECT_EQ(read.nPage, 10u);
  EXPECT_EQ(read.nTrackPos, 0);
  int low = -1, high = -1;
  SetScrollRange(bar, SB_CTL, 5, 20, TRUE);
  ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 20);
  // The new range starts at 5, so the old position 0 is pulled up to it.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
  EXPECT_EQ(SetScrollPos(parent, SB_VERT, 3, TRUE), 0) << "only bar controls have bars";
  EXPECT_FALSE(GetScrollInfo(parent, SB_VERT, &read));
}

TEST_F(ScrollBarTest, ClicksOnTheArrowsTheTrackAndTheThumbTellTheParent) {
  // 16 x 200: arrows of 16 at each end, a 168-pixel track, a thumb of 16 for a 10-in-100 page.
  HWND bar = Make(WC_SCROLLBAR, SBS_VERT, "", 7, 16, 200);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 45, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // Drops the notices collected during setup, so the comparisons below see only those of the
  // clicks.
  Take();
  const struct {
    const char* what;
    int y;
    WORD code;
  } clicks[] = {{"the upper arrow", 5, SB_LINEUP}, {"the lower arrow", 195, SB_LINEDOWN},
                {"the track above the thumb", 30, SB_PAGEUP}, {"the track below", 180, SB_PAGEDOWN}};
  for (const auto& click : clicks) {
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, click.y));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, click.y));
    EXPECT_EQ(Take(), (std::vector<SNotice>{Scroll(7, click.code), Scroll(7, SB_ENDSCROLL)})) << click.what;
  }
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 45) << "the bar waits for its parent to move it";

  // The thumb sits at 16 + 152 * 45 / 90 = 92; dragging it down 76 pixels is half the range.
  SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 95));
  // The press at 95 lies on the thumb, and 76 of the 152 pixels of travel are worth 45 positions:
  // 45 + 45 = 90.
  SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 95 + 76));
  SCROLLINFO track{sizeof track, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &track);
  EXPECT_EQ(track.nTrackPos, 90);
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 95 + 76));
  EXPECT_EQ(Take(), (std::vector<SNotice>{Scroll(7, SB_THUMBTRACK), Scroll(7, SB_THUMBPOSITION), Scroll(7, SB_ENDSCROLL)}));
  // The button press captured the mouse for the drag; letting go must give it back.
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
