// The window picker on the display, dragged with the real pointer onto another program's window
// (an X client of the test's own): the window under the cursor is outlined while the button is
// down, and the release picks it and says so; a maximised window is picked without an outline.
#include <vector>

#include "COtherProgram.h"
#include "UiFixture.h"
#include "uikit/CWindowPicker.h"
#include "winkit/CScreenCapture.h"

namespace {

// The pixel of the screen at a point (0xRRGGBB), read through the desktop's device context.
DWORD ScreenPixel(int x, int y) {
  CScreenCapture capture;
  capture.SetColor(kRgb32);
  capture.SetNegativeHeight(true);
  capture.SetWantCursor(false);
  capture.SetCapture(kCaptureRect);
  capture.SetX(static_cast<unsigned short>(x));
  capture.SetY(static_cast<unsigned short>(y));
  capture.SetWidth(32);
  capture.SetHeight(32);
  if (!capture.Capture()) return 0xFFFFFFFF;
  return *reinterpret_cast<const DWORD*>(capture.GetBuffer()) & 0xFFFFFF;
}

// Hears the picker's word.
class CPicks final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kWindowPickedMessage) picked.push_back(static_cast<const CWindowPicker*>(p1)->GetWindow());
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<HWND> picked;
};

class WindowPickerUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(mPicker.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 20, 20, 40, 40,
                                 mThread.m_pMainWnd->GetSafeHwnd(), nullptr));
    mPicker.AddListener(&mPicks);
  }
  void TearDown() override {
    if (mPicker.GetSafeHwnd()) mPicker.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  // Drags the picker onto the point: the press, the move, the release, each after the last was
  // handled; `whileDown` runs when the move has been.
  void DragTo(POINT to, std::function<void()> whileDown) {
    CRect picker;
    mPicker.GetWindowRect(&picker);
    mScript->WhenPumped(mPicker.GetSafeHwnd(), WM_LBUTTONDOWN, [=, this] {
      mScript->WhenPumped(mPicker.GetSafeHwnd(), WM_MOUSEMOVE, [=, this] {
        whileDown();
        mScript->WhenPumped(mPicker.GetSafeHwnd(), WM_LBUTTONUP, [] { PostQuitMessage(0); });
        mScript->ReleaseAt(to.x, to.y);
      });
      mScript->PointAt(to.x, to.y);
    });
    mScript->PressAt(picker.CenterPoint().x, picker.CenterPoint().y);
  }

  CWindowPicker mPicker;
  CPicks mPicks;
};

TEST_F(WindowPickerUiTest, ADragOntoAnotherProgramsWindowOutlinesAndPicksIt) {
  // Beside the program's frame (40, 40 to 760, 600), whose windows come first at a point.
  uitest::COtherProgram other("Other Program", 850, 300, 200, 150);
  ASSERT_TRUE(other.Made());
  const DWORD cornerBefore = ScreenPixel(850, 300);
  DWORD cornerWhileDown = 0;
  HCURSOR cursorWhileDown = nullptr;
  mScript->WhenShown("Lustrex", [&] {
    Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), "window-picker");
    DragTo({950, 375}, [&] {
      cornerWhileDown = ScreenPixel(850, 300);
      cursorWhileDown = GetCursor();
      EXPECT_EQ(::GetCapture(), mPicker.GetSafeHwnd());
    });
  });
  SetCursor(nullptr);
  RunMessageLoop();
  EXPECT_EQ(cornerWhileDown, cornerBefore ^ 0xFFFFFF) << "the window under the cursor is outlined";
  EXPECT_NE(cursorWhileDown, nullptr) << "the picker's own cursor";
  EXPECT_EQ(GetStandardCursorId(cursorWhileDown), 0) << "a drawn one";
  EXPECT_EQ(GetCursor(), nullptr) << "the cursor of before afterwards";
  ASSERT_EQ(mPicks.picked.size(), 1u);
  HWND picked = mPicks.picked[0];
  EXPECT_EQ(picked, mPicker.GetWindow());
  char title[64] = {};
  GetWindowText(picked, title, sizeof title);
  EXPECT_STREQ(title, "Other Program");
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(picked, &rect));
  EXPECT_EQ(rect.left, 850);
  EXPECT_EQ(rect.top, 300);
  EXPECT_EQ(rect.right, 1050);
  EXPECT_EQ(rect.bottom, 450);
  EXPECT_EQ(ScreenPixel(850, 300), cornerBefore) << "the outline is gone with the release";
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(WindowPickerUiTest, AMaximisedWindowIsPickedWithoutAnOutline) {
  uitest::COtherProgram other("Full Screen Player", 800, 650, 300, 200, true);
  ASSERT_TRUE(other.Made());
  const DWORD cornerBefore = ScreenPixel(800, 650);
  DWORD cornerWhileDown = 0;
  mScript->WhenShown("Lustrex", [&] { DragTo({900, 700}, [&] { cornerWhileDown = ScreenPixel(800, 650); }); });
  RunMessageLoop();
  EXPECT_EQ(cornerWhileDown, cornerBefore);
  ASSERT_EQ(mPicks.picked.size(), 1u);
  char title[64] = {};
  GetWindowText(mPicks.picked[0], title, sizeof title);
  EXPECT_STREQ(title, "Full Screen Player");
  EXPECT_TRUE(mScript->Finished());
}

TEST(WindowPickerTest, TrackingTwiceTakesTheMouseOnceAndGivesTheFirstCursorBack) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  CWindowPicker picker;
  ASSERT_TRUE(picker.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, host.GetSafeHwnd(), nullptr));
  CPicks picks;
  picker.AddListener(&picks);
  HCURSOR before = LoadCursorA(nullptr, IDC_IBEAM);
  SetCursor(before);
  picker.StartTracking();
  EXPECT_EQ(::GetCapture(), picker.GetSafeHwnd());
  HCURSOR dragging = GetCursor();
  EXPECT_NE(dragging, before);
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  picker.StartTracking();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT)) << "the second call shows nothing new";
  ::SendMessage(picker.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(GetCursor(), before) << "the cursor of before the first call";
  EXPECT_EQ(::GetCapture(), nullptr);
  ASSERT_EQ(picks.picked.size(), 1u);
  EXPECT_EQ(picks.picked[0], picker.GetSafeHwnd()) << "released over itself";
  picker.DestroyWindow();
  host.DestroyWindow();
  SetCursor(nullptr);
}

}  // namespace
