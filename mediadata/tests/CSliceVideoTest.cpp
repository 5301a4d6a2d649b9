/*
 * Checks how a job keeps a list of time slices over its input: finding them, editing them,
 * announcing changes, storing and copying. Slices are written as short text, which MakeJob turns
 * into a job and SlicesOf turns back. The editing tests are tables of rows that ExpectEdits runs,
 * with Apply making the one edit of a row between those two conversions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "mediadata/CSliceVideo.h"
#include "mediadata/CVideoMotionCapture.h"

namespace {

// Slices written as "start-end" each, separated by blanks, with a "+" after a linked one:
// "0-20+ 20-60" is 0 to 20 linked to 20 to 60.
using Slices = std::string;

// A job whose input lasts the given seconds (0: none loaded), with slices of that maximum.
std::unique_ptr<CSliceVideo> MakeJob(double input, const Slices& slices) {
  auto job = std::make_unique<CSliceVideo>();
  job->GetVideoInput().SetDuration(input);
  std::istringstream text(slices);
  std::string token;
  while (text >> token) {
    double start = 0, end = 0;
    EXPECT_EQ(std::sscanf(token.c_str(), "%lf-%lf", &start, &end), 2) << token;
    auto* slice = new CSliceDuration;
    // The order matters: a start beyond the end is refused and a new slice ends at 0, so for 20-60
    // the end must be 60 before the start can be 20. A maximum of 0 is refused, which leaves the
    // slice without a limit.
    slice->SetMax(input);
    slice->SetEnd(end);
    slice->SetStart(start);
    // Set either way, because a new slice starts out linked.
    slice->SetLinkNext(token.back() == '+');
    job->AddSlice(slice);
  }
  return job;
}

// Writes the notation that MakeJob reads, so a job can be compared with plain text. Stream output
// drops trailing zeros: 20.0 appears as 20.
Slices SlicesOf(const CSliceVideo& job) {
  std::ostringstream text;
  for (int i = 0; i < job.GetSliceCount(); ++i) {
    const CSliceDuration& slice = *job.GetSliceAt(i);
    text << (i ? " " : "") << slice.GetStart() << "-" << slice.GetEnd()
         << (slice.GetLinkNext() ? "+" : "");
  }
  return text.str();
}

TEST(CSliceVideoTest, JobKeepsTheInputsSizeAndRateAndScalesToFit) {
  const CSliceVideo job;
  const CVideoOutput& output = job.GetVideoType().GetVideoOutput();
  EXPECT_TRUE(output.GetKeepFrameRate());
  EXPECT_TRUE(output.GetKeepSize());
  EXPECT_EQ(output.GetScaling(), kScaleToFit);
  EXPECT_EQ(job.GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(job.GetSliceCount(), 0);
}

struct SLookupCase {
  double time;
  int slice;  // -1: none
};

// Both ends belong to a slice, so 40 still finds 20-40 and 60 finds 50-60. Where two slices meet,
// at 20, the one that starts there wins. A time in the gap, such as 45, finds none, and
// GetSliceIndex turns that null into -1.
TEST(CSliceVideoTest, SliceAtATimeIsTheLaterOneAtASharedBoundary) {
  const auto job = MakeJob(60, "0-20+ 20-40 50-60");
  const SLookupCase cases[] = {{-1, -1}, {0, 0},   {10, 0}, {20, 1},
                               {40, 1},  {45, -1}, {60, 2}, {60.5, -1}};
  for (const SLookupCase& c : cases)
    EXPECT_EQ(job->GetSliceIndex(job->GetSlice(c.time)), c.slice) << c.time;

  // Before means ending at or before the time, after means starting at or after it: at 20, the
  // slice 0-20 is before and 20-40 is after.
  EXPECT_EQ(job->GetSliceBefore(45), job->GetSliceAt(1));
  EXPECT_EQ(job->GetSliceBefore(20), job->GetSliceAt(0));
  EXPECT_EQ(job->GetSliceBefore(19), nullptr);
  EXPECT_EQ(job->GetSliceAfter(45), job->GetSliceAt(2));
  EXPECT_EQ(job->GetSliceAfter(20), job->GetSliceAt(1));
  EXPECT_EQ(job->GetSliceAfter(51), nullptr);

  EXPECT_EQ(job->GetPrevious(job->GetSliceAt(0)), nullptr);
  EXPECT_EQ(job->GetPrevious(job->GetSliceAt(2)), job->GetSliceAt(1));
  EXPECT_EQ(job->GetNext(job->GetSliceAt(0)), job->GetSliceAt(1));
  EXPECT_EQ(job->GetNext(job->GetSliceAt(2)), nullptr);
  CSliceDuration stranger;
  EXPECT_EQ(job->GetNext(&stranger), nullptr);
  EXPECT_EQ(job->GetPrevious(&stranger), nullptr);
  EXPECT_EQ(job->GetSliceAt(3), nullptr);

  // The slice covers 10, but a job without an input length finds nothing.
  const auto unloaded = MakeJob(0, "0-20");
  EXPECT_EQ(unloaded->GetSlice(10), nullptr);
}

enum EEdit {
  kAddAtTime,
  kRemoveAtTime,
  kTrimLeft,
  kTrimRight,
  kSetStart,
  kSetEnd,
  kLinkPrevious,
  kLinkNext,
  kRemoveBefore,
  kRemoveAfter,
  kRemoveBetween,
};

// One editing operation: on the slice at an index (-1: none), with a time, a link flag (0 or 1)
// or, for kRemoveBetween, the index of the second slice.
struct SEdit {
  EEdit edit;
  int slice;
  double value;
};

// Looks the slice up before editing, so an index refers to the list as it was. Operations without
// a result report true, so the expected result tells something only for the start, end and link
// edits.
bool Apply(CSliceVideo& job, const SEdit& e) {
  CSliceDuration* slice = job.GetSliceAt(e.slice);
  switch (e.edit) {
    case kAddAtTime:
      job.AddSliceAtTime(e.value);
      return true;
    case kRemoveAtTime:
      job.RemoveSliceAtTime(e.value);
      return true;
    case kTrimLeft:
      job.TrimLeft(e.value);
      return true;
    case kTrimRight:
      job.TrimRight(e.value);
      return true;
    case kSetStart:
      return job.SetStart(slice, e.value);
    case kSetEnd:
      return job.SetEnd(slice, e.value);
    case kLinkPrevious:
      return job.SetLinkPrevious(slice, e.value != 0);
    case kLinkNext:
      return job.SetLinkNext(slice, e.value != 0);
    case kRemoveBefore:
      job.RemoveBefore(slice);
      return true;
    case kRemoveAfter:
      job.RemoveAfter(slice);
      return true;
    case kRemoveBetween:
      job.RemoveBetween(slice, job.GetSliceAt(static_cast<int>(e.value)));
      return true;
  }
  return false;
}

struct SEditCase {
  const char* what;
  double input;
  Slices before;
  SEdit edit;
  bool result;
  Slices after;
};

// Builds a fresh job per row, so rows do not affect each other. The check of the maximum also
// covers slices that the edit created: they must carry the input's length.
void ExpectEdits(const std::vector<SEditCase>& cases) {
  for (const SEditCase& c : cases) {
    const auto job = MakeJob(c.input, c.before);
    EXPECT_EQ(Apply(*job, c.edit), c.result) << c.what;
    EXPECT_EQ(SlicesOf(*job), c.after) << c.what;
    for (int i = 0; i < job->GetSliceCount(); ++i)
      EXPECT_EQ(job->GetSliceAt(i)->GetMax(), c.input) << c.what << " slice " << i;
  }
}

// Splitting 0-60+ at 45 shortens the old slice and links it to the new one, which takes over the
// old link. In a gap the new slice runs from the time to the next slice, or to the input's end: 25
// gives 25-30, 40 gives 40-60. At 29.95 only 0.05 seconds would remain, so nothing is added.
TEST(CSliceVideoTest, AddingAtATimeSplitsOrFillsButNeverMakesATinySlice) {
  const Slices gap = "0-20 30-60";
  ExpectEdits({
      {"split", 60, "0-60", {kAddAtTime, -1, 20}, true, "0-20+ 20-60"},
      {"split keeps the link", 60, "0-60+", {kAddAtTime, -1, 45}, true, "0-45+ 45-60+"},
      {"split near a boundary", 60, "0-20+ 20-60", {kAddAtTime, -1, 20.05}, true, "0-20+ 20-60"},
      {"split near the start", 60, "0-60", {kAddAtTime, -1, 0.1}, true, "0-60"},
      {"gap", 60, gap, {kAddAtTime, -1, 25}, true, "0-20 25-30 30-60"},
      {"gap too short", 60, gap, {kAddAtTime, -1, 29.95}, true, gap},
      {"tail", 60, "0-20", {kAddAtTime, -1, 40}, true, "0-20 40-60"},
      {"tail too short", 60, "0-20", {kAddAtTime, -1, 59.95}, true, "0-20"},
      {"first slice", 60, "", {kAddAtTime, -1, 0}, true, "0-60"},
      {"no input", 0, "", {kAddAtTime, -1, 5}, true, ""},
  });
}

// Slices wholly passed are deleted, and one partly covered is cut. Moving the start of 30-40 to 12
// removes 15-20; an unlinked 0-10 stays, while a linked one is stretched to 12. A start moved to 5
// cuts 0-10 to 0-5. An end is capped at the input's length, so 75 becomes 60, and a move that
// would leave the slice no length is refused.
TEST(CSliceVideoTest, MovingABoundaryDeletesWhatItPassesAndCarriesLinkedNeighbours) {
  const Slices three = "0-10 15-20 30-40";
  const Slices threeLinked = "0-10+ 15-20 30-40";
  ExpectEdits({
      {"start over a slice", 60, three, {kSetStart, 2, 12}, true, "0-10 12-40"},
      {"start over a slice, linked", 60, threeLinked, {kSetStart, 2, 12}, true, "0-12+ 12-40"},
      {"start into a slice", 60, three, {kSetStart, 2, 5}, true, "0-5 5-40"},
      {"start into the slice before", 60, three, {kSetStart, 1, 2}, true, "0-2 2-20 30-40"},
      {"start before every slice", 60, "10-20 30-40", {kSetStart, 1, 5}, true, "5-40"},
      {"start at the end", 60, three, {kSetStart, 0, 10}, false, three},
      {"start of no slice", 60, three, {kSetStart, -1, 1}, false, three},
      {"end pulls the linked next", 60, "0-20+ 20-60", {kSetEnd, 0, 25}, true, "0-25+ 25-60"},
      {"end leaves the unlinked next", 60, "0-25 25-60", {kSetEnd, 0, 18}, true, "0-18 25-60"},
      {"end into a later slice", 60, three, {kSetEnd, 0, 35}, true, "0-35 35-40"},
      {"end beyond every slice", 60, three, {kSetEnd, 0, 50}, true, "0-50"},
      {"end beyond the input", 60, three, {kSetEnd, 2, 75}, true, "0-10 15-20 30-60"},
      {"end at the start", 60, three, {kSetEnd, 1, 15}, false, three},
  });
}

// The named slice moves, not its neighbour: linking 15-20 to the previous one pulls its start to
// 10, linking 0-10 to the next pushes its end to 15. Unlinking from the previous slice moves the
// start as well. The flag itself sits in the earlier slice of the pair.
TEST(CSliceVideoTest, LinkingMovesTheBoundaryToTheNeighbour) {
  const Slices two = "0-10 15-20";
  ExpectEdits({
      {"link previous", 60, two, {kLinkPrevious, 1, 1}, true, "0-10+ 10-20"},
      {"unlink previous", 60, two, {kLinkPrevious, 1, 0}, true, "0-10 10-20"},
      {"no previous", 60, two, {kLinkPrevious, 0, 1}, false, two},
      {"link next", 60, two, {kLinkNext, 0, 1}, true, "0-15+ 15-20"},
      {"unlink next", 60, "0-25+ 25-60", {kLinkNext, 0, 0}, true, "0-25 25-60"},
      {"no next", 60, two, {kLinkNext, 1, 1}, false, two},
      {"no slice", 60, two, {kLinkNext, -1, 1}, false, two},
  });
}

// Both slices given to RemoveBetween survive, and a reversed pair or a null first slice changes
// nothing. RemoveBetween and RemoveAfter leave link flags alone, so 10-20+ stays linked with
// nothing after it; removal at a time clears the link of the slice before.
TEST(CSliceVideoTest, RemovingDeletesTheSlicesItNames) {
  const Slices four = "0-10+ 10-20+ 20-30+ 30-40";
  const Slices three = "0-20+ 20-40+ 40-60";
  ExpectEdits({
      {"between adjacent", 60, four, {kRemoveBetween, 0, 1}, true, four},
      {"between two", 60, four, {kRemoveBetween, 0, 3}, true, "0-10+ 30-40"},
      {"between reversed", 60, four, {kRemoveBetween, 3, 0}, true, four},
      {"between no slice", 60, four, {kRemoveBetween, -1, 3}, true, four},
      {"before", 60, four, {kRemoveBefore, 2, 0}, true, "20-30+ 30-40"},
      {"after", 60, four, {kRemoveAfter, 1, 0}, true, "0-10+ 10-20+"},
      {"after no slice", 60, four, {kRemoveAfter, -1, 0}, true, four},
      {"the first at a time", 60, three, {kRemoveAtTime, -1, 5}, true, "20-40+ 40-60"},
      {"a later one unlinks the previous", 60, three, {kRemoveAtTime, -1, 30}, true, "0-20 40-60"},
      {"none at the time", 60, "0-20+", {kRemoveAtTime, -1, 30}, true, "0-20+"},
  });
}

// In a gap, the nearest remaining slice is stretched to the time: trimming left at 21 starts 22-40
// at 21, trimming right at 42 ends it at 42. A left trim beyond the last slice, as at 60.5, leaves
// the list untouched.
TEST(CSliceVideoTest, TrimmingDropsEverythingBeforeOrAfterATime) {
  const Slices three = "0-20 22-40 45-60";
  ExpectEdits({
      {"left inside a slice", 60, three, {kTrimLeft, -1, 25}, true, "25-40 45-60"},
      {"left in a gap", 60, three, {kTrimLeft, -1, 21}, true, "21-40 45-60"},
      {"left after every slice", 60, three, {kTrimLeft, -1, 60.5}, true, three},
      {"right inside a slice", 60, three, {kTrimRight, -1, 30}, true, "0-20 22-30"},
      {"right in a gap", 60, three, {kTrimRight, -1, 42}, true, "0-20 22-42"},
      {"left without an input", 0, three, {kTrimLeft, -1, 25}, true, three},
      {"right without an input", 0, three, {kTrimRight, -1, 30}, true, three},
  });
}

// Only the first slice is refitted: with 60 seconds it gets that maximum and end but keeps its
// start of 5, and the second keeps its maximum of 30 even though the two now overlap. Without an
// input the other slices go and the first becomes 0-0.
TEST(CSliceVideoTest, ResetFitsTheFirstSliceToTheInput) {
  const auto loaded = MakeJob(30, "5-20+ 22-30");
  loaded->GetVideoInput().SetDuration(60);
  loaded->Reset();
  EXPECT_EQ(SlicesOf(*loaded), "5-60+ 22-30");
  EXPECT_EQ(loaded->GetSliceAt(0)->GetMax(), 60);
  EXPECT_EQ(loaded->GetSliceAt(1)->GetMax(), 30);

  const auto unloaded = MakeJob(30, "5-20+ 22-30 30-30");
  unloaded->GetVideoInput().SetDuration(0);
  unloaded->Reset();
  EXPECT_EQ(SlicesOf(*unloaded), "0-0+");

  CSliceVideo empty;
  empty.Reset();
  EXPECT_EQ(empty.GetSliceCount(), 0);
}

TEST(CSliceVideoTest, EditsAreAnnouncedByTheSlicesAndTheList) {
  const auto job = MakeJob(60, "0-20+ 20-60");
  CSliceDuration* first = job->GetSliceAt(0);
  CSliceDuration* second = job->GetSliceAt(1);
  CNoticeRecorder recorder(*first, *second, *job->GetSlices());
  // The moved end is announced first, then the start of the linked slice that follows it.
  job->SetEnd(first, 25);
  EXPECT_EQ(recorder.heard,
            (std::vector<SNotice>{{kDurationEndCode, first}, {kDurationStartCode, second}}));

  recorder.heard.clear();
  // The split keeps the old object as the left part, 20-40, and adds a new one for the rest, so
  // second still has index 1.
  job->AddSliceAtTime(40);
  EXPECT_EQ(recorder.heard, (std::vector<SNotice>{{kDurationEndCode, second},
                                                  {kSliceDurationLinkNextCode, second},
                                                  {kListItemAddedCode, job->GetSlices()}}));
  EXPECT_EQ(job->GetSliceIndex(second), 1);
}

TEST(CSliceVideoTest, SlicesAreTheLastPartOfTheRecord) {
  const auto job = MakeJob(60, "0-20+ 20-60");
  job->GetInputFile().SetFilePath("/video/in.avi");
  job->GetOutputFile().SetFilePath("/video/out.avi");
  // Assigning to the base type keeps just the CConvertVideo part, whose values must open the
  // record of the whole job.
  CConvertVideo jobPart;
  jobPart = *job;
  std::vector<std::string> expected = MaskedRecord(jobPart);
  for (const std::string& value : MaskedRecord(*job->GetSlices())) expected.push_back(value);
  EXPECT_EQ(MaskedRecord(*job), expected);
  EXPECT_EQ(MaskedText(*job->GetSlices()),
            "U:0 U:<id> U:2000 L:2 "
            "L:1936483445 U:0 U:<id> U:2000 D:60 D:0 D:20 B:1 "
            "L:1936483445 U:0 U:<id> U:2000 D:60 D:20 D:60 B:0");

  const std::unique_ptr<CSliceVideo> loaded = LoadedCopy(*job);
  EXPECT_EQ(SlicesOf(*loaded), SlicesOf(*job));
  EXPECT_EQ(MaskedRecord(*loaded), MaskedRecord(*job));
}

// The count promises two entries, but the second has a type the list does not take. Loading marks
// the stream as failed and keeps the slice read before it.
TEST(CSliceVideoTest, ListOfAnotherClassEndsTheSlices) {
  CPersistStorage stream;
  CConvertVideo jobPart;
  jobPart.Save(stream);
  SaveHeader(stream, CPersistObject::kVersion);
  stream.Save(LONG{2});
  CSliceDuration slice;
  slice.SetMax(60);
  slice.SetEnd(10);
  stream.Save(CSliceDuration::kType);
  slice.Save(stream);
  CDuration range;
  stream.Save(CDuration::kType);
  range.Save(stream);

  CSliceVideo loaded;
  loaded.Load(stream);
  EXPECT_TRUE(stream.HasFailed());
  ASSERT_EQ(loaded.GetSliceCount(), 1);
  EXPECT_EQ(loaded.GetSliceAt(0)->GetEnd(), 10);
}

TEST(CSliceVideoTest, CopiesTakeTheirOwnSlices) {
  const auto original = MakeJob(60, "0-20+ 20-60");
  std::unique_ptr<CPersistObject> clone(original->Clone());
  ASSERT_EQ(clone->GetObjectType(), CSliceVideo::kType);
  auto& copy = static_cast<CSliceVideo&>(*clone);
  EXPECT_EQ(SlicesOf(copy), SlicesOf(*original));
  EXPECT_NE(copy.GetSliceAt(0), original->GetSliceAt(0));

  CSliceVideo target;
  // Earlier content that the assignment has to replace, while the id stays and no listener is
  // told.
  target.AddSlice(new CSliceDuration);
  target.AddSlice(nullptr);
  const ULONG id = target.GetObjectId();
  CNoticeRecorder recorder(target);
  target = *original;
  EXPECT_EQ(target.GetObjectId(), id);
  EXPECT_EQ(SlicesOf(target), SlicesOf(*original));
  EXPECT_EQ(MaskedRecord(target), MaskedRecord(*original));
  EXPECT_TRUE(recorder.heard.empty());

  CSliceDuration* handedBack = target.GetSliceAt(1);
  target.RemoveSlice(handedBack);
  std::unique_ptr<CSliceDuration> owned(handedBack);  // removed, not deleted
  EXPECT_EQ(target.GetSliceCount(), 1);
}

TEST(CSliceVideoTest, MotionCaptureAddsOneFlagToTheVideoRecorder) {
  ExpectAnnouncedOnce<CVideoMotionCapture>(
      "motion", MakeFourCharCode("vmcr"),
      [](CVideoMotionCapture& m) { return m.SetMotionOn(true); });
  CVideoMotionCapture capture;
  EXPECT_FALSE(capture.GetMotionOn());
  EXPECT_EQ(capture.GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  capture.SetMotionOn(true);
  capture.GetVideoSource().SetDevice("/dev/video0");
  CVideoRecorder recorderPart;
  recorderPart = capture;
  // The flag comes after everything the recorder part stores, so the expected record is that part
  // plus one value.
  std::vector<std::string> expected = MaskedRecord(recorderPart);
  expected.push_back("B:1");
  EXPECT_EQ(MaskedRecord(capture), expected);
  const std::unique_ptr<CVideoMotionCapture> loaded = LoadedCopy(capture);
  EXPECT_TRUE(loaded->GetMotionOn());
  EXPECT_EQ(loaded->GetVideoSource().GetDevice(), "/dev/video0");
}

}  // namespace
