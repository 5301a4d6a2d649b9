// The transport bar and the recording window on the display, worked by the real pointer: a clip
// of four colours plays in the video window, pauses, steps, is sought with the slider
// and stops, and each picture in the window is the clip's frame at the slider's position as
// ffmpeg decodes it; the recording window shows its texts over a clock the test sets.
#include <cstdlib>
#include <string>

#include "codecstestsupport/PlayerSuite.h"
#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CPlayBackPanel.h"
#include "mediaruntime/CRecordingWindow.h"
#include "mediaruntime/ResourceIds.h"

namespace {

using namespace mediaruntime;

constexpr int kWidth = 160, kHeight = 120;

// Two seconds each of red, green, blue and yellow pictures at 25 a second, with a tone: long
// enough that a loaded machine's late click still finds it playing.
std::string ColourClip() {
  const std::string path = UMediaClips::Folder().File("colours.avi");
  if (UMediaClips::Folder().Exists("colours.avi")) return path;
  std::string graph;
  const char* colours[] = {"red", "lime", "blue", "yellow"};
  for (int i = 0; i < 4; ++i)
    graph += std::string("color=") + colours[i] + ":s=160x120:r=25:d=2[c" + std::to_string(i) + "];";
  graph += "[c0][c1][c2][c3]concat=n=4[out0]";
  const int ran = UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", graph, "-f", "lavfi",
                                       "-i", "sine=frequency=440:sample_rate=44100:duration=8", "-c:v", "mjpeg", "-q:v",
                                       "3", "-c:a", "pcm_s16le", path});
  return ran == 0 ? path : "";
}

// The middle pixel of the clip's frame at `seconds`, as ffmpeg decodes it.
COLORREF FrameColour(const std::string& clip, double seconds) {
  std::string pixel;
  UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-ss", std::to_string(seconds), "-i", clip, "-frames:v", "1",
                       "-vf", "crop=2:2:" + std::to_string(kWidth / 2) + ":" + std::to_string(kHeight / 2), "-f",
                       "rawvideo", "-pix_fmt", "rgb24", "-"},
                      &pixel);
  if (pixel.size() != 12) return CLR_INVALID;  // 2 x 2: the chroma of a 4:2:2 picture spans two columns
  return RGB(static_cast<BYTE>(pixel[0]), static_cast<BYTE>(pixel[1]), static_cast<BYTE>(pixel[2]));
}

bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
  return a != CLR_INVALID && b != CLR_INVALID && close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
}

class PlaybackUiTest : public uitest::UiTest {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  void TearDown() override {
    mPanel.SetGraph(nullptr);
    mPanel.DestroyWindow();
    mRecording.SetAdministrator(nullptr);
    mRecording.DestroyWindow();
    mPlayer.Release();
    mVideo.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Frame() const { return mThread.m_pMainWnd->GetSafeHwnd(); }
  HWND Control(int id) const { return ::GetDlgItem(mPanel.GetSafeHwnd(), id); }
  void WaitUntilShown() {
    bool shown = false;
    mScript->WhenShown("Lustrex", [&] { shown = true; });
    ASSERT_TRUE(WaitFor([&] { return shown; }));
  }
  double Position() {
    double seconds = -1;
    mPlayer.GetGraph()->GetPosition(seconds);
    return seconds;
  }
  int SliderPosition() const { return static_cast<int>(::SendMessage(Control(kTimeSliderId), TBM_GETPOS, 0, 0)); }
  COLORREF VideoPixel() const {
    const wxRect area = Peer(mVideo.GetSafeHwnd())->GetScreenRect();
    return wxtest::ScreenPixel(wxPoint(area.x + area.width / 2, area.y + area.height / 2));
  }
  // Once the slider shows where the paused graph is, the window shows the clip's frame there.
  void ExpectTheFrameAtTheSlider(const std::string& clip, const char* shot) {
    ASSERT_TRUE(WaitFor([&] { return mPlayer.IsPaused() && SliderPosition() == static_cast<int>(Position() * 100 + 0.5); }));
    const COLORREF expected = FrameColour(clip, SliderPosition() * 0.01);
    WaitFor([&] { return Near(VideoPixel(), expected); });
    EXPECT_TRUE(Near(VideoPixel(), expected)) << shot << ": the window shows " << std::hex << VideoPixel()
                                              << ", the clip at " << std::dec << SliderPosition() << "/100 s is "
                                              << std::hex << expected;
    Screenshot(Frame(), shot);
  }

  CDirectShowWindow mVideo;
  CPlayBackPanel mPanel;
  CFilePlaybackAdministrator mPlayer;
  CRecordingWindow mRecording;
};

TEST_F(PlaybackUiTest, AClipPlaysPausesStepsIsSoughtAndStopsFromTheBar) {
  const std::string clip = ColourClip();
  ASSERT_FALSE(clip.empty()) << "ffmpeg could not write the clip";
  ASSERT_TRUE(mVideo.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 8, 8, 320, 240, Frame(), nullptr));
  ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
  mPanel.MoveWindow(8, 256, 560, mPanel.GetNativeRect().Height());
  mPanel.ShowWindow(SW_SHOW);
  mPlayer.SetFilePath(clip.c_str());
  mPlayer.SetVideoWindow(&mVideo);
  ASSERT_TRUE(mPlayer.Create());
  mPanel.SetGraph(mPlayer.GetGraph());
  WaitUntilShown();
  ASSERT_TRUE(WaitFor([&] { return Shown(Control(kTimeTextId)) == "00:00:00/00:00:08"; }));
  Screenshot(Frame(), "playback-ready");
  // The panel was laid out wider first: the slider gave back the room it had, up to the time.
  const wxRect slider = Peer(Control(kTimeSliderId))->GetScreenRect(), time = Peer(Control(kTimeTextId))->GetScreenRect();
  EXPECT_LT(slider.GetRight(), time.GetLeft()) << "the slider ends before the time text";

  mScript->Click(Control(kPlayButtonId));
  ASSERT_TRUE(WaitFor([&] { return mPlayer.IsPlaying() && Position() >= 1.3; })) << "it plays";
  mScript->Click(Control(kPauseButtonId));
  ExpectTheFrameAtTheSlider(clip, "playback-paused");
  EXPECT_GE(Position(), 1.3) << "paused where it played to";

  const double before = Position();
  mScript->Click(Control(kStepForwardButtonId));
  ASSERT_TRUE(WaitFor([&] { return Position() > before; })) << "a step on";
  ExpectTheFrameAtTheSlider(clip, "playback-stepped");

  // A click on the slider at four fifths of its length.
  const int slid = SliderPosition();
  const wxRect bar = Peer(Control(kTimeSliderId))->GetScreenRect();
  mScript->ClickAt(bar.x + bar.width * 4 / 5, bar.y + bar.height / 2);
  ASSERT_TRUE(WaitFor([&] { return std::abs(SliderPosition() - slid) > 50; })) << "the slider moved";
  ExpectTheFrameAtTheSlider(clip, "playback-sought");
  EXPECT_GT(Position(), 4.0);

  mScript->Click(Control(kStopButtonId));
  ASSERT_TRUE(WaitFor([&] { return mPlayer.IsStopped() && Shown(Control(kTimeTextId)) == "00:00:00/00:00:08"; }));
  EXPECT_EQ(Position(), 0);
  Screenshot(Frame(), "playback-stopped");
}

DWORD sNow = 0;
DWORD Now() { return sNow; }

TEST_F(PlaybackUiTest, TheRecordingWindowShowsTheStatusAndTheRecordedTime) {
  const std::string clip = ColourClip();
  ASSERT_FALSE(clip.empty());
  sNow = 5000;
  mRecording.SetClock(&Now);
  ASSERT_TRUE(mRecording.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 8, 8, 240, 80, Frame(), nullptr));
  mPlayer.SetFilePath(clip.c_str());
  ASSERT_TRUE(mPlayer.Create());
  mRecording.SetAdministrator(&mPlayer);
  WaitUntilShown();
  const wxRect area = Peer(mRecording.GetSafeHwnd())->GetScreenRect();
  EXPECT_EQ(wxtest::ScreenPixel(wxPoint(area.x + area.width - 3, area.y + 3)), RGB(174, 174, 255)) << "light blue";
  EXPECT_STREQ(mRecording.GetStatus(), "Ready");
  Screenshot(Frame(), "recording-ready");

  ASSERT_TRUE(mPlayer.Play());
  sNow += 65000;
  ASSERT_TRUE(WaitFor([&] { return std::string(mRecording.GetTimecode()) == "00:01:05"; })) << "the tick shows the time";
  EXPECT_STREQ(mRecording.GetStatus(), "Recording...");
  Screenshot(Frame(), "recording-running");

  ASSERT_TRUE(mPlayer.Pause());
  sNow += 30000;
  EXPECT_STREQ(mRecording.GetStatus(), "Paused");
  EXPECT_STREQ(mRecording.GetTimecode(), "00:01:05");
  Screenshot(Frame(), "recording-paused");
}

}  // namespace
