// Located controls on the display: a frame whose size handler moves its controls by their
// locators, resized to each size of the table.
#include <algorithm>
#include <string>

#include "LocatorCases.h"
#include "UiFixture.h"
#include "uikit/CWindowLocator.h"

namespace {

// A frame whose size handler places its one located control.
class CLocatingFrame : public CFrameWnd {
 public:
  CWindowLocator locator;

 protected:
  void OnSize(UINT type, int width, int height) {
    CFrameWnd::OnSize(type, width, height);
    locator.Move();
  }
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLocatingFrame, CFrameWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

using WindowLocatorUiTest = uitest::UiTest;

TEST_F(WindowLocatorUiTest, AResizedFrameKeepsItsControlWhereTheWeightsSay) {
  for (const SLocatorCase& c : kLocatorCases) {
    SCOPED_TRACE(c.what);
    CLocatingFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "Locator", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             RECT{100, 100, 100 + c.before.cx, 100 + c.before.cy}));
    CWnd control;
    ASSERT_TRUE(control.CreateControl(WC_STATIC, "located", WS_VISIBLE | WS_BORDER, c.window, &frame, 10));
    frame.locator.SetWindow(&control);
    frame.locator.SetLeft(c.left);
    frame.locator.SetRight(c.right);
    frame.locator.SetTop(c.top);
    frame.locator.SetBottom(c.bottom);
    bool checked = false;
    mScript->WhenShown("Locator", [&] {
      frame.SetWindowPos(nullptr, 0, 0, c.after.cx, c.after.cy, SWP_NOMOVE | SWP_NOZORDER);
      wxWindow* widget = Peer(control.GetSafeHwnd());
      const wxRect placed(widget->GetPosition(), widget->GetSize());
      EXPECT_EQ(placed, wxRect(c.placed.left, c.placed.top, c.placed.Width(), c.placed.Height()));
      checked = true;
      frame.Invalidate();  // drawn again even when the size did not change
      mScript->WhenPainted(frame.GetSafeHwnd(), [&] {
        std::string shot = std::string("locator-") + c.what;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        Screenshot(frame.GetSafeHwnd(), shot);
        PostQuitMessage(0);
      });
    });
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_TRUE(checked);
    frame.DestroyWindow();
  }
}

}  // namespace
