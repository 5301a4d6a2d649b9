// The preview panel and the input panels on the display: a video dropped on the preview's
// window is probed, accepted and shown on its first frame, and the input panels show what the
// probe found; a file without video dropped there is refused with the message the user answers;
// the user works the input panels' tabs and their "Reset" with the pointer.
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "codecstestsupport/PlayerSuite.h"
#include "mediaui/CAspectRatioPanel.h"
#include "mediaui/CInputPanel.h"
#include "mediaui/CVideoPanel.h"

#include <wx/dnd.h>
#include <wx/msgdlg.h>

namespace {

class PreviewPanelsUiTest : public uitest::UiTest {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  void TearDown() override {
    mPreview.DestroyWindow();
    mInputs.DestroyWindow();
    mRatios.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Frame() const { return mThread.m_pMainWnd->GetSafeHwnd(); }
  // At its template's size, unless given one.
  template <class Panel>
  void Place(Panel& panel, int x, int y, int width = 0, int height = 0) {
    ASSERT_TRUE(panel.CreateInWindow(mThread.m_pMainWnd));
    const CRect native = panel.GetNativeRect();
    panel.MoveWindow(x, y, width ? width : native.Width(), height ? height : native.Height());
    panel.ShowWindow(SW_SHOW);
  }

  CPersistFile mFile;
  CVideoInput mInput;
  CVideoOutput mOutput;
  CVideoPanel mPreview;
  CInputPanel mInputs;
  CAspectRatioPanel mRatios;
};

TEST_F(PreviewPanelsUiTest, ADroppedVideoIsProbedAndShownAndAFileWithoutVideoIsRefused) {
  const std::string clip = UMediaClips::Clip("dropped.avi", "320x240:rate=25", "sample_rate=44100", 2.0,
                                             {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
  ASSERT_FALSE(clip.empty());
  Place(mPreview, 8, 8, 440, 330);
  Place(mInputs, 456, 8);
  Place(mRatios, 8, 8 + mInputs.GetNativeRect().Height() + 8);  // below both
  mPreview.SetDrawText("Drop a video here");
  mPreview.SetFile(&mFile);
  mPreview.SetVideoInput(&mInput);
  mPreview.SetVideoOutput(&mOutput);
  mInputs.SetVideoInput(&mInput);
  mRatios.SetVideoInput(&mInput.GetVideoInfo());
  mRatios.SetVideoOutput(&mOutput);
  bool shown = false;
  mScript->WhenShown("Lustrex", [&] { shown = true; });
  ASSERT_TRUE(WaitFor([&] { return shown; }));
  Screenshot(Frame(), "preview-empty");

  DropFile(mPreview.GetVideoWindow().GetSafeHwnd(), clip);
  ASSERT_TRUE(WaitFor([&] { return mPreview.GetAdministrator().IsPaused(); })) << "the first frame shows";
  EXPECT_EQ(std::string(mFile.GetFilePath()), clip);
  HWND video = mInputs.GetVideoPanel().GetSafeHwnd();
  ASSERT_TRUE(WaitFor([&] { return Shown(::GetDlgItem(video, CVideoInputPanel::kWidthId)) == "320"; }));
  EXPECT_EQ(Shown(::GetDlgItem(video, CVideoInputPanel::kHeightId)), "240");
  EXPECT_EQ(Shown(::GetDlgItem(video, CVideoInputPanel::kFrameRateId)), "25 fps - PAL");
  bool pictured = false;
  mScript->WhenPainted(mPreview.GetSafeHwnd(), [&] {
    Screenshot(Frame(), "preview-accepted");
    pictured = true;
  });
  mPreview.Invalidate();
  ASSERT_TRUE(WaitFor([&] { return pictured; }));

  // The audio tab, chosen with the pointer, shows the sound.
  HWND tabs = ::GetDlgItem(mInputs.GetSafeHwnd(), CInputPanel::kTabsId);
  const wxRect strip = Peer(tabs)->GetScreenRect();
  mScript->ClickAt(strip.x + strip.width * 11 / 20, strip.y + 12);  // on "Audio", the second tab
  ASSERT_TRUE(WaitFor([&] { return Visible(mInputs.GetAudioPanel().GetSafeHwnd()); })) << "the audio tab";
  EXPECT_EQ(Shown(::GetDlgItem(mInputs.GetAudioPanel().GetSafeHwnd(), CAudioInputPanel::kSampleRateId)),
            "44.1 khz - CD Quality");
  pictured = false;
  mScript->WhenPainted(mInputs.GetAudioPanel().GetSafeHwnd(), [&] {
    Screenshot(Frame(), "preview-audio-tab");
    pictured = true;
  });
  mInputs.GetAudioPanel().Invalidate();
  ASSERT_TRUE(WaitFor([&] { return pictured; }));

  // A ratio changed, then "Reset" clicked: the probed ratio again.
  mInput.GetVideoInfo().SetAspectRatio(2.35);
  mScript->Click(::GetDlgItem(mRatios.GetSafeHwnd(), CAspectRatioPanel::kResetId));
  ASSERT_TRUE(WaitFor([&] { return mInput.GetVideoInfo().GetAspectRatio() == 4.0 / 3.0; })) << "Reset";

  // A file without video: the message, answered with Return, and the path emptied.
  const std::string notes = UMediaClips::Folder().File("notes.txt");
  std::ofstream(notes) << "no pictures here";
  std::string said;
  mScript->WhenDesktopDialogUp([&] {
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(mScript->DesktopDialog())) said = box->GetMessage().utf8_string();
    Screenshot(Frame(), "preview-refused");
    mScript->Press(WXK_RETURN);
  });
  DropFile(mPreview.GetVideoWindow().GetSafeHwnd(), notes);
  ASSERT_TRUE(WaitFor([&] { return mScript->Finished() && mFile.GetFilePath().IsEmpty(); }));
  EXPECT_EQ(said, "notes.txt does not contain recognizable video.");
  EXPECT_EQ(mPreview.GetAdministrator().GetGraph(), nullptr);
}

}  // namespace
