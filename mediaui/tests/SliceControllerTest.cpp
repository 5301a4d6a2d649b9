// The slicing editor's controller without a display, on a player that steps by a frame of its
// own: where Skip goes from a time, which boundary Move takes and where to, the buttons each
// state enables, the slice time fields and links, and the slices a new input leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mediadata/CSliceVideo.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "mediaui/CSliceVideoController.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "win32/Windows.h"

namespace {

// Drives the slicing controller with real windows, a real job and a player that only does
// arithmetic, so each result can be worked out by hand. The time line supplies the current time
// and through it the current slice; the controller acts on the job, seeks or steps the player, and
// brings the buttons and the slice panel up to date. A test normally fills the job through Slices,
// sets a time and then calls an action. The last two tests build a controller of their own, so
// that the slice, the job or the time line can vanish beneath it.
constexpr double kFrame = 0.04;

// A player at a position it steps itself, with a graph of its own once opened.
class CSteppingPlayer final : public CFilePlaybackAdministrator {
 public:
  bool Create() override { return CreateGraph(); }
  bool Pause() override { return true; }
  bool StepBackward() override { return Step(-kFrame); }
  bool StepForward() override { return Step(kFrame); }
  bool GetPosition(double& seconds) override {
    seconds = position;
    return true;
  }
  // Only records the request and leaves the position alone, so a test can compare the whole list
  // of seeks.
  void SetPosition(double seconds) override { seeks.push_back(seconds); }
  double position = 0;
  int steps = 0;
  std::vector<double> seeks;

 private:
  // The count shows that a step was made even where no boundary moved with it.
  bool Step(double by) {
    position += by;
    ++steps;
    return true;
  }
};

class SliceControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Slicing", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    ASSERT_TRUE(mTimeline.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 208, 40, mHost.GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(1000)));
    // The buttons lie on top of each other because only their enabled state is read, never a click
    // at a point.
    for (int i = 0; i < CSliceVideoController::kButtonCount; ++i)
      ASSERT_TRUE(mButtons[i].Create("", WS_CHILD | WS_VISIBLE, RECT{0, 50, 20, 70}, &mHost, 2000 + i));
    ASSERT_TRUE(mPanel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 80, 300, 60, mHost.GetSafeHwnd(),
                                reinterpret_cast<HMENU>(1100)));
    // The fields and link boxes are children of the panel, so hiding the panel makes
    // IsWindowVisible false for them too.
    ASSERT_TRUE(mStart.CreateControl(WC_EDIT, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 90, 20}, &mPanel, 1101));
    ASSERT_TRUE(mEnd.CreateControl(WC_EDIT, "", WS_CHILD | WS_VISIBLE, RECT{100, 0, 190, 20}, &mPanel, 1102));
    for (CButton* box : {&mLinkPrevious, &mLinkNext})
      ASSERT_TRUE(box->Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 30, 90, 50}, &mPanel, 1103));
    CButton* b = mButtons;
    // Passed in the order of the array, which lets the tests use the controller's button constants
    // as indexes into mButtons and into the flags of Enabled.
    mController.SetVideoControls(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11],
                                 &b[12], &b[13]);
    mController.SetTimeline(&mTimeline);
    mController.SetAdministrator(&mPlayer);
    mController.SetControls(&mPanel, &mStart, &mEnd, &mLinkPrevious, &mLinkNext);
    // The length is set before any slice is added, because a new length replaces the slices
    // already in the job.
    mJob.GetVideoInput().SetDuration(10);
  }
  void TearDown() override {
    // The controller and the time line let go of the job while their windows still exist;
    // destroying the host then takes the child windows with it.
    mController.SetSliceVideo(nullptr);
    mTimeline.SetObject(nullptr);
    mHost.DestroyWindow();
  }
  // Slices of [start, end] in the job, each linked to the next when `linked`.
  static void AddSlices(CSliceVideo& job, std::initializer_list<std::pair<double, double>> ranges, bool linked) {
    for (auto [start, end] : ranges) {
      // The job owns the slice once it is added, so nothing is deleted here.
      auto* slice = new CSliceDuration;
      slice->SetMax(10);
      slice->SetEnd(end);
      slice->SetStart(start);
      slice->SetLinkNext(linked);
      job.AddSlice(slice);
    }
  }
  // Fills the job first and binds it afterwards, so the controller and the time line start from
  // the finished list.
  void Slices(std::initializer_list<std::pair<double, double>> ranges, bool linked = false) {
    AddSlices(mJob, ranges, linked);
    mController.SetSliceVideo(&mJob);
    mTimeline.SetObject(&mJob);
  }
  std::vector<bool> Enabled() {
    std::vector<bool> enabled;
    for (CButton& button : mButtons) enabled.push_back(::IsWindowEnabled(button.GetSafeHwnd()));
    return enabled;
  }
  static std::string Text(CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return static_cast<const char*>(text);
  }

  CWnd mHost;
  CClipwiseTimelineWindow mTimeline;
  CButton mButtons[CSliceVideoController::kButtonCount];
  CWnd mPanel;
  CEntryField mStart, mEnd;
  CButton mLinkPrevious, mLinkNext;
  CSteppingPlayer mPlayer;
  CSliceVideo mJob;
  CSliceVideoController mController;
};

TEST_F(SliceControllerTest, SkipGoesToTheNearestBoundaryBeforeOrAfterTheTime) {
  Slices({{1, 3}, {3, 5}, {7, 8}});
  const struct {
    double time, previous, next;
  } cases[] = {
      {0, 0, 1},    // before the first slice: 0, and its start
      {1, 0, 3},    // on the first start: 0 before it
      {2, 1, 3},    // inside: its own start and end
      {3, 1, 5},    // on the boundary of touching slices: the later slice's
      {5, 3, 7},    // on the last end of touching slices: back to their boundary, on to the next start
      {6, 5, 7},    // between slices
      {8, 7, 10},   // the last end: on to the input's length
      {9.5, 8, 10}, // after the last slice
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(mController.SkipPrevious(c.time), c.previous) << c.time;
    EXPECT_DOUBLE_EQ(mController.SkipNext(c.time), c.next) << c.time;
  }
  // The actions take their start from the time line, not the player: from 2, inside the slice from
  // 1 to 3, they seek to 1 and then to 3.
  mTimeline.SetTime(2);
  mController.ActionSkipBackward();
  mController.ActionSkipForward();
  EXPECT_EQ(mPlayer.seeks, (std::vector<double>{1, 3}));
}

TEST_F(SliceControllerTest, MoveStepsAlwaysAndTakesOnlyTheBoundaryTheThumbIsExactlyOn) {
  Slices({{2, 4}, {6, 8}});
  const struct {
    double time;
    bool forward;
    double start, end;  // the slice at the time afterwards
  } cases[] = {
      {2, false, 2 - kFrame, 4},      // on the start: it moves with the step
      {4 - kFrame, true, 2, 4},       // a frame before the end: nothing moves
      {6, true, 6 + kFrame, 8},
      {8, false, 6, 8 - kFrame},      // on the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    mTimeline.SetTime(c.time);
    // Fetched before the move and kept, since the step may carry the time to where another lookup
    // would give a different answer.
    CSliceDuration* slice = mController.GetSliceDuration();
    ASSERT_TRUE(slice);
    // The time line's time and the player's position are separate here, so both are set. From 2 a
    // step back then lands on 1.96, which becomes the slice's start.
    mPlayer.position = c.time;
    // The player's counter runs on through the cases, so each case checks the difference.
    const int steps = mPlayer.steps;
    c.forward ? mController.ActionMoveForward() : mController.ActionMoveBackward();
    EXPECT_EQ(mPlayer.steps, steps + 1);
    EXPECT_DOUBLE_EQ(slice->GetStart(), c.start);
    EXPECT_DOUBLE_EQ(slice->GetEnd(), c.end);
    // Back as it was for the next case.
    mJob.SetStart(slice, c.start == c.time + kFrame || c.start == c.time - kFrame ? c.time : slice->GetStart());
    mJob.SetEnd(slice, c.end == c.time + kFrame || c.end == c.time - kFrame ? c.time : slice->GetEnd());
  }
}

TEST_F(SliceControllerTest, EachStateEnablesItsButtons) {
  Slices({{2, 4}});
  using B = std::vector<bool>;
  const B off(CSliceVideoController::kButtonCount, false);
  mController.Refresh();
  EXPECT_EQ(Enabled(), off) << "no file open";
  ASSERT_TRUE(mController.Activate());
  // The first nine buttons depend only on a file being open; the last five depend on where the
  // time lies among the slices.
  const B transport{true, true, true, true, true, true, true, true, true, false, false, false, false, false};
  // With one slice from 2 to 4, both ends count as inside it: 2 and 4 offer split and remove like
  // 3, and the two moves besides, while 1 and 5 offer only add.
  const struct {
    double time;
    std::vector<int> more;  // enabled besides the transport
  } cases[] = {
      {1, {CSliceVideoController::kAddSlice}},
      {3, {CSliceVideoController::kSplitVideo, CSliceVideoController::kRemoveSlice}},
      {2, {CSliceVideoController::kSplitVideo, CSliceVideoController::kRemoveSlice,
           CSliceVideoController::kMoveBackward, CSliceVideoController::kMoveForward}},
      {4, {CSliceVideoController::kSplitVideo, CSliceVideoController::kRemoveSlice,
           CSliceVideoController::kMoveBackward, CSliceVideoController::kMoveForward}},
      {5, {CSliceVideoController::kAddSlice}},
  };
  for (const auto& c : cases) {
    // No Refresh follows, so the change of time alone has to bring the buttons up to date.
    mTimeline.SetTime(c.time);
    B expected = transport;
    for (int button : c.more) expected[static_cast<std::size_t>(button)] = true;
    EXPECT_EQ(Enabled(), expected) << c.time;
  }
  mController.Deactivate();
  EXPECT_EQ(Enabled(), off) << "closed";
}

TEST_F(SliceControllerTest, TheSliceTimePanelShowsTheCurrentSliceAndTakesWhatTheModelAllows) {
  Slices({{1, 3}, {3, 5}}, true);
  // Lies before the first slice, so there is no current slice and the whole panel is hidden.
  mTimeline.SetTime(0.5);
  EXPECT_FALSE(::IsWindowVisible(mPanel.GetSafeHwnd())) << "between slices";
  mTimeline.SetTime(2);
  EXPECT_TRUE(::IsWindowVisible(mPanel.GetSafeHwnd()));
  EXPECT_EQ(Text(mStart), "00:00:01.00");
  EXPECT_EQ(Text(mEnd), "00:00:03.00");
  // The panel itself is visible by now, so this box is hidden in its own right: there is no
  // earlier slice to link to.
  EXPECT_FALSE(::IsWindowVisible(mLinkPrevious.GetSafeHwnd())) << "the first slice";
  EXPECT_TRUE(::IsWindowVisible(mLinkNext.GetSafeHwnd()));
  EXPECT_EQ(mLinkNext.GetCheck(), BST_CHECKED);
  // A start at or after the end is refused and the field shows the start again.
  mStart.SetWindowText("00:00:04.00");
  mController.EnterStartTime();
  EXPECT_DOUBLE_EQ(mJob.GetSliceAt(0)->GetStart(), 1);
  EXPECT_EQ(Text(mStart), "00:00:01.00");
  // The digits after the point are not hundredths: 15 of them make half a second, as thirty to the
  // second would, so the start becomes 1.5.
  mStart.SetWindowText("00:00:01.15");
  mController.EnterStartTime();
  EXPECT_DOUBLE_EQ(mJob.GetSliceAt(0)->GetStart(), 1.5);
  // SetCheck sends no click notification, so the controller's handler is called by hand.
  mLinkNext.SetCheck(BST_UNCHECKED);
  mController.EnterLinkNext();
  EXPECT_FALSE(mJob.GetSliceAt(0)->GetLinkNext());
  // In the second slice the box for the previous link shows the link just cleared on the first
  // slice, since both boxes speak of the same joint.
  mTimeline.SetTime(4);
  EXPECT_TRUE(::IsWindowVisible(mLinkPrevious.GetSafeHwnd()));
  EXPECT_EQ(mLinkPrevious.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(::IsWindowVisible(mLinkNext.GetSafeHwnd())) << "the last slice";
}

TEST_F(SliceControllerTest, ANewInputLeavesOneSliceOverItAndAnEmptyOneNone) {
  Slices({{1, 3}, {3, 5}});
  // The order matters: 6 turns two slices into one from 0 to 6, and 0 then removes that one as
  // well.
  for (const double duration : {6.0, 0.0}) {
    mJob.GetVideoInput().SetDuration(duration);
    if (duration == 0) {
      EXPECT_EQ(mJob.GetSliceCount(), 0);
      continue;
    }
    ASSERT_EQ(mJob.GetSliceCount(), 1);
    EXPECT_DOUBLE_EQ(mJob.GetSliceAt(0)->GetStart(), 0);
    EXPECT_DOUBLE_EQ(mJob.GetSliceAt(0)->GetEnd(), duration);
  }
}

TEST_F(SliceControllerTest, AddAndRemoveWorkOnTheTimeUnderTheThumb) {
  Slices({{2, 4}});
  ASSERT_TRUE(mController.Activate());
  mTimeline.SetTime(3);
  // Cuts the slice from 2 to 4 at 3. The time 3 now ends one slice and starts the next, and the
  // later one becomes current.
  mController.ActionSplit();
  ASSERT_EQ(mJob.GetSliceCount(), 2);
  EXPECT_DOUBLE_EQ(mJob.GetSliceAt(1)->GetStart(), 3);
  EXPECT_EQ(mController.GetSliceDuration(), mJob.GetSliceAt(1));
  // Inside the second half, from 3 to 4. Removing it leaves 2 to 3, so 3.5 lies in no slice and
  // adding is possible again.
  mTimeline.SetTime(3.5);
  mController.ActionRemove();
  ASSERT_EQ(mJob.GetSliceCount(), 1);
  EXPECT_EQ(mController.GetSliceDuration(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(mButtons[CSliceVideoController::kAddSlice].GetSafeHwnd()));
  mController.Deactivate();
}

TEST_F(SliceControllerTest, ASliceTheJobDeletesWhileBoundIsForgotten) {
  // Each way the job deletes the bound slice, on a controller whose time line does not follow it.
  const struct {
    const char* what;
    std::function<void(CSliceVideo&)> remove;
  } cases[] = {
      {"removed at its time", [](CSliceVideo& job) { job.RemoveSliceAtTime(2); }},
      {"passed over by the next slice's start", [](CSliceVideo& job) { job.SetStart(job.GetSliceAt(1), 0.5); }},
      {"trimmed away", [](CSliceVideo& job) { job.TrimLeft(4); }},
      {"replaced for a new input", [](CSliceVideo& job) { job.GetVideoInput().SetDuration(6); }},
  };
  // The bound slice is the one from 1 to 3. The time 2 lies in it, a start of 0.5 for the second
  // slice swallows it, a trim up to 4 passes its end, and a new length replaces every slice.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the controller, so the controller is destroyed first and the job is still
    // there to be let go of.
    CSliceVideo job;
    job.GetVideoInput().SetDuration(10);
    AddSlices(job, {{1, 3}, {3, 5}}, true);
    CSliceVideoController alone;
    alone.SetAdministrator(&mPlayer);
    alone.SetControls(&mPanel, &mStart, &mEnd, &mLinkPrevious, &mLinkNext);
    alone.SetSliceVideo(&job);
    // Without a time line nothing selects a slice, so it is bound by hand, and nothing picks
    // another one after the removal.
    alone.SetSliceDuration(job.GetSliceAt(0));
    ASSERT_TRUE(alone.Activate());
    c.remove(job);
    EXPECT_EQ(alone.GetSliceDuration(), nullptr);
    // Every path that reads the slice, worked again.
    alone.Refresh();
    EXPECT_FALSE(::IsWindowVisible(mPanel.GetSafeHwnd()));
    mStart.SetWindowText("00:00:00.05");
    // Goes through the entry's broadcast, the way a user's commit arrives, where the earlier test
    // called the handler directly.
    mStart.Broadcast(kEntryCommittedMessage, &mStart, nullptr);
    alone.EnterLinkPrevious();
    alone.EnterLinkNext();
    alone.ActionMoveForward();
    alone.CheckOnClip();
    alone.CheckBetweenClip();
    EXPECT_TRUE(alone.IsBetweenClip());
    alone.Deactivate();
  }
}

TEST_F(SliceControllerTest, AJobOrTimeLineDestroyedWhileBoundIsForgotten) {
  auto job = std::make_unique<CSliceVideo>();
  job->GetVideoInput().SetDuration(10);
  AddSlices(*job, {{1, 3}}, false);
  auto timeline = std::make_unique<CClipwiseTimelineWindow>();
  ASSERT_TRUE(timeline->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 150, 208, 40, mHost.GetSafeHwnd(),
                                 reinterpret_cast<HMENU>(1200)));
  CSliceVideoController alone;
  alone.SetAdministrator(&mPlayer);
  alone.SetTimeline(timeline.get());
  alone.SetSliceVideo(job.get());
  // Setting the time is enough to select the slice from 1 to 3, so the controller holds a slice, a
  // job and a time line when they start to go.
  timeline->SetTime(2);
  ASSERT_EQ(alone.GetSliceDuration(), job->GetSliceAt(0)) << "selected on the time line";
  // The window goes before the object that wraps it, and the job last, so the controller loses one
  // partner at a time.
  timeline->DestroyWindow();
  timeline.reset();
  job.reset();
  EXPECT_EQ(alone.GetSliceDuration(), nullptr);
  // With the job bound, a skip past the last boundary would end at the input's length of 10; with
  // no input the answer is 0.
  EXPECT_DOUBLE_EQ(alone.SkipNext(2), 0) << "no input any more";
  EXPECT_FALSE(alone.OnDuration(2));
  alone.ActionAdd();
  alone.ActionSkipForward();
  alone.ActionMoveBackward();
  alone.Refresh();
  // The skip above had nowhere to go, so it must not have sent the player anywhere, not even to 0.
  EXPECT_TRUE(mPlayer.seeks.empty());
}

}  // namespace
