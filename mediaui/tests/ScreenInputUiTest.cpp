// The screen capture settings on the display, worked by the real keyboard and pointer and
// stepped by the model's notifications: each mode shows its controls, the region is dragged on
// the frozen screen, and the window is picked by dragging the picker onto another program's
// window; a screenshot of each mode.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "COtherProgram.h"
#include "UiFixture.h"
#include "mediaui/CScreenInputPanel.h"

#include <wx/textctrl.h>

namespace {

// Signs each notification of the object it hears with its code's name.
class CNotifySigns final : public CListener {
 public:
  explicit CNotifySigns(uitest::CUserScript& script) : mScript(script) {}
  bool Respond(LONG code, CBroadcaster*, LONG_PTR, LONG_PTR) override {
    const char name[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                          static_cast<char>(code), 0};
    mScript.Sign(name);
    return true;
  }

 private:
  uitest::CUserScript& mScript;
};

using P = CScreenInputPanel;

class ScreenInputUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mPanel.SetScreenInput(&mInput);
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    const CRect size = mPanel.GetNativeRect();
    mPanel.MoveWindow(8, 8, size.Width(), size.Height());
    mPanel.ShowWindow(SW_SHOW);
    mSigns = std::make_unique<CNotifySigns>(*mScript);
    mInput.AddListener(mSigns.get());
  }
  void TearDown() override {
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Item(UINT id) { return ::GetDlgItem(mPanel.GetSafeHwnd(), static_cast<int>(id)); }
  // The controls the mode shows, as the user sees them: the region's numbers, the region button,
  // the picker with the window's title.
  std::string ShownControls() {
    std::string shown;
    if (Visible(Item(P::kXId)) && Visible(Item(P::kWidthId)) && Visible(Item(P::kHeightLabelId))) shown += "numbers ";
    if (Visible(Item(P::kRegionId))) shown += "region ";
    if (Visible(Item(P::kPickerId)) && Visible(Item(P::kTitleId))) shown += "picker ";
    return shown;
  }
  // The next mode of the list, chosen with the keyboard once a click on the cursor box (which
  // it turns over) has made the frame the window the keys go to; `then` runs when the input has
  // the mode. Each wait is set before the input it waits for.
  void NextMode(std::function<void()> then) {
    mScript->WhenClicked(Item(P::kCursorId), [this, then] {
      mScript->WhenSigned("sccq", then);
      ::SetFocus(Item(P::kModesId));
      mScript->Press(WXK_DOWN);
    });
    mScript->Click(Item(P::kCursorId));
  }
  void Record(const char* mode) {
    shown[mode] = ShownControls();
    Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), std::string("screen-input-") + mode);
  }

  CScreenInput mInput;
  P mPanel;
  std::unique_ptr<CNotifySigns> mSigns;
  std::map<std::string, std::string> shown;
};

TEST_F(ScreenInputUiTest, EachModeShowsItsControlsAndTheRegionAndTheWindowArePickedOnTheScreen) {
  // Beside the program's frame, whose windows come first at a point.
  uitest::COtherProgram other("Other Program", 850, 300, 200, 150);
  std::string xShownInCursorArea, titleShown;
  bool xEnabledInCursorArea = true;
  mScript->WhenShown("Lustrex", [&] {
    Record("screen");
    NextMode([&] {
      Record("region");
      // The region button opens the frozen screen; a drag there is the region.
      mScript->WhenShown("Select Region", [&] {
        mScript->WhenSigned("sccu", [&] {  // the height, stored last
          NextMode([&] {
            Record("window");
            CRect picker;
            mPanel.GetPicker().GetWindowRect(&picker);
            mScript->WhenSigned("sccx", [&] {
              titleShown = Shown(Item(P::kTitleId));
              Record("window-picked");
              NextMode([&] {
                Record("cursor-area");
                xShownInCursorArea = static_cast<const char*>(
                    static_cast<wxTextCtrl*>(Peer(Item(P::kXId)))->GetValue().utf8_str());
                xEnabledInCursorArea = ::IsWindowEnabled(Item(P::kXId)) != FALSE;
                PostQuitMessage(0);
              });
            });
            mScript->PressAt(picker.CenterPoint().x, picker.CenterPoint().y);
            mScript->PointAt(900, 320);
            mScript->PointAt(950, 375);
            mScript->ReleaseAt(950, 375);
          });
        });
        mScript->PressAt(100, 100);
        mScript->PointAt(300, 250);
        mScript->ReleaseAt(300, 250);
      });
      mScript->Click(Item(P::kRegionId));
    });
  });
  RunMessageLoop();
  EXPECT_FALSE(mInput.GetCaptureCursor()) << "the box turned over three times";
  EXPECT_EQ(shown["screen"], "");
  EXPECT_EQ(shown["region"], "numbers region ");
  EXPECT_EQ(shown["window"], "picker ");
  EXPECT_EQ(shown["cursor-area"], "numbers ");
  EXPECT_EQ(mInput.GetX(), 100);
  EXPECT_EQ(mInput.GetY(), 100);
  EXPECT_EQ(mInput.GetWidth(), 200);
  EXPECT_EQ(mInput.GetHeight(), 150);
  EXPECT_EQ(titleShown, "Other Program");
  EXPECT_EQ(xShownInCursorArea, "N/A");
  EXPECT_FALSE(xEnabledInCursorArea);
  bool valid = true;
  EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), "Cursor - 200 x 150");
  EXPECT_TRUE(mScript->Finished());
}

}  // namespace
