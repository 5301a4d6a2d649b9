// The slice loop on a converter that only pretends to convert: each slice trimmed from the job's
// input into a file named after the input and its number, in the output folder with or without
// its final separator, with the slice texts and the progress over the slices' durations; declined
// overwrites and slices that fail named together at the end; a job without slices.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PretendConverter.h"
#include "mediaui/CClipwiseLoop.h"
#include "testsupport/TestFolders.h"
#include "win32/CommonDialogs.h"
#include "win32/Dialog.h"

namespace {

using Trims = std::vector<std::pair<double, double>>;
using Texts = std::vector<std::string>;

// Stands in for the real loop at one point only, the making of the converter. The plain pointer
// lets a test end each item by hand and read what the converter was given; one converter serves
// all the slices of a run, so its lists grow from slice to slice.
class CPretendSliceLoop final : public CClipwiseLoop {
 public:
  CDirectShowAdministrator* CreateAdministrator() override { return converter = new CPretendConverter; }
  CPretendConverter* converter = nullptr;
};

class SliceLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearDialogAnswers();
    ClearModalDialogAnswers();
    // No such file is needed, as nothing is read from it; only its name matters, giving holiday_1,
    // holiday_2 and so on.
    mJob.GetInputFile().SetFilePath("/in/holiday.mpg");
    mJob.GetVideoInput().SetDuration(10);
    mJob.GetOutputFile().SetFilePath(mOut.Path().c_str());
    // The loop keeps the job's address, so slices and paths that a test sets later are seen by the
    // next Start.
    mLoop.SetVideo(&mJob);
    mLoop.AddListener(&mLog);
  }
  void TearDown() override {
    ClearDialogAnswers();
    ClearModalDialogAnswers();
  }
  // Adds one slice per pair to the job. The limit is set first, then the end, then the start, so
  // that a start such as 7 is not set before the end it has to stay below. The limit of 10 is the
  // input's duration from SetUp.
  void Slices(std::initializer_list<std::pair<double, double>> ranges) {
    for (auto [start, end] : ranges) {
      auto* slice = new CSliceDuration;
      slice->SetMax(10);
      slice->SetEnd(end);
      slice->SetStart(start);
      mJob.AddSlice(slice);
    }
  }
  // Every item of the run to its end.
  void CompleteAll() {
    while (mLoop.IsRunning()) mLoop.converter->Complete();
  }
  // Strips the final separators but stops at one character, so the root folder stays "/".
  static std::string Bare(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  static Texts Messages() {
    Texts texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }

  TempFolder mOut;
  // Declared before the loop that points to it, so the loop is destroyed first.
  CSliceVideo mJob;
  CPretendSliceLoop mLoop;
  CLoopLog mLog;
};

TEST_F(SliceLoopTest, EachSliceIsTrimmedIntoAFileNamedByItsNumberInTheFolderWithOrWithoutItsSeparator) {
  Slices({{0, 2}, {3, 5.5}, {7, 10}});
  const struct {
    ESplitterType container;
    std::string folder;
    const char* extension;
  } cases[] = {
      {kSplitterAvi, mOut.Path(), "avi"},
      {kSplitterAvi, Bare(mOut.Path()), "avi"},  // without its final '/': still inside the folder
      {kSplitterWindowsMedia, Bare(mOut.Path()), "wmv"},
  };
  // The same loop is started again for each container and folder, which also shows that a finished
  // run leaves nothing behind that disturbs the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.extension);
    mJob.GetVideoType().SetSplitterType(c.container);
    mJob.GetOutputFile().SetFilePath(c.folder.c_str());
    ASSERT_TRUE(mLoop.Start());
    // Asked before the first item completes, so it is still the first slice's file.
    EXPECT_EQ(std::string(mLoop.GetEncodingFilePath()), mOut.File(std::string("holiday_1.") + c.extension));
    CompleteAll();
    Texts expected;
    for (const char* number : {"1", "2", "3"}) expected.push_back(mOut.File(std::string("holiday_") + number + "." + c.extension));
    EXPECT_EQ(mLoop.converter->outputs, expected);
    EXPECT_EQ(mLoop.converter->inputs, Texts(3, "/in/holiday.mpg"));
    EXPECT_EQ(mLoop.converter->trims, (Trims{{0, 2}, {3, 5.5}, {7, 10}}));
    // Emptied so that the next case compares its own three entries, even if the converter is still
    // the same one.
    mLoop.converter->outputs.clear();
    mLoop.converter->inputs.clear();
    mLoop.converter->trims.clear();
  }
  // Three runs of three slices: an item starts nine times, but the end is told once per run.
  EXPECT_EQ(mLog.started, 9);
  EXPECT_EQ(mLog.finished, 3);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(std::string(mLoop.GetEncodingFilePath()), "") << "between runs";
}

// The slices last 2 and 6 seconds, 8 together. Half of the first is 1 of 8; the whole first and
// half of the second is 2 + 3 = 5 of 8. Counting slices alone would give 1/4 and 3/4, and the
// input's 10 seconds play no part.
TEST_F(SliceLoopTest, TheProgressCountsSlicesAndSharesTheirDurations) {
  Slices({{0, 2}, {4, 10}});
  ASSERT_TRUE(mLoop.Start());
  CPretendConverter& converter = *mLoop.converter;
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 1 out of 2 slices...");
  converter.fraction = 0.5;
  EXPECT_DOUBLE_EQ(mLoop.GetProgress(), 1.0 / 8);
  // With another slice still to come, the converter's own estimate of 77 must not be passed on as
  // the whole run's.
  EXPECT_NE(mLoop.GetEstimateTime(), 77);
  converter.Complete();
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 2 out of 2 slices...");
  converter.fraction = 0.5;
  EXPECT_DOUBLE_EQ(mLoop.GetProgress(), 5.0 / 8);
  EXPECT_EQ(mLoop.GetEstimateTime(), 77) << "the last slice's own";
  converter.Complete();
  EXPECT_EQ(std::string(mLoop.GetText()), "");

  // Time 5 lies in the slice from 4 to 10, so only the first one is left and the text has to use
  // the singular.
  mJob.RemoveSliceAtTime(5);
  ASSERT_TRUE(mLoop.Start());
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 1 out of 1 slice...");
  CompleteAll();
}

TEST_F(SliceLoopTest, DeclinedOverwritesAndFailedSlicesAreNamedInOneMessage) {
  Slices({{0, 1}, {2, 3}, {4, 5}, {6, 7}});
  mOut.Write("holiday_1.avi", "old");
  mOut.Write("holiday_3.avi", "old");
  // The answers are used up in the order of the questions, and only slices whose file already
  // exists ask one.
  QueueDialogAnswer({{}, IDNO});   // holiday_1 kept
  QueueDialogAnswer({{}, IDYES});  // holiday_3 overwritten
  ASSERT_TRUE(mLoop.Start());
  CPretendConverter& converter = *mLoop.converter;
  // Set after Start, which is early enough: slice 1 was declined, so slice 2 is the one running
  // now.
  converter.onCreate = [&] {
    // All slices share one input, so it is broken only once the fourth output has been noted;
    // sooner, and slices 2 and 3 would fail as well.
    if (converter.outputs.back() == mOut.File("holiday_4.avi")) converter.broken = "/in/holiday.mpg";
  };
  CompleteAll();
  // The declined slice never reaches the converter, while the failing one does and is therefore in
  // the list.
  EXPECT_EQ(converter.outputs, (Texts{mOut.File("holiday_2.avi"), mOut.File("holiday_3.avi"), mOut.File("holiday_4.avi")}));
  // One text for the whole run, with a line for each missed slice in slice order. The overwrite
  // questions are not among the message boxes.
  EXPECT_EQ(Messages(), Texts{"The following slices are not converted. Please make sure the input file exists, and the "
                              "output files can be written.\n" +
                              mOut.File("holiday_1.avi") + " (00:00:00.00 - 00:00:01.00)\n" + mOut.File("holiday_4.avi") +
                              " (00:00:06.00 - 00:00:07.00)\n"});
  EXPECT_EQ(mLog.finished, 1);
}

// Start returns false, yet the end is still announced, so a listener waiting for it is not left
// hanging.
TEST_F(SliceLoopTest, AJobWithoutSlicesFinishesAtOnceWithoutAMessage) {
  EXPECT_FALSE(mLoop.Start());
  EXPECT_EQ(mLog.started, 0);
  EXPECT_EQ(mLog.finished, 1);
  EXPECT_TRUE(Messages().empty());
}

// Only the last dot begins the extension, so "my trip.2024.mov" keeps ".2024". The number follows
// an underscore, the new extension comes from the container, and a null job gives an empty name.
TEST(SliceLoopNamesTest, TheNameIsTheInputsWithoutFolderOrExtension) {
  CSliceVideo job;
  EXPECT_EQ(std::string(CClipwiseLoop::GetEncodingFileName(nullptr, 1)), "");
  job.GetInputFile().SetFilePath("/clips/my trip.2024.mov");
  job.GetVideoType().SetSplitterType(kSplitterAvi);
  EXPECT_EQ(std::string(CClipwiseLoop::GetEncodingFileName(&job, 12)), "my trip.2024_12.avi");
  job.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(std::string(CClipwiseLoop::GetEncodingFileName(&job, 1)), "my trip.2024_1.wmv");
}

}  // namespace
