// The slicing editor without a display, on clips that ffmpeg writes: an opened clip becomes one
// slice over the whole file with the editor's buttons on, and a file without video is refused and
// leaves no input; a saved job loaded with its slices; the names the export's help text
// announces; an export on converters that only pretend hands the picture to the loop and back,
// when it ends, is cancelled, cannot start at all or every slice fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PretendConverter.h"
#include "codecstestsupport/MediaFixtures.h"
#include "codecstestsupport/PlayerSuite.h"
#include "mediaui/CClipwisePanel.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "win32/CommonDialogs.h"
#include "win32/Dialog.h"

namespace {

using Controller = CSliceVideoController;

// Two seconds at 25 frames a second, so a frame lasts 0.04 seconds and the tolerance of 0.05 on
// the duration is little more than one frame. The file's name is where slices_1, slices_2 and the
// rest come from in the tests below.
std::string Clip() {
  return UMediaClips::Clip("slices.avi", "160x120:rate=25", "sample_rate=22050", 2.0, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
}

// A slice loop on pretend converters, or on none at all.
class CPretendSliceLoop final : public CClipwiseLoop {
 public:
  // With false the loop gets no converter at all, which is how a test makes an export fail before
  // its first slice.
  explicit CPretendSliceLoop(bool makes = true) : mMakes(makes) {}
  CDirectShowAdministrator* CreateAdministrator() override {
    // The assignment belongs to the middle operand, so the pointer stays null when nothing is
    // made.
    return mMakes ? converter = new CPretendConverter : nullptr;
  }

  CPretendConverter* converter = nullptr;

 private:
  bool mMakes;
};

class SlicingPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPlayerSuite::SetUp(); }
  static void TearDownTestSuite() { CPlayerSuite::TearDown(); }
  void SetUp() override {
    ClearDialogAnswers();
    ClearModalDialogAnswers();
    // Not deleted here: an MFC frame window deletes itself once its window is destroyed, which
    // TearDown sees to.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
    mThread.m_pMainWnd = frame;
    ASSERT_TRUE(mPanel.CreateInWindow(frame));
    mPanel.ShowWindow(SW_SHOW);
    // The exported files go to a folder of the test's own, so a file that must already exist is
    // there only when the test writes it.
    mPanel.GetVideo().GetOutputFile().SetFilePath(mOut.Path().c_str());
  }
  void TearDown() override {
    // The panel is a member and a child of the frame, so its window goes first, while its parent
    // still exists.
    mPanel.DestroyWindow();
    // Still null if SetUp gave up before the frame was made.
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
    ClearDialogAnswers();
    ClearModalDialogAnswers();
  }
  // The file offered to the picture as a drop is; whether the panel took it.
  bool Drop(const std::string& path) {
    bool taken = false;
    // The listener answers through the last argument; if none takes the path, the flag keeps its
    // false.
    mPanel.GetVideoWindow().Broadcast(kImportPathMessage, path.c_str(), &taken);
    return taken;
  }
  // The states in a fixed order: play, split, add, move backward. The expected lists below rely on
  // it.
  std::vector<bool> Enabled() {
    std::vector<bool> enabled;
    for (int id : {CClipwisePanel::kPlayId, CClipwisePanel::kSplitVideoId, CClipwisePanel::kAddSliceId,
                   CClipwisePanel::kMoveBackwardId})
      enabled.push_back(::IsWindowEnabled(::GetDlgItem(mPanel.GetSafeHwnd(), id)));
    return enabled;
  }
  // The panel owns the loop from here on, so the returned reference holds only until the next
  // SetLoop. Call it before Export; the loop's converter is null until the export asks for one.
  CPretendSliceLoop& UseLoop(bool makes = true) {
    auto loop = std::make_unique<CPretendSliceLoop>(makes);
    CPretendSliceLoop& kept = *loop;
    mPanel.SetLoop(std::move(loop));
    return kept;
  }
  // The picture is the playback's again, on the input's first frame.
  void ExpectPlaybackBack() {
    EXPECT_FALSE(mPanel.IsExporting());
    // Checked before the comparison below, which two null graphs would pass as well.
    EXPECT_NE(mPanel.GetPlayback().GetGraph(), nullptr) << "the input opened again";
    EXPECT_EQ(mPanel.GetVideoWindow().GetGraph(), mPanel.GetPlayback().GetGraph()) << "the picture is the playback's";
    EXPECT_TRUE(mPanel.GetController().IsVideoOn());
    EXPECT_FALSE(mPanel.GetProgressDialog().GetSafeHwnd()) << "no progress dialog left";
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }

  CWinThread mThread;
  TempFolder mOut;
  CClipwisePanel mPanel;
};

// Follows one panel through a good file and then a bad one. The refused file does not bring the
// earlier clip back: path, duration, slices and graph are all cleared, and the buttons return to
// their state before anything was opened.
TEST_F(SlicingPanelTest, AnOpenedClipIsOneSliceAndAFileWithoutVideoLeavesNoInput) {
  ASSERT_FALSE(Clip().empty());
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false})) << "nothing open";
  ASSERT_TRUE(Drop(Clip()));
  CSliceVideo& job = mPanel.GetVideo();
  EXPECT_NEAR(job.GetVideoInput().GetDuration(), 2.0, 0.05);
  EXPECT_EQ(job.GetVideoInput().GetVideoInfo().GetWidth(), 160);
  ASSERT_EQ(job.GetSliceCount(), 1);
  EXPECT_EQ(job.GetSliceAt(0)->GetStart(), 0);
  // Compared exactly, since the slice's end must be the duration that was read and not a rounded
  // copy of it.
  EXPECT_EQ(job.GetSliceAt(0)->GetEnd(), job.GetVideoInput().GetDuration());
  EXPECT_TRUE(mPanel.GetPlayback().IsPaused()) << "on the first frame";
  EXPECT_EQ(mPanel.GetTimeline().GetSelection(), job.GetSliceAt(0)) << "the slice under the thumb";
  // On the slice's start: split, move; Add only between slices.
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, true}));
  EXPECT_TRUE(::IsWindowVisible(mPanel.GetTimePanel().GetSafeHwnd()));
  EXPECT_TRUE(Messages().empty());

  const std::string notes = UMediaClips::Folder().File("notes.txt");
  UMediaClips::Folder().Write("notes.txt", "no pictures here");
  // Refused with one message that gives the file's name without its folder.
  EXPECT_FALSE(Drop(notes));
  EXPECT_EQ(Messages(), std::vector<std::string>{"notes.txt does not contain recognizable video."});
  EXPECT_TRUE(job.GetInputFile().GetFilePath().IsEmpty());
  EXPECT_EQ(job.GetVideoInput().GetDuration(), 0);
  EXPECT_EQ(job.GetSliceCount(), 0);
  EXPECT_EQ(mPanel.GetPlayback().GetGraph(), nullptr);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(::IsWindowVisible(mPanel.GetTimePanel().GetSafeHwnd())) << "no slice to show";
}

TEST_F(SlicingPanelTest, ASavedJobLoadsWithItsSlicesAndItsInputOpen) {
  ASSERT_TRUE(Drop(Clip()));
  // Leaves two slices, 0 to 0.8 and 0.8 to the end, so that the saved file has a boundary to bring
  // back.
  mPanel.GetController().Split(0.8);
  mPanel.GetVideo().GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  ASSERT_TRUE(mPanel.Save("slicing.ini"));

  // A second panel, so whatever it shows can only have come from the saved file.
  CClipwisePanel other;
  ASSERT_TRUE(other.CreateInWindow(mThread.m_pMainWnd));
  ASSERT_TRUE(other.Load("slicing.ini"));
  const CSliceVideo& job = other.GetVideo();
  EXPECT_EQ(std::string(job.GetInputFile().GetFilePath()), Clip());
  ASSERT_EQ(job.GetSliceCount(), 2) << "the same file's length keeps the slices";
  // An exact comparison: 0.8 has to survive being written and read back without losing digits.
  EXPECT_EQ(job.GetSliceAt(0)->GetEnd(), 0.8);
  EXPECT_EQ(job.GetSliceAt(1)->GetStart(), 0.8);
  EXPECT_EQ(job.GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_TRUE(other.GetPlayback().IsPaused()) << "the input open on its first frame";
  // A load that fails must leave the job already open as it was.
  EXPECT_FALSE(other.Load("missing.ini"));
  EXPECT_EQ(job.GetSliceCount(), 2);
  // The panel is local and its window is a child of the fixture's frame, so it is destroyed here,
  // before the object goes out of scope.
  other.DestroyWindow();
}

// Up to three slices are all named, the last one joined with "and"; with five, the first three are
// followed by dots. One slice takes the singular "file", several take "files".
TEST_F(SlicingPanelTest, TheHelpTextNamesTheFirstThreeSlices) {
  ASSERT_TRUE(Drop(Clip()));
  CSliceVideo& job = mPanel.GetVideo();
  job.GetVideoType().SetSplitterType(kSplitterAvi);
  const struct {
    std::vector<double> starts;
    const char* text;
  } cases[] = {
      {{}, "The converted file will be saved as in this directory."},
      {{0}, "The converted file will be saved as slices_1.avi in this directory."},
      {{0, 1}, "The converted files will be saved as slices_1.avi and slices_2.avi in this directory."},
      {{0, 0.5, 1}, "The converted files will be saved as slices_1.avi, slices_2.avi and slices_3.avi in this directory."},
      {{0, 0.3, 0.6, 0.9, 1.2},
       "The converted files will be saved as slices_1.avi, slices_2.avi, slices_3.avi, ... in this directory."},
  };
  for (const auto& c : cases) {
    while (job.GetSliceCount()) job.RemoveSliceAtTime(job.GetSliceAt(0)->GetStart());
    for (double start : c.starts) {
      auto* slice = new CSliceDuration;
      slice->SetMax(2);
      // Each slice lasts 0.2 seconds and the closest starts are 0.3 apart, so the slices never
      // overlap, and the last ends at 1.4, inside the limit of 2.
      slice->SetEnd(start + 0.2);
      slice->SetStart(start);
      job.AddSlice(slice);
    }
    EXPECT_EQ(std::string(mPanel.GetExportHelpText()), c.text);
  }
  // The five slices of the last case are still in the job, so only the extension may change.
  job.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(std::string(mPanel.GetExportHelpText()),
            "The converted files will be saved as slices_1.wmv, slices_2.wmv, slices_3.wmv, ... in this directory.");
}

TEST_F(SlicingPanelTest, AnExportHandsThePictureToTheLoopAndBackWhenItEnds) {
  ASSERT_TRUE(Drop(Clip()));
  // Two slices, hence the two calls of Complete below; the first moves the loop on, the second
  // ends the run.
  mPanel.GetController().Split(1.0);
  CPretendSliceLoop& loop = UseLoop();
  mPanel.Export();
  ASSERT_TRUE(mPanel.IsExporting());
  EXPECT_EQ(mPanel.GetPlayback().GetGraph(), nullptr) << "the playback is released while the slices are converted";
  EXPECT_FALSE(mPanel.GetController().IsVideoOn()) << "and the editor's buttons are off";
  EXPECT_TRUE(::IsWindowVisible(mPanel.GetProgressDialog().GetSafeHwnd()));
  // Opening another clip now would change the job while the loop is still working through its
  // slices.
  EXPECT_FALSE(Drop(Clip())) << "a drop while exporting is not taken";
  loop.converter->Complete();
  loop.converter->Complete();
  EXPECT_EQ(loop.converter->outputs, (std::vector<std::string>{mOut.File("slices_1.avi"), mOut.File("slices_2.avi")}));
  // Checked without pumping messages: the picture is handed back within the last Complete.
  ExpectPlaybackBack();
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SlicingPanelTest, ACancelFromTheProgressDialogStopsTheExportAndReopensTheInput) {
  ASSERT_TRUE(Drop(Clip()));
  mPanel.GetController().Split(1.0);
  // The converter is not needed here: nobody completes a slice, so the export is still running
  // when the cancel arrives.
  UseLoop();
  mPanel.Export();
  ASSERT_TRUE(mPanel.IsExporting());
  // Sent, not posted, so the cancel has been dealt with when the call returns.
  mPanel.GetProgressDialog().SendMessage(WM_COMMAND, IDCANCEL, 0);  // its Cancel button
  EXPECT_FALSE(mPanel.GetLoop().IsRunning());
  ExpectPlaybackBack();
  EXPECT_TRUE(Messages().empty()) << "no failures after a cancel";
}

// The clip is not split, so declining the one file declines every slice. Without a converter the
// export ends silently; with every slice declined the loop's closing message appears. The second
// case also needs the input that the first one reopened.
TEST_F(SlicingPanelTest, AnExportThatCannotStartGivesThePictureBack) {
  ASSERT_TRUE(Drop(Clip()));
  const struct {
    const char* name;
    bool converterMade;
    std::size_t messages;
  } cases[] = {
      {"no converter", false, 0},
      {"every slice declined", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseLoop(c.converterMade);
    // The output already exists, which makes the loop ask before it writes.
    mOut.Write("slices_1.avi", "old");
    QueueDialogAnswer({{}, IDNO});
    mPanel.Export();
    ExpectPlaybackBack();
    ClearModalDialogAnswers();
    EXPECT_EQ(Messages().size(), c.messages);
  }
}

}  // namespace
