// The toolkit's bitmap check box and colour static on the display: the box flips on each click
// of the pointer or of Space and not on a press let go outside it; the static shows its colours
// and alternates them at its period.
#include <vector>

#include "ControlScene.h"
#include "uikit/CBitmapCheckBox.h"
#include "uikit/CColorStatic.h"
#include "uikit/ResourceIds.h"
#include "win32/Time.h"

namespace {

constexpr UINT kBox = 901, kStatic = 902;
// The bold button's faces of the format bar: grey levels of the normal, pressed and checked face.
constexpr COLORREF kNormalFace = RGB(224, 224, 224), kCheckedFace = RGB(255, 255, 255);

using CheckAndColourUiTest = uitest::ControlScene;

TEST_F(CheckAndColourUiTest, TheCheckBoxFlipsOnEveryClickOfThePointerOrOfSpace) {
  ASSERT_TRUE(host.Create(240, 120));
  CBitmapCheckBox box;
  ASSERT_TRUE(box.Create("Bold", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {20, 20, 43, 42}, &host, kBox));
  ASSERT_TRUE(box.LoadBitmaps(uikit::kBoldBitmapId, uikit::kBoldBitmapId + 1));
  ASSERT_TRUE(box.LoadCheckedBitmap(uikit::kBoldBitmapId + 2));
  EXPECT_EQ(PixelOnceIs(box, 3, 3, kNormalFace), kNormalFace);

  Click(box, 11, 11);
  ASSERT_TRUE(Until([&] { return host.Count(kBox, BN_CLICKED) == 1; }));
  EXPECT_EQ(box.GetCheck(), 1);
  EXPECT_EQ(PixelOnceIs(box, 3, 3, kCheckedFace), kCheckedFace);
  EXPECT_TRUE(Picture("check-box-checked"));

  simulator.Char(' ');
  ASSERT_TRUE(Until([&] { return host.Count(kBox, BN_CLICKED) == 2; }));
  EXPECT_EQ(box.GetCheck(), 0) << "Space clicks it as the pointer does";
  EXPECT_EQ(PixelOnceIs(box, 3, 3, kNormalFace), kNormalFace);

  // Pressed, then let go away from it: no click, no change.
  simulator.MouseMove(At(box, 11, 11));
  simulator.MouseDown();
  // A double click, so soon after the click at the same place, which the box takes as a press.
  ASSERT_TRUE(UntilPumped({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
  simulator.MouseMove(At(box, 120, 60));
  simulator.MouseUp();
  ASSERT_TRUE(UntilPumped({WM_LBUTTONUP}));
  EXPECT_EQ(host.Count(kBox, BN_CLICKED), 2);
  EXPECT_EQ(box.GetCheck(), 0);
  box.SetCheck(1);
  EXPECT_EQ(PixelOnceIs(box, 3, 3, kCheckedFace), kCheckedFace);
  EXPECT_EQ(host.Count(kBox, BN_CLICKED), 2) << "SetCheck tells nobody";
}

// A host that notes when each blink notice arrives.
class CBlinkHost : public uitest::CHostWindow {
 public:
  std::vector<DWORD> notices;

 protected:
  LRESULT OnBlink(WPARAM id, LPARAM) {
    if (id == kStatic) notices.push_back(GetTickCount());
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBlinkHost, uitest::CHostWindow)
ON_MESSAGE(WM_USER + 7, &CBlinkHost::OnBlink)
END_MESSAGE_MAP()

TEST_F(CheckAndColourUiTest, TheColourStaticShowsItsColoursAndBlinksAtItsPeriod) {
  CBlinkHost blinking;
  ASSERT_TRUE(blinking.Create(300, 140));
  CColorStatic label;
  ASSERT_TRUE(label.Create("Recording", WS_CHILD | WS_VISIBLE | SS_LEFT, {20, 20, 220, 50}, &blinking, kStatic));
  label.SetTextColor(RGB(200, 0, 0));
  label.SetBkColor(RGB(255, 255, 0));
  const int x = 190, y = 15;  // right of the text
  EXPECT_EQ(PixelOnceIs(label, x, y, RGB(255, 255, 0)), RGB(255, 255, 0));
  Shown(blinking);
  wxtest::SaveScreenshot(Peer(blinking.GetSafeHwnd())->GetParent()->GetScreenRect(), "colour-static");

  label.SetBlinkBkColors(RGB(0, 160, 0), RGB(0, 0, 200));
  label.EnableNotify(&blinking, WM_USER + 7);
  const struct {
    UINT code;
    DWORD period;
  } periods[] = {{2, 500}, {750, 750}};
  for (const auto& p : periods) {
    blinking.notices.clear();
    label.StartBkBlink(1, p.code);
    // The first tick turns to the second colour, the next back to the first.
    EXPECT_EQ(PixelOnceIs(label, x, y, RGB(0, 0, 200)), RGB(0, 0, 200)) << p.code;
    EXPECT_EQ(PixelOnceIs(label, x, y, RGB(0, 160, 0)), RGB(0, 160, 0)) << p.code;
    EXPECT_EQ(PixelOnceIs(label, x, y, RGB(0, 0, 200)), RGB(0, 0, 200)) << p.code;
    ASSERT_TRUE(Until([&] { return blinking.notices.size() >= 3; }));
    // Told when the colour turns to its second one: every other tick.
    for (std::size_t i = 1; i < blinking.notices.size(); ++i)
      EXPECT_GE(blinking.notices[i] - blinking.notices[i - 1], 2 * p.period - 20) << p.code << " notice " << i;
  }
  label.StartBkBlink(0, 0);
  label.Invalidate(TRUE);  // stopping repaints nothing itself
  EXPECT_EQ(PixelOnceIs(label, x, y, RGB(255, 255, 0)), RGB(255, 255, 0)) << "the plain colour once it stops";
  blinking.DestroyWindow();
}

}  // namespace
