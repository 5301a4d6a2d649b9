/*
 * Checks how a status bar shares its width among panes and how pane styles change what is shown.
 * The fixture gives a frame 400 wide a bar with two separators and a Caps Lock indicator. Edges
 * and text are read back from the control by message, so they can be compared with what the bar
 * object itself reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CFrameWnd.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"

namespace {

class StatusBarPanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "panes", WS_POPUP, RECT{0, 0, 400, 100}));
    ASSERT_TRUE(bar.Create(frame));
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(indicators, 3));
  }
  void TearDown() override { frame->DestroyWindow(); }
  std::vector<int> Edges() {
    std::vector<int> edges(8);
    // SB_GETPARTS returns the number of parts, which cuts the eight slots down to those in use.
    edges.resize(static_cast<std::size_t>(bar.SendMessage(SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()))));
    return edges;
  }
  std::string Shown(int index) {
    char text[64] = {};
    bar.SendMessage(SB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  CFrameWnd* frame = nullptr;
  CStatusBar bar;
};

TEST_F(StatusBarPanesTest, ASecondSeparatorTakesTheWidthItIsGivenAndStylesChangeThePanes) {
  const std::vector<int> before = Edges();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[1], before[0]) << "a separator without a width has none";
  ASSERT_TRUE(bar.SetPaneInfo(1, 42, SBPS_NORMAL, 80));
  const std::vector<int> after = Edges();
  EXPECT_EQ(after[1] - after[0], 80);
  EXPECT_EQ(after[0], before[0] - 80) << "the first separator gives up what the second takes";
  EXPECT_EQ(bar.GetItemID(1), 42u);
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, 80);

  // The pane with SBPS_STRETCH stretches instead of the first.
  bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 50);
  bar.SetPaneStyle(1, SBPS_STRETCH);
  const std::vector<int> stretched = Edges();
  EXPECT_EQ(stretched[0], 50);
  // Pane 0 is now fixed at 50, so pane 1 takes the spare room and grows beyond the 80 it was
  // given.
  EXPECT_GT(stretched[1] - stretched[0], 80);

  // A disabled pane shows no text but keeps it; the border styles reach the control.
  bar.SetPaneText(1, "Converting");
  bar.SetPaneStyle(1, SBPS_DISABLED | SBPS_STRETCH);
  EXPECT_EQ(Shown(1), "");
  EXPECT_EQ(bar.GetPaneText(1), "Converting");
  bar.SetPaneStyle(1, SBPS_NOBORDERS);
  EXPECT_EQ(Shown(1), "Converting");
  // The high word of the reply holds the drawing type, the low word the text length.
  EXPECT_EQ(HIWORD(bar.SendMessage(SB_GETTEXTLENGTH, 1)), SBT_NOBORDERS);
  EXPECT_EQ(bar.GetPaneStyle(1), SBPS_NOBORDERS);
  // Three indicators give indexes 0 to 2, so 3 is refused.
  EXPECT_FALSE(bar.SetPaneInfo(3, ID_SEPARATOR, 0, 10));
}

}  // namespace
