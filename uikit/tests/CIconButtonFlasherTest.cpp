// The flasher alternates its two icons on its button at each tick of its 500 ms timer and stops
// on the first; it is stepped by the timer's own messages on a fake clock.
#include <gtest/gtest.h>

#include "ControlHost.h"
#include "mfc/CButton.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "uikit/CIconButtonFlasher.h"
#include "win32/Time.h"

namespace {

constexpr UINT kFirst = 7320, kSecond = 7321;
const SIconResource kFirstIcon = uitest::Icon(16, RGB(200, 0, 0), RGB(200, 0, 0));
const SIconResource kSecondIcon = uitest::Icon(16, RGB(0, 0, 200), RGB(0, 0, 200));
const CResourceRegistration sResources(&kFirstIcon, {{RT_GROUP_ICON, kFirst, &kFirstIcon}, {RT_GROUP_ICON, kSecond, &kSecondIcon}});

// The colour of an icon's top-left pixel, to tell the two apart.
COLORREF ColourOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return CLR_INVALID;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, info.hbmColor);
  const COLORREF colour = GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return colour;
}

class IconButtonFlasherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP, RECT{0, 0, 200, 100}));
    thread.m_pMainWnd = frame;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_ICON, {0, 0, 40, 30}, frame, 700));
  }
  void TearDown() override {
    if (thread.m_pMainWnd) thread.m_pMainWnd->DestroyWindow();
  }
  // The button's icon after the clock moved on and the timer's messages were handled.
  COLORREF After(DWORD milliseconds) {
    clock.Advance(milliseconds);
    DispatchPendingMessages();
    return ColourOf(button.GetIcon());
  }

  StFakeTickCount clock;
  CWinThread thread;
  CButton button;
};

constexpr COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200);

TEST_F(IconButtonFlasherTest, TheIconsAlternateOnEveryTickAndStopOnTheFirst) {
  CIconButtonFlasher flasher;
  flasher.SetIcons(kFirst, kSecond);
  EXPECT_EQ(button.GetIcon(), nullptr) << "nothing happens to a button before it is set";
  flasher.SetButton(&button);
  EXPECT_EQ(ColourOf(button.GetIcon()), kRed) << "the first icon at once";
  flasher.Activate(true);
  EXPECT_EQ(After(499), kRed);
  EXPECT_EQ(After(1), kBlue);
  EXPECT_EQ(After(500), kRed);
  EXPECT_EQ(After(500), kBlue);
  flasher.Activate(false);
  EXPECT_EQ(ColourOf(button.GetIcon()), kRed) << "stopping shows the first icon";
  EXPECT_EQ(After(2000), kRed) << "and no more ticks";
  flasher.Flash();
  EXPECT_EQ(ColourOf(flasher.GetCurrent()), kBlue);
  button.SetIcon(nullptr);
}

TEST_F(IconButtonFlasherTest, AFlasherThatGoesStopsItsTimer) {
  {
    CIconButtonFlasher flasher;
    flasher.SetIcons(kFirst, kSecond);
    flasher.SetButton(&button);
    flasher.Activate(true);
    button.SetIcon(nullptr);
  }
  EXPECT_EQ(After(1000), CLR_INVALID) << "no tick reaches a flasher that is gone";
}

}  // namespace
