// The batch loops on administrators that only pretend to convert: the progress texts and formula,
// the output checks with the overwrite question and Apply to All, the failure message, the empty
// list, a cancel that comes inside a prompt, a list changed while it is converted, and CD tracks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PretendConverter.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CAudioCdConverterAdministrator.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "mediaui/CAudioCdBatchLoop.h"
#include "mediaui/CVideoBatchLoop.h"
#include "testsupport/TestFolders.h"
#include "win32/CommonDialogs.h"
#include "win32/Dialog.h"

namespace {

// The id of the check box that Answer ticks. It has to match the box in the overwrite question, or
// the tick goes nowhere and every later existing file asks again.
constexpr int kApplyToAll = 10082;

class CPretendLoop final : public CVideoBatchLoop {
 public:
  // Keeps a plain pointer to what it hands the loop, so that a test can end conversions by hand.
  // The pointer is null until the loop asks for an administrator, so tests read it only after
  // Start. One converter serves later runs too, and its logs keep growing.
  CDirectShowAdministrator* CreateAdministrator() override { return converter = new CPretendConverter; }
  CPretendConverter* converter = nullptr;
};

class BatchLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Queued answers live outside the fixture. One left over from another test would answer a
    // prompt here, so both queues are emptied before and after each test.
    ClearDialogAnswers();
    ClearModalDialogAnswers();
    mList.GetOutputFile().SetFilePath(mOut.Path().c_str());
    mLoop.SetBatch(&mList);
    mLoop.AddListener(&mLog);
  }
  void TearDown() override {
    ClearDialogAnswers();
    ClearModalDialogAnswers();
  }
  // The output is a bare name that gets joined to the list's folder, and the seconds are the
  // item's weight in the overall progress. The new item is handed to the list and is not deleted
  // here.
  void AddItem(const std::string& input, const std::string& output, double seconds) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(input.c_str());
    item->GetOutputFile().SetFilePath(output.c_str());
    item->GetVideoInput().SetDuration(seconds);
    mList.AddFile(item);
  }
  // The texts of the message boxes shown since the last look.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }
  // The expected failure message: a fixed heading, then one line per input in list order, each
  // with its own line break, the last one included.
  static std::string Summary(std::initializer_list<std::string> inputs) {
    std::string text =
        "The following files are not converted. Please make sure they exist, and the input file name is different "
        "from the output file name.\n";
    for (const std::string& input : inputs) text += input + "\n";
    return text;
  }
  // Queues the reply to one question. Replies are used in the order they were queued, and the
  // optional tick is a step of the same reply, made before the button is pressed.
  static void Answer(int button, bool applyToAll = false) {
    std::vector<SDialogAnswer::SStep> steps;
    if (applyToAll) steps.push_back({kApplyToAll, SDialogAnswer::EAction::Check, "", true});
    QueueDialogAnswer({steps, button});
  }

  TempFolder mIn, mOut;
  // The loop is declared after the list it is given, so it is destroyed first and does not outlive
  // it.
  CVideoBatch mList;
  CPretendLoop mLoop;
  CLoopLog mLog;
};

TEST_F(BatchLoopTest, TheRunsTextAndFractionFollowTheItemsDurations) {
  AddItem("/in/a.mpg", "a.avi", 10);
  AddItem("/in/b.mpg", "b.avi", 20);
  AddItem("/in/c.mpg", "c.avi", 30);
  ASSERT_TRUE(mLoop.Start());
  CPretendConverter& converter = *mLoop.converter;
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 1 out of 3 files...");
  converter.fraction = 0.5;
  // Progress is the seconds of the finished items plus the fraction of the current one, over the
  // seconds of all: half of 10 is 5, out of 10 + 20 + 30 = 60.
  EXPECT_DOUBLE_EQ(mLoop.GetProgress(), 5.0 / 60);
  EXPECT_EQ(mLoop.GetChildAction(), static_cast<CProgressAction*>(&converter));
  // The loop moves to the next item inside this call, so the text already names file 2 when it
  // returns.
  converter.Complete();
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 2 out of 3 files...");
  converter.fraction = 0.25;
  // The 10 seconds of the finished item plus a quarter of 20 make 15 of 60.
  EXPECT_DOUBLE_EQ(mLoop.GetProgress(), 15.0 / 60);
  // 77 is the converter's own estimate. While items remain the loop must work out another figure,
  // because the converter knows only its current file.
  EXPECT_NE(mLoop.GetEstimateTime(), 77);
  converter.Complete();
  EXPECT_EQ(mLoop.GetEstimateTime(), 77);  // the last item's own
  converter.Complete();
  EXPECT_EQ(converter.outputs, (std::vector<std::string>{mOut.File("a.avi"), mOut.File("b.avi"), mOut.File("c.avi")}));
  // The start is announced once for each item that gets going, the finish once for the whole run.
  EXPECT_EQ(mLog.started, 3);
  EXPECT_EQ(mLog.finished, 1);
  EXPECT_FALSE(mLoop.IsRunning());
  EXPECT_EQ(std::string(mLoop.GetText()), "");
  EXPECT_TRUE(Messages().empty());

  mList.Clean();
  AddItem("/in/a.mpg", "a.avi", 0);
  ASSERT_TRUE(mLoop.Start());
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 1 out of 1 file...");
  mLoop.converter->fraction = 0.5;
  EXPECT_EQ(mLoop.GetProgress(), 0);  // no duration to share
  mLoop.converter->Complete();
}

TEST_F(BatchLoopTest, AnEmptyListFinishesAtOnceWithoutAMessage) {
  // Start returns false because nothing runs, yet the finish is still announced, so a listener
  // waiting for the end is released.
  EXPECT_FALSE(mLoop.Start());
  EXPECT_EQ(mLog.started, 0);
  EXPECT_EQ(mLog.finished, 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BatchLoopTest, ABrokenItemIsNamedAtTheEndWhileTheRestConvert) {
  AddItem("/in/a.mpg", "a.avi", 1);
  AddItem("/in/broken.mpg", "broken.avi", 1);
  AddItem("/in/c.mpg", "c.avi", 1);
  ASSERT_TRUE(mLoop.Start());
  // Set while a.mpg is already converting, so it takes effect when the loop reaches the second
  // item. The first Complete ends a, fails on the broken file and starts c in one go, which is why
  // two calls finish three items.
  mLoop.converter->broken = "/in/broken.mpg";
  mLoop.converter->Complete();
  mLoop.converter->Complete();
  // The broken file is in the log because the converter is asked before it refuses, but it is not
  // counted as started.
  EXPECT_EQ(mLoop.converter->inputs, (std::vector<std::string>{"/in/a.mpg", "/in/broken.mpg", "/in/c.mpg"}));
  EXPECT_EQ(mLog.started, 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{Summary({"/in/broken.mpg"})});
}

TEST_F(BatchLoopTest, AnOutputThatIsTheInputFailsByFileIdentityNotByItsSpelling) {
  mIn.Write("clip.avi", "x");
  mIn.Write("Other.avi", "x");
  std::filesystem::create_directory_symlink(mIn.Path(), mOut.File("link"));
  // The output folder is the input's own, reached through a link.
  mList.GetOutputFile().SetFilePath((mOut.File("link") + "/").c_str());
  // The output becomes link/clip.avi below the output folder: a different string from the input,
  // but the same file on disk. The converter must not be given it, since writing would destroy the
  // source.
  AddItem(mIn.File("clip.avi"), "clip.avi", 1);
  // The names differ only in case. A comparison that ignored case would wrongly refuse this item
  // as well.
  AddItem(mIn.File("Other.avi"), "other.avi", 1);  // another file on Linux
  ASSERT_TRUE(mLoop.Start());
  mLoop.converter->Complete();
  EXPECT_EQ(mLoop.converter->inputs, std::vector<std::string>{mIn.File("Other.avi")});
  EXPECT_EQ(Messages(), std::vector<std::string>{Summary({mIn.File("clip.avi")})});
}

TEST_F(BatchLoopTest, ApplyToAllAnswersTheRestOfTheRunAndANewRunAsksAgain) {
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) mOut.Write(name, "old");
  for (const char* name : {"a", "b", "c", "d"}) AddItem(std::string("/in/") + name + ".mpg", std::string(name) + ".avi", 1);
  Answer(IDYES);                       // a: overwritten
  Answer(IDNO, /*applyToAll=*/true);   // b, and c without a question
  ASSERT_TRUE(mLoop.Start());
  EXPECT_EQ(TakeDialogsSeen().size(), 1u);
  // Ending a brings up the question for b. The No with the tick also settles c, and d has no
  // existing output, so it starts at once: one more dialog for three items.
  mLoop.converter->Complete();
  EXPECT_EQ(TakeDialogsSeen().size(), 1u);
  mLoop.converter->Complete();
  EXPECT_EQ(mLoop.converter->inputs, (std::vector<std::string>{"/in/a.mpg", "/in/d.mpg"}));
  // A file the user declined to overwrite is listed just like one that failed.
  EXPECT_EQ(Messages(), std::vector<std::string>{Summary({"/in/b.mpg", "/in/c.mpg"})});

  // A single Yes with the tick now covers a, b and c. It has to be asked for, which shows that the
  // earlier No to all ended with its run.
  Answer(IDYES, true);
  ASSERT_TRUE(mLoop.Start());
  const std::vector<SDialogSeen> seen = TakeDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  bool asked = false;
  for (const auto& [id, text] : seen[0].controls)
    asked |= text == "The file " + mOut.File("a.avi") + " already exists. Do you want to overwrite?";
  EXPECT_TRUE(asked);
  for (int i = 0; i < 4; ++i) mLoop.converter->Complete();
  // Two inputs from the first run plus four from this one, since the same converter logs both.
  EXPECT_EQ(mLoop.converter->inputs.size(), 6u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BatchLoopTest, ACancelInsideAnAdministratorsPromptEndsTheRunThere) {
  AddItem("/in/a.mpg", "a.avi", 1);
  AddItem("/in/b.mpg", "b.avi", 1);
  AddItem("/in/c.mpg", "c.avi", 1);
  ASSERT_TRUE(mLoop.Start());
  CPretendConverter* converter = mLoop.converter;
  // While b's converter shows its error box, the user cancels from the progress dialog.
  converter->broken = "/in/b.mpg";
  // The hook runs while the converter is being set up for b, so Cancel arrives deep inside the
  // loop's own step to the next item. Once that call returns, the loop has to notice that the run
  // is over, or it would go on to c or report b as failed.
  converter->onCreate = [&] {
    if (converter->inputs.size() == 2) mLoop.Cancel();
  };
  converter->Complete();  // inside the converter's own broadcast
  EXPECT_EQ(converter->inputs, (std::vector<std::string>{"/in/a.mpg", "/in/b.mpg"}));
  EXPECT_EQ(mLog.finished, 1);
  EXPECT_FALSE(mLoop.IsRunning());
  EXPECT_TRUE(Messages().empty());  // no failure message after a cancel
  // The next run starts from the first item again.
  converter->onCreate = nullptr;
  converter->broken.clear();
  ASSERT_TRUE(mLoop.Start());
  EXPECT_EQ(converter->inputs.back(), "/in/a.mpg");
  // Cancelling a running conversion announces the finish as well, hence the second count.
  mLoop.Cancel();
  EXPECT_EQ(mLog.finished, 2);
}

TEST_F(BatchLoopTest, TheRunConvertsTheListAsItWasAtTheStart) {
  AddItem("/in/a.mpg", "a.avi", 1);
  AddItem("/in/b.mpg", "b.avi", 1);
  ASSERT_TRUE(mLoop.Start());
  EXPECT_FALSE(mLoop.Start()) << "a second Convert while running";
  mList.Clean();  // Clear, or another list opened, while the first item converts
  AddItem("/in/new.mpg", "new.avi", 1);
  // The list now holds only new.mpg, yet the count is still two and b is converted next. The loop
  // must therefore keep what it needs from Start on and not reach back into the list's items.
  EXPECT_EQ(std::string(mLoop.GetText()), "Converting 1 out of 2 files...");
  mLoop.converter->Complete();
  mLoop.converter->Complete();
  EXPECT_EQ(mLoop.converter->inputs, (std::vector<std::string>{"/in/a.mpg", "/in/b.mpg"}));
  EXPECT_EQ(mLog.finished, 1);
}

// CD tracks: only the checked ones, named TrackNN when they fail, and asked about like files.
class CPretendCdConverter final : public CAudioCdConverterAdministrator {
 public:
  // Logs each track it is asked for and refuses number 9. Numbers start at zero, so this is the
  // tenth track.
  bool Create() override {
    tracks.push_back(GetTrackNumber());
    return GetTrackNumber() != 9;
  }
  bool Play() override { return true; }
  bool Stop() override { return true; }
  void Release() override {}
  std::vector<int> tracks;
};

class CPretendCdLoop final : public CAudioCdBatchLoop {
 public:
  CDirectShowAdministrator* CreateAdministrator() override { return converter = new CPretendCdConverter; }
  CPretendCdConverter* converter = nullptr;
};

TEST_F(BatchLoopTest, CdTracksAreCheckedAskedAboutAndNamedByNumber) {
  CAudioCdBatch disc;
  disc.GetOutputFile().SetFilePath(mOut.Path().c_str());
  for (int number = 0; number < 11; ++number) {
    auto* track = new CAudioCdReader;
    track->GetAudioCdTrack().SetIsAudioTrack(true);
    track->GetAudioCdTrack().SetTrackNumber(static_cast<unsigned char>(number));
    // Tracks 0, 1 and 9 are checked out of eleven. The texts and file names add one to the number,
    // so these are Track01, Track02 and Track10 in the message.
    track->GetAudioCdTrack().SetChecked(number == 0 || number == 1 || number == 9);
    track->GetOutputFile().SetFilePath(("Track" + std::to_string(number + 1) + ".wav").c_str());
    disc.AddTrack(track);
  }
  mOut.Write("Track2.wav", "old");
  CPretendCdLoop loop;
  loop.SetBatch(&disc);
  Answer(IDNO);
  ASSERT_TRUE(loop.Start());
  EXPECT_EQ(std::string(loop.GetText()), "Converting 1 out of 3 files...");
  // One completion ends the run: track 1 is declined because Track2.wav exists, track 9 is refused
  // by the converter, and nothing is left. Track 1 is missing from the log because the question
  // comes before the converter is asked.
  loop.converter->Broadcast(kGraphCompleteMessage, loop.converter, nullptr);
  EXPECT_EQ(loop.converter->tracks, (std::vector<int>{0, 9}));
  EXPECT_EQ(TakeDialogsSeen().size(), 1u);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "The following tracks are not converted. Please make sure they exist, and the input file "
                            "name is different from the output file name.\nTrack02\nTrack10\n"});
}

}  // namespace
