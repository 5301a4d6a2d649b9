// The transport bar and the connection window over graphs of real files that ffmpeg writes: what
// the slider and the time text show, what the buttons and the slider's release do in each run
// state, and what is left when the graph goes away.
#include <string>

#include "codecstestsupport/PlayerSuite.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CPlayBackPanel.h"
#include "mediaruntime/CSimplePlaybackPanel.h"
#include "mediaruntime/ResourceIds.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "testsupport/Deadlines.h"

namespace {

using namespace mediaruntime;

// A sound of 90.5 s and a picture of 2 s.
std::string LongSound() {
  // The half second tells the two displays apart: the slider can show it, the time text cannot.
  return UMediaClips::Clip("long.wav", "", "sample_rate=8000", 90.5, {"-ac", "1", "-c:a", "pcm_s16le"});
}
std::string ShortVideo() {
  // MJPEG codes each picture on its own, so a seek can land on any frame; 25 a second makes a
  // frame 0.04 s, the least a step may move.
  return UMediaClips::Clip("short.avi", "160x120:rate=25", "", 2.0, {"-c:v", "mjpeg", "-q:v", "5"});
}

constexpr int kTransport[] = {kPlayButtonId, kPauseButtonId, kStopButtonId, kStepBackwardButtonId,
                              kStepForwardButtonId, kTimeSliderId};

class PlaybackPanelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  void SetUp() override {
    // Not deleted here: an MFC frame window deletes itself when it is destroyed, which TearDown
    // brings about.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 200}));
    mThread.m_pMainWnd = frame;
    ASSERT_TRUE(mPanel.CreateInWindow(frame));
  }
  void TearDown() override {
    // The panel lets go of the graph before the player that owns it is released, and goes before
    // the frame it sits in.
    mPanel.SetGraph(nullptr);
    mPanel.DestroyWindow();
    mPlayer.Release();
    // Null when SetUp failed before the frame was handed over.
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
  }
  CDirectShowGraph* Open(const std::string& path) {
    mPlayer.SetFilePath(path.c_str());
    EXPECT_TRUE(mPlayer.Create()) << path;
    // The graph belongs to mPlayer, so the pointer returned is good only until mPlayer.Release().
    mPanel.SetGraph(mPlayer.GetGraph());
    return mPlayer.GetGraph();
  }
  HWND Control(int id) const { return ::GetDlgItem(mPanel.GetSafeHwnd(), id); }
  std::string Time() const {
    char text[64] = "";
    GetWindowText(Control(kTimeTextId), text, sizeof text);
    return text;
  }
  int Slider(UINT message) const { return static_cast<int>(::SendMessage(Control(kTimeSliderId), message, 0, 0)); }
  bool AllEnabled(bool enabled) const {
    // One control in the other state is enough for false, so AllEnabled(false) means that all are
    // disabled, not merely that some are.
    for (int id : kTransport)
      if ((IsWindowEnabled(Control(id)) != FALSE) != enabled) return false;
    return true;
  }
  // SendMessage returns after the handler has run, so a test can check the result at once.
  void Press(int id) { mPanel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id))); }
  // The user lets go of the slider at `steps`.
  void ReleaseSliderAt(int steps) {
    ::SendMessage(Control(kTimeSliderId), TBM_SETPOS, TRUE, steps);
    // Setting the position by message notifies nobody, so the release notification is sent by
    // hand, after the position the handler is to read.
    NMHDR notify{Control(kTimeSliderId), static_cast<UINT_PTR>(kTimeSliderId), NM_RELEASEDCAPTURE};
    mPanel.SendMessage(WM_NOTIFY, kTimeSliderId, reinterpret_cast<LPARAM>(&notify));
  }
  static double Position(CDirectShowGraph& graph) {
    // Stays -1 if the graph gives no position, which no test takes for a real one.
    double seconds = -1;
    graph.GetPosition(seconds);
    return seconds;
  }

  CWinThread mThread;
  CPlayBackPanel mPanel;
  CFilePlaybackAdministrator mPlayer;
};

TEST_F(PlaybackPanelsTest, WithoutAGraphTheBarIsDisabledAndSaysNothing) {
  EXPECT_TRUE(AllEnabled(false));
  EXPECT_EQ(Time(), "");
}

TEST_F(PlaybackPanelsTest, TheSliderCountsHundredthsAndStandsStillWhileTheUserHoldsIt) {
  CDirectShowGraph* graph = Open(LongSound());
  ASSERT_TRUE(graph);
  EXPECT_TRUE(AllEnabled(true));
  mPanel.ReflectSeeker();
  // 90.5 s times 100 steps; the text drops the half second and shows 00:01:30.
  EXPECT_EQ(Slider(TBM_GETRANGEMAX), 9050);
  EXPECT_EQ(Slider(TBM_GETPOS), 0);
  EXPECT_EQ(Time(), "00:00:00/00:01:30");

  graph->SetPosition(30.5);
  // Holding the mouse capture is what marks the slider as dragged, so the tick leaves both slider
  // and text at 0 though the graph is at 30.5 s.
  SetCapture(Control(kTimeSliderId));  // the user drags the thumb
  mPanel.ReflectSeeker();
  EXPECT_EQ(Slider(TBM_GETPOS), 0) << "a tick does not move the slider under the pointer";
  EXPECT_EQ(Time(), "00:00:00/00:01:30");
  ReleaseCapture();
  mPanel.ReflectSeeker();
  EXPECT_EQ(Slider(TBM_GETPOS), 3050);
  EXPECT_EQ(Time(), "00:00:30/00:01:30");

  mPlayer.Release();  // the graph goes: the bar falls back
  // Nobody called SetGraph(nullptr): the panel drops its pointer when the graph is released.
  EXPECT_EQ(mPanel.GetGraph(), nullptr);
  EXPECT_TRUE(AllEnabled(false));
  EXPECT_EQ(Time(), "");
}

TEST_F(PlaybackPanelsTest, StepsMoveOnlyAPausedGraph) {
  CDirectShowGraph* graph = Open(ShortVideo());
  ASSERT_TRUE(graph);
  const struct {
    const char* state;
    int button;
    // The rows share one graph, so each puts it into its own state before pressing the step
    // button.
    bool moves;
  } table[] = {{"stopped", kStepForwardButtonId, false},
               {"paused", kStepForwardButtonId, true},
               {"paused", kStepBackwardButtonId, true},
               {"playing", kStepForwardButtonId, false}};
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.button));
    const std::string state = c.state;
    if (state == "stopped") Press(kStopButtonId);
    if (state == "paused") {
      Press(kPauseButtonId);
      // The pause may finish after the button's handler returns, and a step counts only once the
      // graph is paused.
      ASSERT_TRUE(WaitUntil([&] { return graph->IsPaused(); }, true));
      // The middle of the 2 s clip leaves room for a step either way.
      graph->SetPosition(1.0);
    }
    if (state == "playing") Press(kPlayButtonId);
    const double before = Position(*graph);
    Press(c.button);
    const double after = Position(*graph);
    if (!c.moves) {
      // A playing graph moves on by itself between the two readings, so it gets half a second of
      // slack; a stopped one must not move.
      EXPECT_NEAR(after, before, state == "playing" ? 0.5 : 1e-6);
      continue;
    }
    // A frame (0.04 s), or 1/15 s where the seeker has no frames.
    const double moved = c.button == kStepForwardButtonId ? after - before : before - after;
    EXPECT_GE(moved, 0.04 - 1e-6);
    EXPECT_LE(moved, 1.0 / 15 + 1e-6);
  }
  Press(kStopButtonId);
  EXPECT_TRUE(graph->IsStopped());
  // Stop also rewinds; it does not leave the graph where the steps took it.
  EXPECT_EQ(Position(*graph), 0);
}

TEST_F(PlaybackPanelsTest, LettingGoOfTheSliderShowsTheFrameThereAndKeepsAPlayingGraphPlaying) {
  CDirectShowGraph* graph = Open(ShortVideo());
  ASSERT_TRUE(graph);
  // Needed before the release: a trackbar starts with a range of 0 to 100 and would cut 120 down
  // to 100, a seek to 1.0 s instead of 1.2 s.
  mPanel.ReflectSeeker();  // the slider's range
  const struct {
    int press;
    bool playsAfter;
  } table[] = {{kStopButtonId, false}, {kPauseButtonId, false}, {kPlayButtonId, true}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.press);
    Press(c.press);
    ReleaseSliderAt(120);
    if (c.playsAfter) {
      EXPECT_TRUE(graph->IsPlaying());
      // Step 120 is 1.2 s; the graph plays on from there, so only the lower bound is certain.
      EXPECT_GE(Position(*graph), 1.2);
      continue;
    }
    // This holds for the stopped row too: letting go of the slider takes a stopped graph to
    // paused.
    EXPECT_TRUE(graph->IsPaused()) << "paused, so the frame at the new position shows";
    EXPECT_NEAR(Position(*graph), 1.2, 1e-6);
  }
}

TEST(SimplePlaybackPanel, SaysWhetherASeekerIsConnected) {
  CSimplePlaybackPanel window;
  EXPECT_STREQ(window.GetText(), "Testing");
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  window.SetGraph(&graph);
  EXPECT_STREQ(window.GetText(), "Connected");
  graph.ConnectSeeker();
  graph.DisconnectSeeker();
  // The text follows the graph's seeker without another SetGraph.
  EXPECT_STREQ(window.GetText(), "Disconnected");
  // The graph is declared after the window and so destroyed before it; detaching first leaves the
  // window no dangling pointer.
  window.SetGraph(nullptr);
}

}  // namespace
