// The desktop dialog on the display: it shows the frozen screen, the user drags a rectangle over
// it with the real pointer (drawn inverted over everything while the button is down), and the
// release ends the dialog with that rectangle; the cursor guards around it.
#include <vector>

#include "UiFixture.h"
#include "uikit/CDesktopDialog.h"
#include "uikit/StSelectCursor.h"
#include "uikit/StWaitCursor.h"
#include "winkit/CScreenCapture.h"

namespace {

// The whole screen as 0xRRGGBB values, row after row, read through the desktop's device context.
class CScreenPicture {
 public:
  CScreenPicture() {
    CScreenCapture capture;
    capture.SetColor(kRgb32);
    capture.SetNegativeHeight(true);
    capture.SetWantCursor(false);
    mWidth = capture.GetScreenWidth();
    if (!capture.Capture()) return;
    const auto* bits = reinterpret_cast<const DWORD*>(capture.GetBuffer());
    mPixels.assign(bits, bits + static_cast<std::size_t>(mWidth) * capture.GetScreenHeight());
    for (DWORD& pixel : mPixels) pixel &= 0xFFFFFF;
  }
  DWORD At(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * mWidth + x]; }
  bool Empty() const { return mPixels.empty(); }
  bool operator==(const CScreenPicture& other) const { return mPixels == other.mPixels; }

 private:
  int mWidth = 0;
  std::vector<DWORD> mPixels;
};

int ShownCursor() { return GetStandardCursorId(GetCursor()); }

// Signs each press and move it has handled: the dialog's own navigation takes its messages
// before any watcher of the pump sees them.
class CSigningDialog : public CDesktopDialog {
 public:
  explicit CSigningDialog(uitest::CUserScript& script) : mScript(script) {}

 protected:
  void OnLButtonDown(UINT keys, CPoint point) {
    CDesktopDialog::OnLButtonDown(keys, point);
    mScript.Sign("pressed");
  }
  void OnMouseMove(UINT keys, CPoint point) {
    CDesktopDialog::OnMouseMove(keys, point);
    mScript.Sign("moved");
  }
  DECLARE_MESSAGE_MAP()

 private:
  uitest::CUserScript& mScript;
};
BEGIN_MESSAGE_MAP(CSigningDialog, CDesktopDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

using DesktopDialogUiTest = uitest::UiTest;

TEST_F(DesktopDialogUiTest, ADragOverTheFrozenScreenChoosesTheRectangle) {
  const CScreenPicture before;
  ASSERT_FALSE(before.Empty());
  CSigningDialog dialog(*mScript);
  int cursorWhileShown = 0;
  bool frozen = false;
  DWORD cornerWhileDragged = 0, insideWhileDragged = 0;
  mScript->WhenShown("Select Region", [&] {
    Screenshot(Window("Select Region"), "desktop-dialog");
    frozen = CScreenPicture() == before;
    cursorWhileShown = ShownCursor();
    // Each wait is set before the input: the toolkit may handle it before the simulator returns.
    mScript->WhenSigned("pressed", [&] {
      mScript->WhenSigned("moved", [&] {
        const CScreenPicture dragged;
        cornerWhileDragged = dragged.At(100, 100) ^ before.At(100, 100);
        insideWhileDragged = dragged.At(200, 180) ^ before.At(200, 180);
        Screenshot(Window("Select Region"), "desktop-dialog-dragging");
        mScript->ReleaseAt(300, 250);
      });
      mScript->PointAt(300, 250);
    });
    mScript->PressAt(100, 100);
  });
  SetCursor(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(frozen) << "the dialog shows the screen as it was when it opened";
  EXPECT_EQ(cursorWhileShown, 32646) << "the four arrows while the user selects";
  EXPECT_EQ(ShownCursor(), 0) << "the cursor of before afterwards";
  EXPECT_EQ(cornerWhileDragged, 0xFFFFFFu) << "the dragged rectangle's corner shows inverted";
  EXPECT_EQ(insideWhileDragged, 0u) << "inside the rectangle the picture stays";
  EXPECT_EQ(dialog.GetX(), 100);
  EXPECT_EQ(dialog.GetY(), 100);
  EXPECT_EQ(dialog.GetWidth(), 200);
  EXPECT_EQ(dialog.GetHeight(), 150);
  EXPECT_TRUE(CScreenPicture() == before) << "the rectangle and the dialog leave nothing behind";
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(DesktopDialogUiTest, EscapeCancelsAndGivesTheMouseAndTheCursorBack) {
  CDesktopDialog cancelled;
  mScript->WhenShown("Select Region", [&] { mScript->Press(WXK_ESCAPE); });
  SetCursor(nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(ShownCursor(), 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(mScript->Finished());
}

TEST(CursorGuardsTest, NestedGuardsGiveTheCursorsBackInReverseOrder) {
  SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
  {
    StWaitCursor wait;
    EXPECT_EQ(ShownCursor(), 32514);
    {
      StSelectCursor select;
      EXPECT_EQ(ShownCursor(), 32646);
      StWaitCursor inner;
      EXPECT_EQ(ShownCursor(), 32514);
    }
    EXPECT_EQ(ShownCursor(), 32514);
  }
  EXPECT_EQ(ShownCursor(), 32513);
  SetCursor(nullptr);
}

}  // namespace
