// The expander's controls without a display: the bitmap check box's state and faces, and the
// colour static's colours and blinking on a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "mfc/CDC.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CRect.h"
#include "uikit/CBitmapCheckBox.h"
#include "uikit/CColorStatic.h"
#include "win32/Time.h"
#include "win32/Windows.h"

namespace {

// Solid 4 x 4 faces: normal, pressed, focused, disabled and checked.
SBitmapResource Solid(BYTE value) { return {{4, 4, 24, std::vector<BYTE>(12 * 4, value)}, {}}; }
// Each face is filled with one byte value that no other face shares, so a single byte read back
// tells which face was drawn. A row of 4 pixels at 24 bits is 12 bytes, already a multiple of
// four, so the rows need no padding.
const SBitmapResource kNormal = Solid(0x10), kPressed = Solid(0x20), kFocused = Solid(0x30),
                      kDisabled = Solid(0x40), kChecked = Solid(0x50);
const CResourceRegistration kFaces(&kNormal, {{RT_BITMAP, 7401, &kNormal},
                                              {RT_BITMAP, 7402, &kPressed},
                                              {RT_BITMAP, 7403, &kFocused},
                                              {RT_BITMAP, 7404, &kDisabled},
                                              {RT_BITMAP, 7405, &kChecked}});

// A parent that notes the box's state as each click reaches it.
class CParent : public CFrameWnd {
 public:
  std::vector<int> seen;
  std::vector<WPARAM> blinks;
  CBitmapCheckBox box;

 protected:
  // The state is read inside the handler, so the recorded value shows whether the box had flipped
  // before the notification arrived.
  void OnBox() { seen.push_back(box.GetCheck()); }
  LRESULT OnBlink(WPARAM id, LPARAM) {
    blinks.push_back(id);
    return 0;
  }
  // CFrameWnd deletes itself here by default. The parent is a member of the fixture, so the
  // override has to keep that from happening.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParent, CFrameWnd)
ON_BN_CLICKED(77, &CParent::OnBox)
ON_MESSAGE(WM_USER, &CParent::OnBlink)
END_MESSAGE_MAP()

class ExpanderControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mParent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  }
  void TearDown() override { mParent.DestroyWindow(); }
  // The face the box draws in a state: the first byte of the pixel it leaves.
  BYTE Face(UINT state) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so the first byte of the bits belongs to the
    // top left pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(memory.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = memory.SelectObject(target);
    // White leaves 0xFF in each byte, a value none of the faces has, so a box that draws nothing
    // cannot pass for one that does.
    PatBlt(memory.GetSafeHdc(), 0, 0, 4, 4, WHITENESS);
    DRAWITEMSTRUCT item{ODT_BUTTON, 77, 0, ODA_DRAWENTIRE, state, mParent.box.GetSafeHwnd(), memory.GetSafeHdc(),
                        {0, 0, 4, 4}, 0};
    mParent.box.DrawItem(&item);
    // The byte is taken while the bitmap exists, because DeleteObject frees the bits along with
    // it. The bitmap must also be out of the device context before it is deleted.
    const BYTE face = static_cast<BYTE*>(bits)[0];
    memory.SelectObject(previous);
    DeleteObject(target);
    return face;
  }

  CParent mParent;
};

TEST_F(ExpanderControlsTest, AClickFlipsTheBoxBeforeItsParentHearsIt) {
  ASSERT_TRUE(mParent.box.Create("", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 13, 13), &mParent, 77));
  // The caller asked for BS_PUSHBUTTON, but the box replaces the button type with owner draw,
  // which is what brings it DrawItem calls.
  EXPECT_EQ(mParent.box.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  mParent.box.SendMessage(BM_CLICK);
  mParent.box.SendMessage(BM_CLICK);
  // The box starts unchecked: the first click is heard with 1, the second with 0.
  EXPECT_EQ(mParent.seen, (std::vector<int>{1, 0}));
  mParent.box.SetCheck(1);
  EXPECT_EQ(mParent.seen.size(), 2u) << "setting the state announces no click";
  EXPECT_EQ(mParent.box.GetCheck(), 1);
}

TEST_F(ExpanderControlsTest, TheFaceFollowsTheStateAndTheBitmapsLoaded) {
  ASSERT_TRUE(mParent.box.Create("", WS_VISIBLE, CRect(0, 0, 4, 4), &mParent, 77));
  ASSERT_TRUE(mParent.box.LoadBitmaps(7401, 7402, 7403, 7404));
  EXPECT_TRUE(mParent.box.LoadCheckedBitmap(7405));
  EXPECT_FALSE(CBitmapCheckBox().LoadCheckedBitmap(7499));
  // Pressed wins over checked, giving 0x20 and not 0x50, while checked wins over disabled, giving
  // 0x50 and not 0x40.
  const struct {
    int check;
    UINT state;
    BYTE face;
  } cases[] = {
      {0, 0, 0x10},
      {1, 0, 0x50},
      {1, ODS_SELECTED, 0x20},
      {0, ODS_FOCUS, 0x10},  // the focused face only stands in for a missing base face
      {1, ODS_DISABLED, 0x50},
  };
  for (const auto& c : cases) {
    mParent.box.SetCheck(c.check);
    EXPECT_EQ(Face(c.state), c.face) << "check " << c.check << ", state " << c.state;
  }
}

class ColorStaticTest : public ExpanderControlsTest {
 protected:
  void SetUp() override {
    ExpanderControlsTest::SetUp();
    ASSERT_TRUE(mStatic.Create("Setting Text", WS_VISIBLE, CRect(0, 0, 100, 16), &mParent, 78));
  }
  // What the control answers its parent's colour request with: text, background and brush.
  struct SColours {
    COLORREF text, background;
    HBRUSH brush;
  };
  // Sends the parent the request a static makes before it paints. The answer is partly the
  // returned brush and partly the colours left in the device context, so these are read before the
  // context is released.
  SColours Asked() {
    HDC dc = GetDC(mStatic.GetSafeHwnd());
    const auto brush = reinterpret_cast<HBRUSH>(
        mParent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(mStatic.GetSafeHwnd())));
    const SColours colours{GetTextColor(dc), GetBkColor(dc), brush};
    ReleaseDC(mStatic.GetSafeHwnd(), dc);
    return colours;
  }
  // The blinks the parent is told of in that time.
  std::size_t Ticks(DWORD milliseconds) {
    // Counts only what arrives during this call. Moving the fake clock is not enough by itself:
    // the pending messages must be dispatched before the parent hears of a blink.
    const std::size_t before = mParent.blinks.size();
    mClock.Advance(milliseconds);
    DispatchPendingMessages();
    return mParent.blinks.size() - before;
  }

  // Declared before the static, so the fake clock is in place before the control is built and
  // outlives it.
  StFakeTickCount mClock;
  CColorStatic mStatic;
};

TEST_F(ColorStaticTest, TheControlAnswersItsOwnColours) {
  EXPECT_EQ(Asked().text, GetSysColor(COLOR_BTNTEXT));
  mStatic.SetTextColor(RGB(255, 0, 0));
  mStatic.SetBkColor(RGB(0, 0, 128));
  const SColours set = Asked();
  EXPECT_EQ(set.text, RGB(255, 0, 0));
  EXPECT_EQ(set.background, RGB(0, 0, 128));
  EXPECT_TRUE(set.brush);
  // The value -1 drops the control's own colour. The getters then give the system colour, not the
  // -1 that was set.
  mStatic.SetTextColor(static_cast<COLORREF>(-1));
  mStatic.SetBkColor(static_cast<COLORREF>(-1));
  EXPECT_EQ(mStatic.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(mStatic.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(CColorStatic::GetVersionI(), 10);
  EXPECT_STREQ(CColorStatic::GetVersionC(), "1.0");
}

TEST_F(ColorStaticTest, BlinkingAlternatesByItsPeriodAndTellsTheNotifyWindow) {
  mStatic.SetBlinkTextColors(RGB(1, 1, 1), RGB(2, 2, 2));
  mStatic.EnableNotify(&mParent, WM_USER);
  mStatic.StartTextBlink(1, 2);  // code 2: 500 ms
  EXPECT_EQ(Asked().text, RGB(1, 1, 1));
  // 490 ms falls just short of the 500 ms period, and the next 10 ms complete it. The pair of
  // checks pins the period from both sides.
  EXPECT_EQ(Ticks(490), 0u);
  EXPECT_EQ(Ticks(10), 1u) << "the second colour: told";
  EXPECT_EQ(Asked().text, RGB(2, 2, 2));
  EXPECT_EQ(Ticks(500), 0u) << "back to the first: not told";
  EXPECT_EQ(mParent.blinks, std::vector<WPARAM>{78});

  mStatic.SetBlinkBkColors(RGB(10, 0, 0), RGB(20, 0, 0));
  mStatic.StartBkBlink(1, 750);
  // The text is still blinking and stands on its first colour. Had its 500 ms beat gone on, the
  // parent would have been told within these 740 ms, so the new period of 750 ms now drives both.
  EXPECT_EQ(Ticks(740), 0u);
  EXPECT_EQ(Ticks(10), 1u);
  EXPECT_EQ(Asked().background, RGB(20, 0, 0));
  mStatic.StartTextBlink(0, 0);  // the shared timer goes: the background stays where it is
  // 3000 ms would hold four periods of 750 ms, so silence here means the timer has stopped and is
  // not merely late.
  EXPECT_EQ(Ticks(3000), 0u);
  EXPECT_EQ(Asked().background, RGB(20, 0, 0));
  EXPECT_EQ(Asked().text, mStatic.GetTextColor());
}

}  // namespace
