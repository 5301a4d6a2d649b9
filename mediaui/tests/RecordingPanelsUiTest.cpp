// The recording settings panels on the display, worked with the real pointer and keyboard and
// stepped by the model's own notifications: a hot key's box and key, the video source's device
// and sound, and the camcorder panel's 4:3 picture; a screenshot of each state.
#include <string>

#include "FixtureCatalogue.h"
#include "UiFixture.h"
#include "mediaui/CDvVideoPanel.h"
#include "mediaui/CHotKeyPanel.h"
#include "mediaui/CVideoSourcePanel.h"

#include <wx/window.h>

namespace {

// Signs each notification of the object it hears, by a name of the test's.
class CNotifySigns final : public CListener {
 public:
  // Starts listening as soon as it is built. The test makes its signers as locals and the model
  // objects are members of the fixture, so each object outlives the signer that hears it.
  CNotifySigns(uitest::CUserScript& script, CBroadcaster& object, const char* name) : mScript(script), mName(name) {
    object.AddListener(this);
  }
  bool Respond(LONG, CBroadcaster*, LONG_PTR, LONG_PTR) override {
    // The notification's code and parameters are ignored, so whatever the object announces signs
    // the one name given here.
    mScript.Sign(mName);
    return true;
  }

 private:
  uitest::CUserScript& mScript;
  std::string mName;
};

class RecordingPanelsUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // asked for here before the frame is used.
    if (HasFatalFailure() || IsSkipped()) return;
    mCatalogue.AddVideoCaptureDevice("Webcam", "/dev/video0");
    mCatalogue.AddVideoCaptureDevice("Capture Card", "/dev/video1");
    // Starts on the first of the two devices, so that one Down in the list has a different device
    // to reach, "Capture Card".
    mVideoSource.SetDevice("Webcam");
    mHotKey.SetLabel("Start Recording");
    mHotKey.SetHotKey(&mKey);
    mVideo.SetVideoSource(&mVideoSource);
    CWnd* frame = mThread.m_pMainWnd;
    ASSERT_TRUE(Place(mHotKey, frame, 8));
    // Stacks the panels with gaps of 8: a hot key panel 60 high would put the video panel at 8 +
    // 60 + 8 = 76.
    const int videoTop = 8 + mHotKey.GetNativeRect().Height() + 8;
    ASSERT_TRUE(Place(mVideo, frame, videoTop));
    ASSERT_TRUE(mCamcorder.CreateInWindow(frame));
    mCamcorder.MoveWindow(8, videoTop + mVideo.GetNativeRect().Height() + 8, 400, 200);
    mCamcorder.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // SetUp may have stopped at any of its assertions, so only panels that got a window are
    // destroyed, and before the base takes the frame down. The casts give the list a single
    // element type.
    for (CPanel* panel : {static_cast<CPanel*>(&mHotKey), static_cast<CPanel*>(&mVideo), static_cast<CPanel*>(&mCamcorder)})
      if (panel->GetSafeHwnd()) panel->DestroyWindow();
    uitest::UiTest::TearDown();
  }
  // The panel at its template's size, shown at a height of the frame.
  static bool Place(CPanel& panel, CWnd* frame, int top) {
    // Reports failure instead of asserting, so that the ASSERT_TRUE in SetUp stops SetUp itself.
    if (!panel.CreateInWindow(frame)) return false;
    const CRect size = panel.GetNativeRect();
    panel.MoveWindow(8, top, size.Width(), size.Height());
    panel.ShowWindow(SW_SHOW);
    return true;
  }
  HWND Item(CPanel& panel, int id) { return ::GetDlgItem(panel.GetSafeHwnd(), id); }

  CFixtureCatalogue mCatalogue;
  CHotKey mKey;
  CVideoSource mVideoSource;
  CHotKeyPanel mHotKey;
  CVideoSourcePanel mVideo;
  CDvVideoPanel mCamcorder;
};

TEST_F(RecordingPanelsUiTest, TheUserSetsAHotKeyAndAVideoSourceAndTheCamcorderPictureKeeps43) {
  CNotifySigns keySigns(*mScript, mKey, "key changed");
  CNotifySigns sourceSigns(*mScript, mVideoSource, "source changed");
  HWND frame = mThread.m_pMainWnd->GetSafeHwnd();
  bool valid = true;
  const bool soundBefore = mVideoSource.GetCaptureAudio();
  std::string summaryAfterShift, summaryAfterKey;
  // The steps nest, each wait being set before the input that ends it. They run inside
  // RunMessageLoop, so the locals they capture by reference are still alive.
  mScript->WhenShown("Lustrex", [&] {
    EXPECT_EQ(Shown(Item(mHotKey, CHotKeyPanel::kLabelId)), "Start Recording");
    // The camcorder's picture on the display: the largest 4:3 rectangle of 400 x 200, centred.
    wxWindow* picture = Peer(mCamcorder.GetVideoWindow().GetSafeHwnd());
    ASSERT_NE(picture, nullptr);
    // 400 x 200 is wider than 4:3, so the height decides: 200 * 4 / 3 gives a width of 267, and
    // half of the remaining 133 leaves 66 on the left.
    EXPECT_EQ(picture->GetPosition(), wxPoint(66, 0));
    EXPECT_EQ(picture->GetSize(), wxSize(267, 200));
    Screenshot(frame, "recording-panels");
    mScript->WhenClicked(Item(mHotKey, CHotKeyPanel::kShiftId), [&] {
      summaryAfterShift = static_cast<const char*>(mHotKey.GetDetailedText(valid));
      mScript->WhenSigned("key changed", [&] {
        summaryAfterKey = static_cast<const char*>(mHotKey.GetDetailedText(valid));
        Screenshot(frame, "recording-panels-hot-key");
        mScript->WhenSigned("source changed", [&] {
          mScript->WhenClicked(Item(mVideo, CVideoSourcePanel::kCaptureAudioId), [&] {
            Screenshot(frame, "recording-panels-video-source");
            PostQuitMessage(0);
          });
          mScript->Click(Item(mVideo, CVideoSourcePanel::kCaptureAudioId));
        });
        ::SetFocus(Item(mVideo, CVideoSourcePanel::kDevicesId));
        mScript->Press(WXK_DOWN);
      });
      ::SetFocus(Item(mHotKey, CHotKeyPanel::kKeysId));
      // One Down moves the list from Esc to Space, and the model's notification, not the key
      // press, starts the next step.
      mScript->Press(WXK_DOWN);
    });
    mScript->Click(Item(mHotKey, CHotKeyPanel::kShiftId));
  });
  RunMessageLoop();
  EXPECT_TRUE(mKey.GetShift());
  EXPECT_EQ(summaryAfterShift, "Start Recording Ctl-Alt-Shift-Esc");
  EXPECT_EQ(mKey.GetKeyCode(), 32) << "the key after Esc in the list";
  EXPECT_EQ(summaryAfterKey, "Start Recording Ctl-Alt-Shift-Space");
  EXPECT_EQ(std::string(mVideoSource.GetDevice()), "Capture Card");
  // Compared with the value read before the click, so the test does not depend on the source's
  // default.
  EXPECT_NE(mVideoSource.GetCaptureAudio(), soundBefore) << "the box's click is stored";
  EXPECT_TRUE(mScript->Finished());
}

}  // namespace
