// The splash window on the display: its picture centred on the screen, closing on its own timer
// and at once when it is clicked.
#include "UiFixture.h"
#include "uikit/CSplashWindow.h"
#include "uikit/ResourceIds.h"
#include "win32/Time.h"

#include <wx/display.h>

namespace {

using SplashWindowUiTest = uitest::UiTest;

TEST_F(SplashWindowUiTest, ItShowsCentredAndClosesOnItsTimer) {
  DWORD closedAt = 0;
  wxRect shown;
  COLORREF centre = 0;
  mScript->WhenShown("Splash", [&] {
    shown = ScreenRectOf(Window("Splash"));
    centre = wxtest::ScreenPixel(wxPoint(shown.x + shown.width / 2, shown.y + 80));
    Screenshot(Window("Splash"), "splash");
    mScript->WhenPumped(Window("Splash"), WM_TIMER, [&] {
      closedAt = GetTickCount();
      EXPECT_FALSE(Window("Splash")) << "its timer closed it";
      PostQuitMessage(0);
    });
  });
  const DWORD openedAt = GetTickCount();
  ASSERT_TRUE(CSplashWindow::SplashWindow(uikit::kSplashBitmapId, 2));
  EXPECT_EQ(RunMessageLoop(), 0);
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_EQ(shown, wxRect((screen.width - 400) / 2, (screen.height - 300) / 2, 400, 300));
  EXPECT_EQ(centre, RGB(255, 255, 255)) << "the mark's disc";
  // Its timer runs from when it is made (a loaded machine may show it later); ticks are coarse.
  EXPECT_GE(closedAt - openedAt, 1990u) << "two seconds after it was made";
}

TEST_F(SplashWindowUiTest, AClickClosesItAtOnce) {
  HWND splash = nullptr;
  mScript->WhenShown("Splash", [&] {
    splash = Window("Splash");
    mScript->Click(splash);
    mScript->WhenPumped(splash, WM_LBUTTONUP, [&] {
      EXPECT_FALSE(IsWindow(splash)) << "closed by the click";
      PostQuitMessage(0);
    });
  });
  ASSERT_TRUE(CSplashWindow::SplashWindow(uikit::kSplashBitmapId, 30));
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_TRUE(splash);
}

}  // namespace
