// The preview panel without a display, on files that ffmpeg writes: which files each media type
// accepts and what their probe leaves in the bound records, a validate-only panel that keeps no
// graph, and where the video window goes.
#include <gtest/gtest.h>

#include <string>

#include "codecstestsupport/MediaFixtures.h"
#include "codecstestsupport/PlayerSuite.h"
#include "mediaui/CVideoPanel.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "win32/CommonDialogs.h"

namespace {

// One second of 320 x 240 pictures at 25 frames a second, with 44100 Hz sound. The probe's results
// are compared with these same numbers below, so the two have to change together.
std::string Video() { return UMediaClips::Clip("preview.avi", "320x240:rate=25", "sample_rate=44100", 1.0, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}); }
// The empty picture source leaves a file with sound alone: one channel at 22050 Hz, a rate that
// tells it apart from the video clip.
std::string Sound() { return UMediaClips::Clip("preview.wav", "", "sample_rate=22050", 1.0, {"-ac", "1", "-c:a", "pcm_s16le"}); }

class VideoPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  // Requests left by an earlier test would be counted as this one's, so they are cleared first.
  // The input and output records are bound before the file, so that they are in place when a path
  // is set and probed.
  void SetUp() override {
    ClearDialogAnswers();
    // An MFC frame window deletes itself when its window is destroyed, so it is made with new and
    // TearDown destroys the window without a delete.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
    mThread.m_pMainWnd = frame;
    ASSERT_TRUE(mPanel.CreateInWindow(frame));
    mPanel.SetVideoInput(&mInput);
    mPanel.SetVideoOutput(&mOutput);
    mPanel.SetFile(&mFile);
  }
  void TearDown() override {
    mPanel.DestroyWindow();
    // The pointer is still null when SetUp stopped at the frame's assertion. The panel goes before
    // the frame, which is its parent and would otherwise take the panel's window along.
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
    ClearDialogAnswers();
  }

  CWinThread mThread;
  CPersistFile mFile;
  CVideoInput mInput;
  CVideoOutput mOutput;
  CVideoPanel mPanel;
};

// Each row sets a media type and then a path, and the panel answers at once: a refused file leaves
// the path empty, an accepted one leaves a paused preview and filled records.
TEST_F(VideoPanelTest, EachMediaTypeAcceptsItsFilesAndTheProbeFillsTheRecords) {
  const struct {
    LONG mediaType;
    const char* file;
    bool accepted;
    bool told;  // the user hears of the refusal
  } table[] = {{CVideoPanel::kNeedsVideo, "preview.avi", true, false}, {CVideoPanel::kNeedsVideo, "preview.wav", false, true},
               {CVideoPanel::kNeedsAudio, "preview.wav", true, false}, {CVideoPanel::kNeedsBoth, "preview.wav", false, true},
               {CVideoPanel::kNeedsBoth, "preview.avi", true, false}};
  ASSERT_FALSE(Video().empty());
  ASSERT_FALSE(Sound().empty());
  for (const auto& c : table) {
    SCOPED_TRACE(std::to_string(c.mediaType) + " " + c.file);
    mPanel.SetMediaType(c.mediaType);
    // The fourth row uses the file that the third left accepted. Clearing the path first makes
    // every row start from none, so an empty path after a refusal is the result of that row.
    mFile.SetFilePath("");
    mFile.SetFilePath(UMediaClips::Folder().File(c.file).c_str());
    EXPECT_EQ(mFile.GetFilePath().IsEmpty(), !c.accepted);
    // Takes the requests out as it reads them, so the accepted third row counts 0 although the
    // second row had 1.
    const auto asked = TakeMessageBoxRequests();
    EXPECT_EQ(asked.size(), c.told ? 1u : 0u);
    if (c.told && !asked.empty()) {
      EXPECT_EQ(asked[0].text, std::string(c.file) + " does not contain recognizable video.");
    }
    // A refused file has no preview and no fresh records, so the checks below do not apply to it.
    if (!c.accepted) continue;
    EXPECT_NE(mPanel.GetAdministrator().GetGraph(), nullptr) << "the preview stays";
    EXPECT_TRUE(mPanel.GetAdministrator().IsPaused()) << "on its first frame";
    EXPECT_NEAR(mInput.GetDuration(), 1.0, 0.1);
    EXPECT_NE(mInput.GetSplitterType(), kSplitterAuto);
    const bool video = std::string(c.file) == "preview.avi";
    EXPECT_EQ(mInput.GetAudioInfo().GetSampleRate(), video ? 44100u : 22050u);
    if (video) {
      EXPECT_EQ(mInput.GetVideoInfo().GetWidth(), 320);
      EXPECT_EQ(mInput.GetVideoInfo().GetHeight(), 240);
      EXPECT_NEAR(mInput.GetVideoInfo().GetFrameRate(), 25, 0.01);
      EXPECT_EQ(mInput.GetVideoInfo().GetOriginalAspectRatio(), 4.0 / 3.0);
    }
  }
  mFile.SetFilePath((UMediaClips::Folder().Path() + "notes.txt").c_str());
  // The temporary stream is destroyed at the end of this statement, which writes the text out and
  // closes the file before the panel opens it.
  std::ofstream(UMediaClips::Folder().File("notes.txt")) << "no pictures here";
  mFile.SetFilePath(UMediaClips::Folder().File("notes.txt").c_str());
  EXPECT_TRUE(mFile.GetFilePath().IsEmpty());
  const auto asked = TakeMessageBoxRequests();
  // The path set before the file was written may have brought a request of its own, so the last
  // one is compared and the number is left open.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "notes.txt does not contain recognizable video.");
  // The last row of the table left a graph, so a null one here shows that the refusal also ended
  // the earlier preview.
  EXPECT_EQ(mPanel.GetAdministrator().GetGraph(), nullptr);
}

// Validating still probes the file and fills the input record, but no graph remains afterwards.
// Changes of scaling and aspect ratio must not bring one back either.
TEST_F(VideoPanelTest, AValidatingPanelKeepsNoGraphAndMakesNoPreviewAgain) {
  mPanel.SetValidateOnly(true);
  mFile.SetFilePath(Video().c_str());
  EXPECT_FALSE(mFile.GetFilePath().IsEmpty());
  EXPECT_EQ(mInput.GetVideoInfo().GetWidth(), 320);
  EXPECT_EQ(mPanel.GetAdministrator().GetGraph(), nullptr);
  mOutput.SetScaling(kPanScan);
  mInput.GetVideoInfo().SetAspectRatio(16.0 / 9.0);
  EXPECT_EQ(mPanel.GetAdministrator().GetGraph(), nullptr) << "no preview is made again";
}

// The window gets the largest rectangle of the output's ratio that fits above the playback bar,
// centred in the room left over.
TEST_F(VideoPanelTest, TheVideoWindowTakesTheOutputRatioAboveTheBar) {
  // What lies below the bar's top stays as the panel grows.
  CRect bar, client;
  mPanel.GetPlayBackPanel().GetWindowRect(&bar);
  mPanel.ScreenToClient(&bar);
  mPanel.GetClientRect(&client);
  // Height from the bar's top to the panel's bottom. Adding it to the wanted height gives a panel
  // whose video area is exactly that high, whatever the bar measures.
  const int below = client.bottom - bar.top;
  // Worked from the table: 400 wide at 16:9 is 225 high, which leaves 75 of 300; half, cut to 37,
  // goes above, so the bottom is 262. At 1:1 the height limits: 300 wide, with 50 on each side. At
  // 4:3 in 600 x 300 the width is 400, with 100 on each side.
  const struct {
    int width, areaHeight;
    double ratio;
    CRect placed;
  } table[] = {{400, 300, 16.0 / 9.0, {0, 37, 400, 262}}, {400, 300, 1.0, {50, 0, 350, 300}}, {600, 300, 4.0 / 3.0, {100, 0, 500, 300}}};
  for (const auto& c : table) {
    mOutput.SetAspectRatio(c.ratio);
    mPanel.MoveWindow(0, 0, c.width, c.areaHeight + below);
    CRect placed;
    mPanel.GetVideoWindow().GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the table counts from the panel's own
    // corner.
    mPanel.ScreenToClient(&placed);
    const auto text = [](const CRect& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    EXPECT_EQ(text(placed), text(c.placed)) << c.width << " " << c.ratio;
  }
  mPanel.SetVideoOutput(nullptr);  // 4:3 without an output
  // An area of 400 x 300 is itself 4:3, so the window has to fill it without a margin.
  mPanel.MoveWindow(0, 0, 400, 300 + below);
  CRect placed;
  mPanel.GetVideoWindow().GetWindowRect(&placed);
  mPanel.ScreenToClient(&placed);
  EXPECT_EQ(placed.Width(), 400);
  EXPECT_EQ(placed.Height(), 300);
}

}  // namespace
