// The slicing time line on the display, worked by the real pointer and stepped by the windows'
// own messages: the thumb is pressed, dragged along the band with the pointer captured (the time
// and the label follow its centre, past the end it stops at the input's length), and let go; a
// click left of the band's start gives the time 0. Screenshots show the slices' tubes, the linked
// ends and the selected slice.
#include <string>

#include "UiFixture.h"
#include "mediadata/CSliceVideo.h"
#include "mediaui/CClipwiseTimelineWindow.h"

namespace {

constexpr int kTimelineWidth = 408;  // 400 pixels between the margins: 50 a second of 8

class TimelineUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mJob.GetVideoInput().SetDuration(8);
    for (auto [start, end, linked] : {std::tuple{1.0, 3.0, true}, {3.0, 5.0, false}, {6.0, 7.5, false}}) {
      auto* slice = new CSliceDuration;
      slice->SetMax(8);
      slice->SetEnd(end);
      slice->SetStart(start);
      slice->SetLinkNext(linked);
      mJob.AddSlice(slice);
    }
    ASSERT_TRUE(mTimeline.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 20, 20, kTimelineWidth, 40,
                                   mThread.m_pMainWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(1000)));
    mTimeline.SetObject(&mJob);
  }
  void TearDown() override {
    mTimeline.SetObject(nullptr);
    mTimeline.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  // A point of the band on the screen, `x` pixels into the time line.
  wxPoint OnBand(int x) {
    const wxRect timeline = Peer(mTimeline.GetSafeHwnd())->GetScreenRect();
    return {timeline.x + x, timeline.y + 17};
  }
  wxPoint ThumbCentre() {
    const wxRect thumb = Peer(mTimeline.GetThumb().GetSafeHwnd())->GetScreenRect();
    return {thumb.x + thumb.width / 2, thumb.y + 3};
  }
  std::string Label() { return Shown(mTimeline.GetTimeLabel().GetSafeHwnd()); }
  void Shot(const char* name) {
    EXPECT_TRUE(wxtest::SaveScreenshot(Peer(mTimeline.GetSafeHwnd())->GetScreenRect(), name)) << name;
  }

  CSliceVideo mJob;
  CClipwiseTimelineWindow mTimeline;
};

TEST_F(TimelineUiTest, TheThumbDraggedWithThePointerCapturedSetsTheTimeAndAClickLeftOfTheBandGivesZero) {
  const HWND thumb = mTimeline.GetThumb().GetSafeHwnd();
  mScript->WhenPainted(mTimeline.GetSafeHwnd(), [&] {
    Shot("timeline-slices");
    const wxPoint at = ThumbCentre();
    mScript->PressAt(at.x, at.y);
  });
  bool captured = false;
  mScript->WhenPumped(thumb, WM_LBUTTONDOWN, [&] {
    captured = mTimeline.IsDragging() && ::GetCapture() == thumb;
    const wxPoint to = OnBand(4 + 100);  // two seconds in
    mScript->PointAt(to.x, to.y);
  });
  double atTwo = -1;
  std::string labelAtTwo;
  mScript->WhenPumped(thumb, WM_MOUSEMOVE, [&] {
    atTwo = mTimeline.GetTime();
    labelAtTwo = Label();
    // Far past the end, off the time line: the capture keeps the pointer's messages coming.
    const wxPoint to = OnBand(kTimelineWidth + 150);
    mScript->PointAt(to.x, to.y);
  });
  double past = -1;
  mScript->WhenPumped(thumb, WM_MOUSEMOVE, [&] {
    past = mTimeline.GetTime();
    const wxPoint to = OnBand(kTimelineWidth + 150);
    mScript->ReleaseAt(to.x, to.y);
  });
  bool released = false;
  mScript->WhenPumped(thumb, WM_LBUTTONUP, [&] {
    released = !mTimeline.IsDragging() && ::GetCapture() == nullptr;
    Shot("timeline-dragged-to-the-end");
    const wxPoint left = OnBand(1);
    mScript->ClickAt(left.x, left.y);
  });
  double clicked = -1;
  mScript->WhenPumped(mTimeline.GetSafeHwnd(), WM_LBUTTONUP, [&] { clicked = mTimeline.GetTime(); });
  mTimeline.InvalidateRect(nullptr);
  RunModalLoop([&] { return mScript->Finished() || mScript->TimedOut(); });
  EXPECT_TRUE(captured);
  EXPECT_NEAR(atTwo, 2, 0.03) << "the thumb's centre under the pointer";
  EXPECT_EQ(labelAtTwo, "00:00:02.00/00:00:08.00") << atTwo;
  EXPECT_DOUBLE_EQ(past, 8);
  EXPECT_TRUE(released);
  EXPECT_DOUBLE_EQ(clicked, 0);
  EXPECT_EQ(mTimeline.GetSelection(), nullptr) << "no slice at 0";
}

}  // namespace
