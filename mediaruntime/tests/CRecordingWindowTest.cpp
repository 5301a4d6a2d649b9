// The recording status window over a real player's graph and a clock the test sets: the status
// and the recorded time through recording, pauses and stops, and drawing only what changed.
#include <string>

#include "codecstestsupport/PlayerSuite.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CRecordingWindow.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"

namespace {

DWORD sNow = 0;
DWORD Now() { return sNow; }

// Counts the times the status is drawn.
class CCountingWindow final : public CRecordingWindow {
 public:
  void DrawStatusText(CDC* dc) override {
    ++statusDrawn;
    CRecordingWindow::DrawStatusText(dc);
  }
  int statusDrawn = 0;
};

class RecordingWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  void SetUp() override {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 200}));
    mThread.m_pMainWnd = frame;
    sNow = 1000;
    mWindow.SetClock(&Now);
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 240, 80, *frame, nullptr));
    const std::string clip = UMediaClips::Clip("recorded.wav", "", "sample_rate=8000", 60, {"-ac", "1"});
    mRecorder.SetFilePath(clip.c_str());
    ASSERT_TRUE(mRecorder.Create());
    mWindow.SetAdministrator(&mRecorder);
  }
  void TearDown() override {
    mWindow.SetAdministrator(nullptr);
    mWindow.DestroyWindow();
    mRecorder.Release();
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
  }
  // The clock moves on, and the time is shown as the half-second tick shows it.
  std::string After(DWORD milliseconds) {
    sNow += milliseconds;
    mWindow.SetTimecode(mWindow.CalculateTimecode());
    return static_cast<const char*>(mWindow.GetTimecode());
  }

  CWinThread mThread;
  CCountingWindow mWindow;
  CFilePlaybackAdministrator mRecorder;
};

TEST_F(RecordingWindowTest, TheTimeLeavesOutThePauses) {
  EXPECT_STREQ(mWindow.GetStatus(), "Ready");
  EXPECT_STREQ(mWindow.GetTimecode(), "00:00:00");
  ASSERT_TRUE(mRecorder.Play());  // 1003 from the administrator
  EXPECT_STREQ(mWindow.GetStatus(), "Recording...");
  EXPECT_EQ(After(10000), "00:00:10");

  ASSERT_TRUE(mRecorder.Pause());
  EXPECT_STREQ(mWindow.GetStatus(), "Paused");
  EXPECT_EQ(After(5000), "00:00:10") << "the time stands while paused";

  ASSERT_TRUE(mRecorder.Play());
  mRecorder.Broadcast(kPlayStateMessage, &mRecorder, nullptr);  // a second word of the same state
  EXPECT_EQ(After(10000), "00:00:20") << "10 s, a 5 s pause, 10 s";

  ASSERT_TRUE(mRecorder.Stop());
  EXPECT_STREQ(mWindow.GetStatus(), "Ready");
  EXPECT_STREQ(mWindow.GetTimecode(), "00:00:00");
  ASSERT_TRUE(mRecorder.Play());
  EXPECT_EQ(After(3000), "00:00:03") << "a new recording starts from zero";
}

TEST_F(RecordingWindowTest, AnUnchangedStatusIsNotDrawnAgain) {
  ASSERT_TRUE(mRecorder.Play());
  UpdateWindow(mWindow.GetSafeHwnd());
  const int drawn = mWindow.statusDrawn;
  After(500);
  After(500);
  EXPECT_EQ(mWindow.statusDrawn, drawn) << "the ticks changed only the time";
  ASSERT_TRUE(mRecorder.Pause());
  EXPECT_GT(mWindow.statusDrawn, drawn);
}

TEST(RecordingWindow, WithoutAnAdministratorItIsReady) {
  CRecordingWindow window;
  EXPECT_STREQ(window.CalculateStatus(), "Ready");
  EXPECT_STREQ(window.CalculateTimecode(), "00:00:00");
  window.Refresh();  // nothing to follow
  EXPECT_STREQ(window.GetStatus(), "");
}

}  // namespace
