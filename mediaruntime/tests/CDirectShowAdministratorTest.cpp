// The administrator base: its build and tear-down sequence over input and output sets that log
// what they are asked, the relayed completion and play-state, and a whole run through real
// filters with and without a video window.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "LoggedSets.h"
#include "RuntimeFixture.h"
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/CDirectShowWindow.h"

namespace {

using AdministratorTest = RuntimeTest;

// One row for each way the build can end. The members of a task left out keep their defaults: {}
// builds everything, so the first three default to true, while the refused row has to set the
// fourth itself.
TEST_F(AdministratorTest, BuildAndTearDownSequences) {
  const struct {
    const char* name;
    STask task;
    bool created;
    // The calls in exact order. After a failure the sets made so far are taken down at once,
    // output before input. In the refused row the sets are disconnected twice: once right after
    // the prompt, then again by the same tear-down that Release logs for a complete build.
    const char* log;
  } table[] = {
      {"complete", {}, true,
       "CreateInputFilters in.wrappers in.filters in.connect CreateOutputFilters out.filters out.connect(video)"},
      {"no input set", {false}, false, "CreateInputFilters"},
      {"input fails", {true, false}, false,
       "CreateInputFilters in.disconnect in.release ~in"},
      {"no output set", {true, true, false}, false,
       "CreateInputFilters in.wrappers in.filters in.connect CreateOutputFilters in.disconnect in.release ~in"},
      {"connection refused", {true, true, true, true}, false,
       "CreateInputFilters in.wrappers in.filters in.connect CreateOutputFilters out.filters out.connect(video) "
       "PromptConnectFailure out.disconnect in.disconnect out.disconnect in.disconnect out.release ~out "
       "in.release ~in"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // Declared before the administrator and so destroyed after it, which leaves the log valid for
    // calls made during destruction.
    SLog log;
    CLoggedAdministrator administrator(log, c.task);
    EXPECT_EQ(administrator.Create(), c.created);
    EXPECT_EQ(log.text, c.log);
    EXPECT_EQ(administrator.GetGraph() != nullptr, c.created);  // a failure leaves nothing
    log.text.clear();
    administrator.Release();
    // After a failed Create the sets are gone already, so Release has nobody to ask and the log
    // stays empty.
    EXPECT_EQ(log.text, c.created ? "out.disconnect in.disconnect out.release ~out in.release ~in" : "");
    EXPECT_EQ(administrator.GetGraph(), nullptr);
  }
}

TEST_F(AdministratorTest, ASecondCreateStartsFromNothing) {
  SLog log;
  CLoggedAdministrator administrator(log, {});
  CGraphListener graphListener;
  ASSERT_TRUE(administrator.Create());
  // The listener sits on the graph itself, not on the administrator, so it hears only this one
  // graph go.
  administrator.GetGraph()->AddListener(&graphListener);
  log.text.clear();
  ASSERT_TRUE(administrator.Create());
  // Position 0 means that the whole tear-down of the first build comes before the first step of
  // the second.
  EXPECT_EQ(log.text.find("out.disconnect in.disconnect out.release ~out in.release ~in CreateInputFilters"), 0u)
      << log.text;
  EXPECT_EQ(graphListener.Count(kSeekerDisconnectedMessage), 1);  // the first graph's seeker went
  EXPECT_NE(administrator.GetGraph(), nullptr);
  administrator.Release();
  EXPECT_EQ(graphListener.Count(kSeekerDisconnectedMessage), 1);  // the second is not listened to
}

TEST_F(AdministratorTest, WithoutAGraphNothingRunsAndNothingBreaks) {
  CDirectShowAdministrator administrator;
  EXPECT_FALSE(administrator.Create());  // the base has no sets
  EXPECT_EQ(administrator.GetGraph(), nullptr);
  EXPECT_FALSE(administrator.Play());
  EXPECT_FALSE(administrator.Stop());
  EXPECT_FALSE(administrator.Pause());
  EXPECT_FALSE(administrator.StepForward());
  EXPECT_FALSE(administrator.StepBackward());
  // With no graph the administrator counts as stopped, whereas a CDirectShowGraph without its
  // manager answers false to IsStopped.
  EXPECT_TRUE(administrator.IsStopped());
  EXPECT_FALSE(administrator.IsPlaying());
  EXPECT_FALSE(administrator.IsPaused());
  // The -1 shows that a failing GetPosition leaves its argument as it was.
  double position = -1;
  EXPECT_FALSE(administrator.GetPosition(position));
  EXPECT_EQ(position, -1);
  administrator.SetPosition(1);
  administrator.SetStop(1);
}

TEST_F(AdministratorTest, PlayStateIsRelayedAndAStoppedGraphIsNotStoppedAgain) {
  SLog log;
  CLoggedAdministrator administrator(log, {});
  CGraphListener listener;
  administrator.AddListener(&listener);
  ASSERT_TRUE(administrator.Create());
  // Far more frames than the few calls below can use up, so the run is still going when IsPlaying
  // and Stop are checked.
  administrator.Input()->SetFrameCount(1000000);
  EXPECT_FALSE(administrator.Stop());  // stopped already
  EXPECT_EQ(listener.Count(kPlayStateMessage), 0);
  EXPECT_TRUE(administrator.Pause());
  EXPECT_TRUE(administrator.IsPaused());
  EXPECT_FALSE(administrator.Pause());
  EXPECT_TRUE(administrator.Play());
  EXPECT_TRUE(administrator.IsPlaying());
  EXPECT_FALSE(administrator.StepForward());  // only while paused
  EXPECT_FALSE(administrator.StepBackward());
  EXPECT_TRUE(administrator.Stop());
  EXPECT_TRUE(administrator.IsStopped());
  double position = -1;
  ASSERT_TRUE(administrator.GetPosition(position));
  // Stop also rewinds: the position reads 0 after a run.
  EXPECT_EQ(position, 0.0);
  // One message each for Pause, Play and Stop. The refused Stop, Pause and steps add none.
  EXPECT_EQ(listener.Count(kPlayStateMessage), 3);
  // The relay puts the administrator in the sender's place and passes the graph as the second
  // pointer.
  for (const auto& [first, second] : listener.pointers) {
    EXPECT_EQ(first, &administrator);
    EXPECT_EQ(second, administrator.GetGraph());
  }
  EXPECT_EQ(log.text.find("PromptPlayFailure"), std::string::npos);
  administrator.RemoveListener(&listener);
}

// The graph's event notification reaches it through the window's messages. In the round without a
// window nothing makes the graph drain its events, so the completion is never broadcast and the
// state doesn't change.
TEST_F(AdministratorTest, CompletionThroughTheVideoWindowStopsRewindsAndIsRelayed) {
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  for (bool withWindow : {true, false}) {
    SCOPED_TRACE(withWindow ? "with a window" : "without a window");
    SLog log;
    CLoggedAdministrator administrator(log, {});
    CGraphListener listener;
    administrator.AddListener(&listener);
    // Set before Create, which hands the new graph to the window as part of the build.
    administrator.SetVideoWindow(withWindow ? &window : nullptr);
    ASSERT_TRUE(administrator.Create());
    EXPECT_EQ(window.GetGraph(), withWindow ? administrator.GetGraph() : nullptr);
    administrator.Input()->SetFrameCount(kFrames);
    // Without a clock the samples are not held back until their presentation times, so the run
    // ends quickly.
    administrator.GetGraph()->TurnOffReferenceClock();
    ASSERT_TRUE(administrator.Play());
    // Both rounds wait for the last sample. Without a window this is the only sign that the stream
    // has run through, and it makes the missing completion below mean something.
    ASSERT_TRUE(CEventWindow::PumpUntil([&] { return administrator.Output()->Counts().samples == kFrames; }));
    if (withWindow) {
      ASSERT_TRUE(CEventWindow::PumpUntil([&] { return listener.Count(kGraphCompleteMessage) > 0; }));
      EXPECT_EQ(listener.Count(kGraphCompleteMessage), 1);
      // Codes and pointers are recorded side by side. The play-state message comes first, so the
      // completion's index has to be looked up.
      const auto complete = std::find(listener.codes.begin(), listener.codes.end(), kGraphCompleteMessage);
      const auto& [first, second] = listener.pointers[static_cast<std::size_t>(complete - listener.codes.begin())];
      EXPECT_EQ(first, &administrator);
      EXPECT_EQ(second, administrator.GetGraph());
      // The listener doesn't mark the completion as handled, so the graph stops and rewinds
      // itself.
      EXPECT_TRUE(administrator.IsStopped());
      double position = -1;
      ASSERT_TRUE(administrator.GetPosition(position));
      EXPECT_EQ(position, 0.0);
    } else {
      DispatchPendingMessages();
      EXPECT_EQ(listener.Count(kGraphCompleteMessage), 0);
      // All frames have been delivered, yet the state remains playing until someone handles the
      // completion.
      EXPECT_TRUE(administrator.IsPlaying());
    }
    administrator.Release();
    EXPECT_EQ(window.GetGraph(), nullptr);  // a deleted graph leaves the window
    administrator.RemoveListener(&listener);
  }
}

}  // namespace
