// Conversions through the run loop that meet a fault of the files around them: an input cut short
// after it opened, outputs that are no regular file (a FIFO, a link, a device node), a loop
// destroyed in the middle of a run and an output folder removed while it is written. Each faulty
// item fails or is kept as the user gave it, nothing that is not ours is removed, and the next
// item of the list converts.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CVideoConverterAdministrator.h"

namespace {

constexpr double kSeconds = 2;

// Items of input and output paths, converted to MPEG-4 and MP3 in AVI at the input's size; hooks
// run between an item's Create and its Play, and once it plays.
class CFaultList final : public CDirectShowLoop {
 public:
  struct SItem {
    std::string input, output;
  };
  explicit CFaultList(std::vector<SItem> items) : mItems(std::move(items)) {}

  CDirectShowAdministrator* CreateAdministrator() override { return new CVideoConverterAdministrator; }
  bool NextItem() override { return ++mCurrent < static_cast<int>(mItems.size()); }
  bool ProcessItem() override {
    auto& converter = *static_cast<CVideoConverterAdministrator*>(GetAdministrator());
    converter.SetSplitterType(kSplitterAvi);
    converter.SetVideoCodecDisplayName("Xvid MPEG-4 Codec");
    converter.SetAudioCodecDisplayName("MPEG Layer-3");
    converter.SetSampleRate(44100);
    converter.SetAudioBitrate(128000);
    converter.SetUseInputSize(true);
    converter.SetUseInputFrameRate(true);
    converter.SetInputFile(mItems[mCurrent].input.c_str());
    converter.SetInputSplitterType(kSplitterAvi);
    converter.SetInputDuration(kSeconds);
    converter.SetInputAspectRatio(4.0 / 3.0);
    converter.SetInputFrameRate(25);
    converter.SetFilePath(mItems[mCurrent].output.c_str());
    if (!converter.Create()) return false;
    if (beforePlay) beforePlay(mCurrent);
    if (!converter.Play()) return false;
    if (afterPlay) afterPlay(mCurrent);
    return true;
  }
  void FailItem() override { failed.push_back(mCurrent); }
  void FinishLoop() override { finished = true; }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kGraphCompleteMessage) done.push_back(mCurrent);
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }

  std::function<void(int)> beforePlay, afterPlay;
  std::vector<int> done, failed;
  bool finished = false;

 private:
  std::vector<SItem> mItems;
  int mCurrent = -1;
};

mode_t KindOf(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class ConversionFaultsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(Regsvr(module), 0) << module;
    ASSERT_FALSE(Clip().empty()) << "ffmpeg could not write the clip";
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  }

  static std::string Clip() { return ClipOf("mpeg4-mp3-2s.avi", kSeconds); }
  // Long enough that a run is still going after the first pictures are written, however fast it converts.
  static std::string LongClip() { return ClipOf("mpeg4-mp3-30s.avi", 30); }
  static std::string ClipOf(const char* name, double seconds) {
    return UMediaClips::Clip(name, "320x240:rate=25", "sample_rate=44100", seconds,
                             {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "libmp3lame", "-b:a", "128k"});
  }

  // Runs the list to its end; false when it stalls.
  bool RunToTheEnd(CFaultList& list) {
    list.SetVideoWindow(&mWindow);
    list.Start();
    return CEventWindow::PumpUntil([&] { return list.finished; });
  }

  // A converted file of the clip's length (within a frame: the sound's encoder pads its end).
  static void ExpectConverted(const std::string& file) {
    SCOPED_TRACE(file);
    auto video = UMediaCommands::Probe(file, "v:0", true);
    EXPECT_EQ(video["codec_name"], "mpeg4");
    EXPECT_NEAR(std::stoi(video["nb_read_frames"]), 50, 1);
    EXPECT_EQ(UMediaCommands::Probe(file, "a:0")["codec_name"], "mp3");
  }

  CDirectShowWindow mWindow;
  TempFolder mOutput;
};

TEST_F(ConversionFaultsTest, AnInputCutShortAfterItOpenedFailsItsItemWithoutAnOutput) {
  const std::string input = mOutput.File("shrinking.avi");
  mOutput.Write("shrinking.avi", UMediaClips::Folder().Read("mpeg4-mp3-2s.avi"));
  CFaultList list({{input, mOutput.File("cut.avi")}, {Clip(), mOutput.File("whole.avi")}});
  list.beforePlay = [&](int item) {
    if (item == 0) {
      ASSERT_EQ(truncate(input.c_str(), static_cast<off_t>(mOutput.Read("shrinking.avi").size() / 3)), 0);
    }
  };
  ASSERT_TRUE(RunToTheEnd(list));
  EXPECT_EQ(list.failed, std::vector<int>{0});
  EXPECT_EQ(list.done, std::vector<int>{1});
  EXPECT_FALSE(mOutput.Exists("cut.avi"));
  ExpectConverted(mOutput.File("whole.avi"));
}

// What an output path names, made in the output folder; a device node needs root.
struct SOutputKind {
  const char* name;
  mode_t kind;
  bool converts;  // a run writes it to the end (a FIFO takes no writes at offsets)
  std::function<bool(const TempFolder&)> make;
};

const SOutputKind kOutputKinds[] = {
    {"FIFO", S_IFIFO, false, [](const TempFolder& f) { return mkfifo(f.File("out.avi").c_str(), 0600) == 0; }},
    {"link to a file in another folder", S_IFLNK, true,
     [](const TempFolder& f) {
       std::filesystem::create_directory(f.File("elsewhere"));
       f.Write("elsewhere/target.avi", "old");
       return symlink(f.File("elsewhere/target.avi").c_str(), f.File("out.avi").c_str()) == 0;
     }},
    {"device node like /dev/null", S_IFCHR, true,
     [](const TempFolder& f) { return mknod(f.File("out.avi").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

TEST_F(ConversionFaultsTest, OutputsThatAreNoRegularFileKeepTheirKindAfterCreateCancelAndARun) {
  for (const SOutputKind& kind : kOutputKinds) {
    SCOPED_TRACE(kind.name);
    const TempFolder folder;
    if (!kind.make(folder)) {
      ASSERT_NE(geteuid(), 0u) << "only a device node needs root";
      continue;
    }
    const std::string out = folder.File("out.avi");
    // A FIFO takes a writer only while someone reads it.
    const int reader = kind.kind == S_IFIFO ? open(out.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    {
      CFaultList cancelled({{Clip(), out}});
      cancelled.SetVideoWindow(&mWindow);
      ASSERT_TRUE(cancelled.Start());
      EXPECT_EQ(KindOf(out), kind.kind) << "after create";
      cancelled.Cancel();
      EXPECT_EQ(KindOf(out), kind.kind) << "after a cancel";
    }
    CFaultList list({{Clip(), out}, {Clip(), folder.File("next.avi")}});
    ASSERT_TRUE(RunToTheEnd(list));
    EXPECT_EQ(KindOf(out), kind.kind) << "after a run";
    EXPECT_EQ(list.done, (kind.converts ? std::vector<int>{0, 1} : std::vector<int>{1}));
    if (kind.kind == S_IFLNK) ExpectConverted(out);
    ExpectConverted(folder.File("next.avi"));
    if (reader >= 0) close(reader);
  }
}

TEST_F(ConversionFaultsTest, ALoopDestroyedInTheMiddleOfARunLeavesNoFile) {
  auto list = std::make_unique<CFaultList>(std::vector<CFaultList::SItem>{{LongClip(), mOutput.File("half.avi")}});
  list->SetVideoWindow(&mWindow);
  ASSERT_TRUE(list->Start());
  for (int i = 0; i < 20; ++i) {  // some of the picture is written
    DispatchPendingMessages();
    Sleep(2);
  }
  ASSERT_TRUE(list->done.empty()) << "still running";
  list.reset();
  EXPECT_FALSE(mOutput.Exists("half.avi"));
}

TEST_F(ConversionFaultsTest, AnOutputFolderRemovedWhileItIsWrittenFailsTheItem) {
  std::filesystem::create_directory(mOutput.File("removed"));
  CFaultList list({{Clip(), mOutput.File("removed/out.avi")}, {Clip(), mOutput.File("next.avi")}});
  list.afterPlay = [&](int item) {
    if (item == 0) std::filesystem::remove_all(mOutput.File("removed"));
  };
  ASSERT_TRUE(RunToTheEnd(list));
  EXPECT_EQ(list.failed, std::vector<int>{0});
  EXPECT_EQ(list.done, std::vector<int>{1});
  ExpectConverted(mOutput.File("next.avi"));
}

// An output named without a folder is written in the current folder.
TEST_F(ConversionFaultsTest, ABareOutputNameIsWrittenInTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(mOutput.Path());
  CFaultList list({{Clip(), "bare.avi"}});
  const bool ended = RunToTheEnd(list);
  std::filesystem::current_path(before);
  ASSERT_TRUE(ended);
  EXPECT_EQ(list.done, std::vector<int>{0});
  ExpectConverted(mOutput.File("bare.avi"));
}

}  // namespace
