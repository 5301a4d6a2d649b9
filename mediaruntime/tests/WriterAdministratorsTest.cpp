// The writing administrators' own logic: the one-run trim, the progress read
// from the output set (with and without a trim), the texts, the refusal of an output that is the
// input under any spelling or link, the error boxes with their download button, and the CD and
// recording tasks that find no device here.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "mediaruntime/CAudioCdConverterAdministrator.h"
#include "mediaruntime/CAudioConverterAdministrator.h"
#include "mediaruntime/CAudioRecordingAdministrator.h"
#include "mediaruntime/CAviVideoOutputFilters.h"
#include "mediaruntime/CAudioOutputFilters.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "testsupport/ShellRecorder.h"
#include "uikit/UWebAddresses.h"

namespace {

// An output set that has written `position` seconds, or cannot tell (nullopt).
class CPositionOutputFilters final : public CDirectShowOutputFilters {
 public:
  // The base gets no graph, because progress needs nothing from the set but a position.
  CPositionOutputFilters(std::optional<double> position) : CDirectShowOutputFilters(nullptr), mPosition(position) {}
  // An unknown position returns false and leaves the caller's variable untouched, which keeps it
  // distinct from a known position of 0.
  bool GetPosition(double& seconds) override {
    if (mPosition) seconds = *mPosition;
    return mPosition.has_value();
  }

 private:
  std::optional<double> mPosition;
};

// An administrator whose output set the test puts in place, and whose build records whether it
// began.
template <typename Administrator>
class TProbed : public Administrator {
 public:
  // The administrator takes ownership of the set. The settings made on the administrator itself,
  // such as duration and trim, are not touched here.
  void Written(std::optional<double> position) {
    this->SetOutputFilters(std::make_unique<CPositionOutputFilters>(position));
  }
  // The AVI video set, configured as the build configures it.
  CAviVideoOutputFilters* Configured() {
    // The set is put in place before it is configured, because ConfigOutputFilters writes into the
    // administrator's current set. The returned pointer is borrowed: it is valid while the
    // administrator keeps this set, and the cast holds because this very type was just installed.
    this->SetOutputFilters(std::make_unique<CAviVideoOutputFilters>(nullptr));
    this->ConfigOutputFilters();
    return static_cast<CAviVideoOutputFilters*>(this->GetOutputFilters());
  }
  // Returning false stops Create at this step, so no real graph is built. Create then fails both
  // for a refused output and for an accepted one, and only the flag shows whether the build was
  // reached.
  bool CreateGraph() override {
    built = true;
    return false;
  }
  bool built = false;
};

using WriterAdministratorTest = RuntimeTest;

TEST_F(WriterAdministratorTest, ATrimNeedsAStopAfterItsStartAndLastsOneRun) {
  CAudioWriterAdministrator writer;
  // An equal pair and a reversed pair are both ignored, so the writer stays untrimmed.
  writer.Trim(10, 10);
  writer.Trim(20, 10);
  EXPECT_FALSE(writer.IsTrimmed());
  writer.Trim(10, 20);
  writer.Trim(30, 5);  // an empty range keeps the earlier one
  EXPECT_TRUE(writer.IsTrimmed());
  EXPECT_EQ(writer.GetTrimStart(), 10);
  EXPECT_EQ(writer.GetTrimStop(), 20);
  EXPECT_FALSE(writer.Stop());  // without a graph the range stays for the next run
  EXPECT_TRUE(writer.IsTrimmed());
  // The graph is created directly, without filters, which is enough for Stop to count as the end
  // of a run and drop the range.
  ASSERT_TRUE(writer.CreateGraph());
  writer.Stop();
  EXPECT_FALSE(writer.IsTrimmed());
}

// The video converter divides the written seconds by the trim's length if there is one, else by
// the input's duration, and caps the result at 1. With a trim from 10 to 20 and 5 seconds written
// it gives 5 / 10 = 0.5. The two audio converters divide by the duration in either case, 5 / 100 =
// 0.05, and do not cap, so 150 of 100 seconds gives 1.5. A duration of 0 or an unknown position
// gives 0, even with a trim set.
TEST_F(WriterAdministratorTest, ProgressIsTheWrittenShareOfTheInputOrOfTheTrim) {
  const std::optional<double> unknown;
  const struct {
    const char* name;
    double duration;
    // Rows with 0 and 0 still go through Trim, which ignores an empty range, so the loop needs no
    // special case for them.
    double trimStart, trimStop;  // equal: no trim
    std::optional<double> written;
    double video, audio;  // the video converter's and the audio converters' progress
  } table[] = {
      {"no duration", 0, 0, 0, 5.0, 0, 0},
      {"position unknown", 100, 0, 0, unknown, 0, 0},
      {"a quarter", 100, 0, 0, 25.0, 0.25, 0.25},
      {"past the end", 100, 0, 0, 150.0, 1, 1.5},
      {"half the trim", 100, 10, 20, 5.0, 0.5, 0.05},
      {"past the trim", 100, 10, 20, 15.0, 1, 0.15},
      {"trim without duration", 0, 10, 20, 5.0, 0, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    TProbed<CVideoConverterAdministrator> video;
    TProbed<CAudioConverterAdministrator> audio;
    TProbed<CAudioCdConverterAdministrator> cd;
    video.SetInputDuration(c.duration);
    audio.SetInputDuration(c.duration);
    cd.SetInputDuration(c.duration);
    // The list's type is spelled out because three pointers to different classes would not agree
    // on one by themselves.
    for (CAudioWriterAdministrator* writer : std::initializer_list<CAudioWriterAdministrator*>{&video, &audio, &cd})
      writer->Trim(c.trimStart, c.trimStop);
    video.Written(c.written);
    audio.Written(c.written);
    cd.Written(c.written);
    EXPECT_DOUBLE_EQ(video.GetProgress(), c.video);
    EXPECT_DOUBLE_EQ(audio.GetProgress(), c.audio);
    EXPECT_DOUBLE_EQ(cd.GetProgress(), c.audio);
  }
}

TEST_F(WriterAdministratorTest, TheConverterHandsTheSetItsFileSizeAndTheRateItKeeps) {
  const struct {
    bool keepRate;
    // Both rates are set on the converter in each row, 15 for the output and 12.5 for the input,
    // so the flag alone decides which one reaches the set.
    double rate;
  } table[] = {{false, 15}, {true, 12.5}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.keepRate ? "the input's rate" : "the output rate");
    TProbed<CVideoConverterAdministrator> converter;
    converter.SetFilePath("/films/out.avi");
    converter.SetWidth(352);
    converter.SetHeight(288);
    converter.SetFrameRate(15);
    converter.SetInputFrameRate(12.5);
    converter.SetUseInputFrameRate(c.keepRate);
    CAviVideoOutputFilters* set = converter.Configured();
    EXPECT_EQ(std::string(set->GetFilePath()), "/films/out.avi");
    EXPECT_EQ(set->GetWidth(), 352);
    EXPECT_EQ(set->GetHeight(), 288);
    EXPECT_EQ(set->GetFrameRate(), c.rate);
  }
}

// A writer whose output set the test reads: the one it made for its container, as it was handed
// over before being created.
template <typename Writer>
class TWriterSet : public Writer {
 public:
  // The container, path and profile are set first, because the output set is chosen by container
  // and receives the values when it is made. The graph comes before the set. The result is
  // borrowed from the writer, and null if the container led to a set of another type.
  template <typename Set>
  Set* Made(ESplitterType container, const std::string& path) {
    this->SetSplitterType(container);
    this->SetFilePath(path.c_str());
    this->SetProfile("Some profile");
    EXPECT_TRUE(this->CreateGraph());
    this->CreateOutputFilters();  // no compressor of an empty name: the set stays uncreated
    return dynamic_cast<Set*>(this->GetOutputFilters());
  }
};

// Each row changes one setting of a fresh writer and then compares the whole settings block with
// the one in the set, so a field lost on the way shows up under its own name.
TEST_F(WriterAdministratorTest, EverySettingReachesTheOutputSetOfEveryContainerAsTheWriterHoldsIt) {
  TempFolder folder;
  const std::string path = folder.File("out/file");
  const struct {
    const char* field;
    // The setters take the audio base class, so these rows can be applied to the video writer too.
    std::function<void(CAudioWriterAdministrator&)> set;
  } sound[] = {
      {"use original", [](CAudioWriterAdministrator& w) { w.SetUseOriginal(true); }},
      {"sample rate", [](CAudioWriterAdministrator& w) { w.SetSampleRate(44100); }},
      {"bits per sample", [](CAudioWriterAdministrator& w) { w.SetBitsPerSample(8); }},
      {"channels", [](CAudioWriterAdministrator& w) { w.SetChannelCount(1); }},
      {"bitrate", [](CAudioWriterAdministrator& w) { w.SetAudioBitrate(128000); }},
  };
  const struct {
    const char* field;
    std::function<void(CVideoWriterAdministrator&)> set;
  } picture[] = {
      {"use input size", [](CVideoWriterAdministrator& w) { w.SetUseInputSize(true); }},
      {"width", [](CVideoWriterAdministrator& w) { w.SetWidth(352); }},
      {"height", [](CVideoWriterAdministrator& w) { w.SetHeight(288); }},
      {"use input frame rate", [](CVideoWriterAdministrator& w) { w.SetUseInputFrameRate(true); }},
      {"frame rate", [](CVideoWriterAdministrator& w) { w.SetFrameRate(12.5); }},
      {"input aspect ratio", [](CVideoWriterAdministrator& w) { w.SetInputAspectRatio(1.5); }},
      {"output aspect ratio", [](CVideoWriterAdministrator& w) { w.SetOutputAspectRatio(16.0 / 9); }},
      {"scaling", [](CVideoWriterAdministrator& w) { w.SetScaling(kPanScan); }},
      {"quality", [](CVideoWriterAdministrator& w) { w.SetQuality(90); }},
  };
  const auto expectHanded = [&path](const CAudioWriterAdministrator& writer, const CAudioOutputFilters* set) {
    // This assertion leaves only the lambda, not the test. Callers that go on to use the set must
    // check it for null themselves.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetAudioSettings(), writer.GetAudioSettings());
    EXPECT_EQ(std::string(set->GetFilePath()), path);
    EXPECT_EQ(std::string(set->GetProfile()), "Some profile");
  };
  for (const ESplitterType container : {kSplitterAvi, kSplitterMpeg1, kSplitterWav, kSplitterOgg, kSplitterWindowsMedia})
    for (const auto& row : sound) {
      SCOPED_TRACE(std::string(row.field) + ", audio container " + std::to_string(container));
      TWriterSet<CAudioWriterAdministrator> writer;
      row.set(writer);
      // The row must move the settings away from their defaults. Otherwise a value that never
      // reached the set would still compare equal.
      EXPECT_NE(writer.GetAudioSettings(), SAudioOutputSettings{});
      expectHanded(writer, writer.Made<CAudioOutputFilters>(container, path));
    }
  for (const ESplitterType container : {kSplitterAvi, kSplitterWindowsMedia}) {
    // The setter parameter is generic because the sound and picture rows hold functions of
    // different types.
    const auto walk = [&](const char* field, const auto& set) {
      SCOPED_TRACE(std::string(field) + ", video container " + std::to_string(container));
      TWriterSet<CVideoWriterAdministrator> writer;
      set(writer);
      // A sound row changes only the audio block and a picture row only the video block, so it is
      // enough that one of the two differs from its defaults.
      EXPECT_FALSE(writer.GetVideoSettings() == SVideoOutputSettings{} && writer.GetAudioSettings() == SAudioOutputSettings{});
      const auto* made = writer.template Made<CVideoOutputFilters>(container, path);
      expectHanded(writer, made);
      if (!made) return;
      EXPECT_EQ(made->GetVideoSettings(), writer.GetVideoSettings());
      EXPECT_TRUE(made->GetHasAudio());
    };
    // The sound rows run again here because a video file carries audio settings as well, and they
    // have to arrive through the video set too.
    for (const auto& row : sound) walk(row.field, row.set);
    for (const auto& row : picture) walk(row.field, row.set);
  }
}

// Only the last part of a path is shown, with its case, spaces and umlauts kept. The CD text names
// no input.
TEST_F(WriterAdministratorTest, TextsNameTheFilesAndSizesRoundUpToTheBlock) {
  CVideoConverterAdministrator video;
  video.SetInputFile("/a/in.mpg");
  video.SetFilePath("/b/out.avi");
  EXPECT_STREQ(video.GetText(), "Converting in.mpg to out.avi");
  CAudioConverterAdministrator audio;
  audio.SetInputFile("/clips/Ferien Ähre.MPG");
  audio.SetFilePath("/music/Ferien Ähre.wav");
  EXPECT_STREQ(audio.GetText(), "Converting Ferien Ähre.MPG to Ferien Ähre.wav");
  CAudioCdConverterAdministrator cd;
  cd.SetTrackNumber(3);
  cd.SetFilePath("/music/t3.wav");
  EXPECT_STREQ(cd.GetText(), "Converting to t3.wav");

  // Sizes go up to the next multiple of the block: 100 by 16 lies between 96 and 112 and becomes
  // 112, while 96 is already a multiple and stays. A block of 0 leaves the size as it is.
  const struct {
    USHORT size, block, adjusted;
  } sizes[] = {{100, 16, 112}, {96, 16, 96}, {0, 16, 0}, {7, 1, 7}, {7, 0, 7}};
  for (const auto& c : sizes)
    EXPECT_EQ(CVideoConverterAdministrator::AdjustSize(c.size, c.block), c.adjusted) << c.size << " by " << c.block;
}

TEST_F(WriterAdministratorTest, AnOutputThatIsTheInputUnderAnyNameIsRefusedBeforeAnythingIsBuilt) {
  TempFolder folder;
  folder.Write("Holiday.AVI", "the user's film");
  folder.Write("Other.avi", "another file");
  const std::string input = folder.File("Holiday.AVI");
  // Both links are asserted, since the rows that use them would otherwise name files that do not
  // exist and prove nothing about links.
  ASSERT_EQ(symlink(input.c_str(), folder.File("link.avi").c_str()), 0);
  ASSERT_EQ(link(input.c_str(), folder.File("hard.avi").c_str()), 0);
  // The folder has to exist for "sub/.." in the second spelling to resolve to a real place.
  mkdir(folder.File("sub").c_str(), 0700);
  const struct {
    const char* name;
    std::string output;
    bool refused;
  } table[] = {
      {"the same path", input, true},
      {"another spelling", folder.Path() + "sub/.././Holiday.AVI", true},
      {"a symbolic link", folder.File("link.avi"), true},
      {"a hard link", folder.File("hard.avi"), true},
      {"another case: another file here", folder.File("holiday.avi"), false},
      {"another file", folder.File("Other.avi"), false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    TProbed<CVideoConverterAdministrator> video;
    TProbed<CAudioConverterAdministrator> audio;
    video.SetInputFile(input.c_str());
    audio.SetInputFile(input.c_str());
    video.SetFilePath(c.output.c_str());
    audio.SetFilePath(c.output.c_str());
    // Create returns false in every row, either through the refusal or through the probe's
    // CreateGraph. The flags checked next tell the two apart.
    EXPECT_FALSE(video.Create());
    EXPECT_FALSE(audio.Create());
    EXPECT_EQ(video.built, !c.refused);
    EXPECT_EQ(audio.built, !c.refused);
    EXPECT_EQ(std::string(video.GetInputFile()), input);  // kept as given: "Holiday.AVI" still opens
    // The input's content must survive in every row, whether or not the output was accepted.
    EXPECT_EQ(folder.Read("Holiday.AVI"), "the user's film");
  }
}

TEST_F(WriterAdministratorTest, FailureBoxesOfferTheDownloadThatHelps) {
  const CString wmf = UWebAddresses::GetWmfDownloadAddress(), dx = UWebAddresses::GetDxDownloadAddress();
  const struct {
    const char* name;
    bool video;
    ESplitterType container;
    // True raises the failure box for starting the task, false the one for connecting the filters.
    bool start;
    const char* text;
    const char* action;
  } table[] = {
      {"connect, Windows Media", false, kSplitterWindowsMedia, false,
       "Failed to connect Windows Media Format components. This is usually caused by bad file path, or absent or "
       "outdated Windows Media Format installation. ",
       "Install WMF9"},
      {"connect, WAV", false, kSplitterWav, false,
       "Failed to connect DirectShow components. This is usually caused by bad file path, or absent or outdated "
       "DirectX installation. ",
       "Install DX"},
      {"connect, AVI video", true, kSplitterAvi, false,
       "Failed to connect DirectShow components. This is usually caused by bad file path, or absent or outdated "
       "DirectX installation. ",
       "Install DX"},
      {"start, Windows Media audio", false, kSplitterWindowsMedia, true,
       "Failed to start the DirectShow task to create Windows Media file. This is usually caused by absent or "
       "outdated Windows Media Format installation. ",
       "Install WMF9"},
      {"start, Windows Media video", true, kSplitterWindowsMedia, true,
       "Failed to start the DirectShow task to create Windows Media file. This is usually caused by non-standard "
       "video size or absent or outdated Windows Media Format installation. ",
       "Install WMF9"},
      {"start, AVI video", true, kSplitterAvi, true,
       "Failed to start the DirectShow task. This can be caused by bad file path, or installation problem with the "
       "application or DirectX.",
       ""},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // A new recorder for each row means that the addresses read back below belong to this row
    // alone.
    ShellRecorder opener;
    std::unique_ptr<CAudioWriterAdministrator> writer =
        c.video ? std::make_unique<CVideoWriterAdministrator>() : std::make_unique<CAudioWriterAdministrator>();
    // The container picks both the wording and the download: Windows Media leads to the format
    // runtime, the others shown to DirectX. For a failed start the video writer also mentions the
    // video size.
    writer->SetSplitterType(c.container);
    // The prompter belongs to the fixture and is shared by the rows, so earlier boxes are removed
    // before exactly one is expected.
    mPrompter.prompts.clear();
    mPrompter.choose = true;
    c.start ? writer->PromptPlayFailure() : writer->PromptConnectFailure();
    ASSERT_EQ(mPrompter.prompts.size(), 1u);
    EXPECT_EQ(mPrompter.prompts[0].text, c.text);
    EXPECT_EQ(mPrompter.prompts[0].action, c.action);
    // The AVI start failure has an empty action, which means a box without a download, so there is
    // no address to compare.
    if (*c.action) {  // chosen, the button opens its download
      EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(c.container == kSplitterWindowsMedia ? wmf : dx)});
    }
  }
}

TEST_F(WriterAdministratorTest, CdAndRecordingTasksFailCleanlyWithoutTheirDevice) {
  TempFolder folder;
  CAudioCdConverterAdministrator cd;
  cd.SetTrackNumber(3);
  cd.SetFilePath(folder.File("t3.wav").c_str());
  EXPECT_FALSE(cd.Create());
  // A failed Create leaves no graph behind, and Play then answers false.
  EXPECT_EQ(cd.GetGraph(), nullptr);
  EXPECT_FALSE(cd.Play());

  // A named device and an empty name are both tried, and both must fail in the same way.
  for (const char* source : {"Microphone (USB Audio)", ""}) {
    SCOPED_TRACE(source);
    CAudioRecordingAdministrator recorder;
    recorder.SetAudioSource(source);
    recorder.SetFilePath(folder.File("take.wav").c_str());
    EXPECT_FALSE(recorder.Create());
    EXPECT_EQ(recorder.GetGraph(), nullptr);
    recorder.SetVolume(false, 80);  // before a build it is only kept
    // The first argument of SetVolume comes back through GetSetVolume and the second through
    // GetVolume, although no graph exists to apply them to.
    EXPECT_FALSE(recorder.GetSetVolume());
    EXPECT_EQ(recorder.GetVolume(), 80);
  }
  // A task that fails for lack of a device must not leave an output file, not even an empty one.
  EXPECT_FALSE(folder.Exists("t3.wav"));
  EXPECT_FALSE(folder.Exists("take.wav"));
  EXPECT_TRUE(mPrompter.prompts.empty());  // a missing device is no connection failure
}

}  // namespace
