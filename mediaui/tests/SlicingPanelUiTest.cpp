// The slicing editor on the display, worked by the real pointer: a clip dropped on the picture
// opens as one slice; the time line's thumb is dragged (the time and the picture follow), and the
// editor's buttons split the clip, trim its start, unlink and link two slices with the slice time
// panel's box, and remove a slice. Screenshots of each step.
#include <functional>
#include <string>

#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "enginebase/UTimecodeUtils.h"
#include "mediaui/CClipwisePanel.h"
#include "testsupport/TestFolders.h"

#include <wx/dnd.h>
#include <wx/textentry.h>

namespace {

constexpr double kClipSeconds = 3.0;

class SlicingPanelUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
    mClip = UMediaClips::Clip("holiday.avi", "160x120:rate=25", "sample_rate=22050", kClipSeconds,
                              {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(mClip.empty());
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.MoveWindow(8, 8, mPanel.GetNativeRect().Width() + 60, mPanel.GetNativeRect().Height());
    mPanel.ShowWindow(SW_SHOW);
    mPanel.SetDrawText("Drop a video here");
    bool shown = false;
    mScript->WhenShown("Lustrex", [&] { shown = true; });
    ASSERT_TRUE(WaitFor([&] { return shown; }));
  }
  void TearDown() override {
    mPanel.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Frame() const { return mThread.m_pMainWnd->GetSafeHwnd(); }
  HWND Control(int id) const { return ::GetDlgItem(mPanel.GetSafeHwnd(), id); }
  bool WaitFor(const std::function<bool()>& done) {
    RunModalLoop([&] { return done() || mScript->TimedOut(); });
    return done();
  }
  // What the desktop hands the window when the user drops the file on it.
  static void Drop(HWND window, const std::string& path) {
    wxWindow* widget = Peer(window);
    wxDropTarget* target = widget->GetDropTarget();
    for (wxWindow* child : widget->GetChildren())
      if (!target) target = child->GetDropTarget();
    ASSERT_TRUE(target) << "the window takes dropped files";
    wxArrayString names;
    names.Add(wxString::FromUTF8(path));
    static_cast<wxFileDropTarget*>(target)->OnDropFiles(10, 10, names);
  }
  // The clip opened as a drop on the picture, paused on its first frame.
  void Open() {
    Drop(mPanel.GetVideoWindow().GetSafeHwnd(), mClip);
    ASSERT_TRUE(WaitFor([&] { return mPanel.GetPlayback().IsPaused() && Job().GetSliceCount() == 1; }));
  }
  CSliceVideo& Job() { return mPanel.GetVideo(); }
  CClipwiseTimelineWindow& Timeline() { return mPanel.GetTimeline(); }
  // The thumb pressed, dragged with the pointer to the time's place on the band, and let go.
  void DragThumbTo(double seconds) {
    const HWND thumb = Timeline().GetThumb().GetSafeHwnd();
    const wxRect band = Peer(Timeline().GetSafeHwnd())->GetScreenRect();
    const wxRect at = Peer(thumb)->GetScreenRect();
    const int x = band.x + Timeline().GetXOrigin() + static_cast<int>(Timeline().GetPixelPerSecond() * seconds + 0.5);
    const int y = at.y + 3;
    bool released = false;
    mScript->PressAt(at.x + at.width / 2, y);
    mScript->WhenPumped(thumb, WM_LBUTTONDOWN, [&, x, y] { mScript->PointAt(x, y); });
    mScript->WhenPumped(thumb, WM_MOUSEMOVE, [&, x, y] { mScript->ReleaseAt(x, y); });
    mScript->WhenPumped(thumb, WM_LBUTTONUP, [&] { released = true; });
    ASSERT_TRUE(WaitFor([&] { return released; }));
    EXPECT_NEAR(Timeline().GetTime(), seconds, 0.02) << "the time under the thumb's centre";
  }
  // A click on one of the editor's buttons, once the panel has handled it.
  void ClickButton(int id, const std::function<bool()>& done) {
    ASSERT_TRUE(::IsWindowEnabled(Control(id))) << id;
    mScript->Click(Control(id));
    ASSERT_TRUE(WaitFor(done)) << id;
  }
  void Shot(const char* name) {
    bool painted = false;
    mScript->WhenPainted(Timeline().GetSafeHwnd(), [&] {
      Screenshot(Frame(), name);
      painted = true;
    });
    Timeline().Invalidate();
    ASSERT_TRUE(WaitFor([&] { return painted; })) << name;
  }
  // The text a field shows.
  static std::string Typed(HWND field) {
    auto* entry = dynamic_cast<wxTextEntry*>(Peer(field));
    return entry ? std::string(entry->GetValue().utf8_str()) : std::string();
  }
  double Start(int index) { return Job().GetSliceAt(index)->GetStart(); }
  double End(int index) { return Job().GetSliceAt(index)->GetEnd(); }

  TestEnvironment mEnvironment;
  std::string mClip;
  CClipwisePanel mPanel;
};

TEST_F(SlicingPanelUiTest, AClipIsSplitTrimmedLinkedAndRemovedWithTheEditorsButtons) {
  Screenshot(Frame(), "slicing-empty");
  Open();
  EXPECT_EQ(Start(0), 0);
  EXPECT_NEAR(End(0), kClipSeconds, 0.05);
  EXPECT_EQ(Shown(Timeline().GetTimeLabel().GetSafeHwnd()).substr(0, 12), "00:00:00.00/");
  Shot("slicing-opened");

  // Split at 1 s and at 2 s: three slices, each linked to the next.
  DragThumbTo(1.0);
  const double first = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 2; });
  DragThumbTo(2.0);
  const double second = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 3; });
  EXPECT_EQ(End(0), first);
  EXPECT_EQ(Start(1), first);
  EXPECT_EQ(End(1), second);
  EXPECT_EQ(Start(2), second);
  EXPECT_TRUE(Job().GetSliceAt(0)->GetLinkNext());
  EXPECT_TRUE(Job().GetSliceAt(1)->GetLinkNext());
  EXPECT_EQ(Timeline().GetSelection(), Job().GetSliceAt(2)) << "the boundary is the later slice's";
  EXPECT_FALSE(::IsWindowEnabled(Control(CClipwisePanel::kAddSliceId))) << "on a slice, Split is the button";
  Shot("slicing-split");

  // The first slice's start trimmed to half a second.
  DragThumbTo(0.5);
  const double trimmed = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSetStartTimeId, [&] { return Start(0) == trimmed; });
  EXPECT_EQ(Typed(mPanel.GetTimePanel().GetStartEntry().GetSafeHwnd()), std::string(UTimecodeUtils::Format(trimmed)))
      << "the selected slice's start in its field";
  Shot("slicing-trimmed");

  // The middle slice unlinked from the first, and linked again, with the box of the time panel.
  DragThumbTo(1.5);
  ASSERT_EQ(Timeline().GetSelection(), Job().GetSliceAt(1));
  CButton& linkPrevious = mPanel.GetTimePanel().GetLinkPreviousBox();
  ASSERT_TRUE(Visible(linkPrevious.GetSafeHwnd()));
  EXPECT_EQ(linkPrevious.GetCheck(), BST_CHECKED);
  mScript->Click(linkPrevious.GetSafeHwnd());
  ASSERT_TRUE(WaitFor([&] { return !Job().GetSliceAt(0)->GetLinkNext(); })) << "unlinked";
  Shot("slicing-unlinked");
  mScript->Click(linkPrevious.GetSafeHwnd());
  ASSERT_TRUE(WaitFor([&] { return Job().GetSliceAt(0)->GetLinkNext(); })) << "linked again";
  EXPECT_EQ(Start(1), End(0));
  Shot("slicing-linked");

  // The last slice removed: the one before it is no longer linked to it.
  DragThumbTo(2.5);
  ClickButton(CClipwisePanel::kRemoveSliceId, [&] { return Job().GetSliceCount() == 2; });
  EXPECT_FALSE(Job().GetSliceAt(1)->GetLinkNext());
  EXPECT_EQ(Timeline().GetSelection(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(Control(CClipwisePanel::kAddSliceId))) << "between slices, Add is the button";
  EXPECT_FALSE(Visible(mPanel.GetTimePanel().GetSafeHwnd())) << "no slice to show";
  Shot("slicing-removed");
}

}  // namespace
