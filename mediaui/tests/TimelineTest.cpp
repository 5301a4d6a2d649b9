// The slicing time line without a display: the seconds-to-pixels scale of its width, the time
// kept inside the input, the thumb where the time is, a click and a drag of the thumb that set
// the time under the pointer, and the selection that follows the slice under the thumb and goes
// when its slice or the window goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediadata/CSliceVideo.h"
#include "mediaui/CClipwiseNode.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "win32/Windows.h"

namespace {

constexpr int kWidth = 208;  // 200 pixels between the margins of 4

// Every message is recorded before the base class handles it, so counting does not change what a
// listener normally does. Tests clear the list just before the step they measure.
class CHeard final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    messages.push_back(message);
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<LONG> messages;
};

class TimelineTest : public ::testing::Test {
 protected:
  // The time line is a child window, so the popup host has to exist first. The listener is
  // attached before any job is, so it also hears what attaching one causes.
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Slicing", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr));
    ASSERT_TRUE(mTimeline.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 20, kWidth, 40, mHost.GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(1000)));
    mTimeline.AddListener(&mHeard);
  }
  void TearDown() override {
    // The members are destroyed in reverse order, mJob before mTimeline, so the time line lets go
    // of the job here, while both still exist.
    mTimeline.SetObject(nullptr);
    mHost.DestroyWindow();
  }
  // A job over an input of `seconds`, with slices [1, 3] linked to [3, 5], and [6, 7].
  void Open(double seconds) {
    mJob.GetVideoInput().SetDuration(seconds);
    // The first entry spells out std::pair because the list's element type is deduced from it;
    // bare braces alone give no type.
    for (auto [start, end] : {std::pair{1.0, 3.0}, {3.0, 5.0}, {6.0, 7.0}}) {
      auto* slice = new CSliceDuration;
      slice->SetMax(seconds);
      slice->SetEnd(end);
      slice->SetStart(start);
      // The exact comparison holds because `end` is a copy of the literal 3.0. Only the first
      // slice is linked to its successor.
      slice->SetLinkNext(end == 3.0);
      mJob.AddSlice(slice);
    }
    mTimeline.SetObject(&mJob);
  }
  std::string Label() {
    char text[64] = "";
    ::GetWindowText(mTimeline.GetTimeLabel().GetSafeHwnd(), text, sizeof text);
    return text;
  }
  CRect Thumb() {
    CRect thumb;
    // GetWindowRect answers in screen coordinates. Converted to the time line's own, they compare
    // directly with its margins, 4 and 204.
    mTimeline.GetThumb().GetWindowRect(&thumb);
    mTimeline.ScreenToClient(&thumb);
    return thumb;
  }
  // The pointer's message to a window, at a point of the timeline.
  void Pointer(HWND window, UINT message, UINT keys, int x) {
    // Mouse messages carry coordinates of the window that receives them, so the point goes from
    // the time line through the screen to the target. A test can thus name the same x for the time
    // line and for a thumb that has moved meanwhile.
    POINT point{x, 15};
    ::ClientToScreen(mTimeline.GetSafeHwnd(), &point);
    ::ScreenToClient(window, &point);
    ::PostMessage(window, message, keys, MAKELPARAM(point.x, point.y));
    // The message was only posted; emptying the queue here lets the caller check the outcome on
    // its next line.
    DispatchPendingMessages();
  }
  int Count(LONG message) const {
    int count = 0;
    for (LONG heard : mHeard.messages) count += heard == message;
    return count;
  }

  CWnd mHost;
  CClipwiseTimelineWindow mTimeline;
  CSliceVideo mJob;
  CHeard mHeard;
};

TEST_F(TimelineTest, TheWidthBetweenTheMarginsIsTheInputsLengthAndTheTimeStaysInside) {
  // The scale is the 200 usable pixels divided by the duration: 200 / 8 gives 25, 200 / 400 gives
  // 0.5. The thumb's centre is the margin plus time times scale, so 2 s lies at 4 + 50 = 54.
  // Halves go up: 0.02 s gives 4.5 and is expected at 5, 3 s of 400 gives 5.5 and is expected at
  // 6. A zero duration cannot be divided by and expects 10.
  const struct {
    double duration;  // < 0: no job
    double pixelsPerSecond;
    double xScale;
    double asked, kept;
    int thumbCentre;
    const char* label;
  } cases[] = {
      {-1, 10, 1, 5, 0, 4, ""},
      {0, 10, 10, 5, 0, 4, "00:00:00.00/00:00:00.00"},
      {8, 25, 25, 2, 2, 54, "00:00:02.00/00:00:08.00"},
      {8, 25, 25, 8, 8, 204, "00:00:08.00/00:00:08.00"},
      {8, 25, 25, 9.5, 8, 204, "00:00:08.00/00:00:08.00"},
      {8, 25, 25, -3, 0, 4, "00:00:00.00/00:00:08.00"},
      {8, 25, 25, 0.02, 0.02, 5, "00:00:00.00/00:00:08.00"},
      {400, 0.5, 0.5, 3, 3, 6, "00:00:03.00/00:06:40.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    // Each row starts detached, so the row with -1 really runs without a job and a new duration is
    // set before the time line sees it.
    mTimeline.SetObject(nullptr);
    if (c.duration >= 0) {
      mJob.GetVideoInput().SetDuration(c.duration);
      mTimeline.SetObject(&mJob);
    }
    mTimeline.SetTime(c.asked);
    EXPECT_DOUBLE_EQ(mTimeline.GetPixelPerSecond(), c.pixelsPerSecond);
    EXPECT_DOUBLE_EQ(mTimeline.GetXScale(), c.xScale);
    EXPECT_DOUBLE_EQ(mTimeline.GetTime(), c.kept);
    EXPECT_EQ((Thumb().left + Thumb().right) / 2, c.thumbCentre);
    EXPECT_EQ(Thumb().top, 10);
    EXPECT_EQ(Label(), c.label);
  }
}

TEST_F(TimelineTest, ANewTimeIsToldOnceAndSelectsTheSliceUnderTheThumb) {
  Open(8);
  // The time is still 0 and the first slice starts at 1, so nothing is selected yet.
  EXPECT_EQ(mTimeline.GetSelection(), nullptr);
  mHeard.messages.clear();
  const struct {
    double time;
    int slice;  // -1: between slices
  } cases[] = {{1, 0}, {2.5, 0}, {3, 1}, {5, 1}, {5.5, -1}, {7, 2}, {8, -1}};
  for (const auto& c : cases) {
    mHeard.messages.clear();
    mTimeline.SetTime(c.time);
    // The repeated call changes nothing and must stay silent, which keeps the count at 1.
    mTimeline.SetTime(c.time);
    EXPECT_EQ(Count(kTimelineTimeSetMessage), 1) << c.time;
    EXPECT_EQ(mTimeline.GetSelection(), c.slice < 0 ? nullptr : mJob.GetSliceAt(c.slice)) << c.time;
  }
}

TEST_F(TimelineTest, AClickSetsTheTimeUnderThePointerAndLeftOfTheStartGivesZero) {
  Open(8);
  const struct {
    int x;
    double time;
  } cases[] = {{104, 4}, {4, 0}, {1, 0}, {204, 8}, {207, 8}};
  for (const auto& c : cases) {
    mHeard.messages.clear();
    Pointer(mTimeline.GetSafeHwnd(), WM_LBUTTONUP, 0, c.x);
    EXPECT_DOUBLE_EQ(mTimeline.GetTime(), c.time) << c.x;
    // The message comes even when the click leaves the time as it was, as with 4 followed by 1,
    // both at 0.
    EXPECT_EQ(Count(kTimelineTimeDraggedMessage), 1) << c.x;
  }
}

TEST_F(TimelineTest, TheThumbDraggedWithTheLeftButtonAloneSetsTheTimeFromItsCentreInsideTheMargins) {
  Open(8);
  const HWND thumb = mTimeline.GetThumb().GetSafeHwnd();
  // At time 0 the thumb's centre is at x 4, so this press lands on its middle.
  Pointer(thumb, WM_LBUTTONDOWN, MK_LBUTTON, 4);
  EXPECT_TRUE(mTimeline.IsDragging());
  EXPECT_EQ(::GetCapture(), thumb);
  Pointer(thumb, WM_MOUSEMOVE, MK_LBUTTON, 54);
  EXPECT_DOUBLE_EQ(mTimeline.GetTime(), 2);
  // Another button held as well: no drag.
  Pointer(thumb, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, 154);
  // x 154 would have been 6 s; the time keeps the 2 s of the move before.
  EXPECT_DOUBLE_EQ(mTimeline.GetTime(), 2);
  // Beyond the right margin the thumb's centre stays at it.
  Pointer(thumb, WM_MOUSEMOVE, MK_LBUTTON, 300);
  EXPECT_EQ((Thumb().left + Thumb().right) / 2, 204);
  EXPECT_DOUBLE_EQ(mTimeline.GetTime(), 8);
  Pointer(thumb, WM_LBUTTONUP, 0, -50);
  EXPECT_FALSE(mTimeline.IsDragging());
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ((Thumb().left + Thumb().right) / 2, 4);
  EXPECT_DOUBLE_EQ(mTimeline.GetTime(), 0);
  // The two moves with the left button alone and the release make three; neither the press nor the
  // move with two buttons adds one.
  EXPECT_EQ(Count(kTimelineTimeDraggedMessage), 3);
}

TEST_F(TimelineTest, TheSelectionGoesWithItsSliceAndWithTheWindow) {
  Open(8);
  mTimeline.SetTime(2);
  CSliceDuration* selected = mTimeline.GetSelection();
  ASSERT_EQ(selected, mJob.GetSliceAt(0));
  mHeard.messages.clear();
  // The job deletes the slice on its own account, so the time line has to drop its pointer and
  // tell its listeners once.
  mJob.RemoveSliceAtTime(2);
  EXPECT_EQ(mTimeline.GetSelection(), nullptr);
  EXPECT_EQ(Count(kSliceSelectedMessage), 1);
  // A new selection is made first, in the slice [6, 7], so that destroying the window has
  // something to clear.
  mTimeline.SetTime(6.5);
  ASSERT_NE(mTimeline.GetSelection(), nullptr);
  mTimeline.DestroyWindow();
  EXPECT_EQ(mTimeline.GetSelection(), nullptr);
}

TEST_F(TimelineTest, TheNodesDrawTheirTubesFromTheSharedPictures) {
  Open(8);
  EXPECT_EQ(CClipwiseNode::GetTubeHeight(), 11);
  EXPECT_EQ(mTimeline.GetTubeHeight(), 11);
}

}  // namespace
