// Whole conversion runs, headless, through the installed filters and the window core's message
// pump: a conversion list of clips that ffmpeg writes at test time (MPEG-1, MS-MPEG-4 with MP3 in
// AVI, DV, Windows Media and a name with spaces, capitals and non-ASCII letters), with a
// truncated and a random file among them, converted by the run loop with one converter to AVI
// (MPEG-4 and MP3 at a new size, aspect and rate, the picture letterboxed) and to Windows Media by
// a profile; every output read back by ffprobe and decoded. Also a trimmed item, a cancel in the
// middle, an output that is the input through a link, and the sound of a video clip to WAV, MP3
// and Windows Media, and at the converter's defaults.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConversionList.h"
#include "GraphEvents.h"
#include "ProbeFigures.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CAudioConverterAdministrator.h"
#include "mediaruntime/CDirectShowWindow.h"

namespace {

constexpr double kSeconds = 1.5;
// The settings of the AVI run: a new size, aspect and rate.
constexpr USHORT kWidth = 352, kHeight = 288;
constexpr double kRate = 15;
constexpr double kAspectRatio = 16.0 / 9.0;
constexpr const char* kProfile = "Version 8: Video for broadband, 320x240 (256 Kbps)";
constexpr const char* kAudioProfile = "Version 8: Audio for broadband, CD quality (128 Kbps)";

// The seconds of the video stream: its frames at the rate (a container's duration counts the
// sound too, which an MP3 encoder pads).
double Duration(const Probe& video, double rate) { return Number(video, "nb_read_frames") / rate; }

// One list item: the clip, its container and the output name in the list's folder.
struct SItem {
  std::string input;
  ESplitterType container;
  std::string output;
};

// The converter's progress, sampled at every pump and when each graph completes.
class CProgressWatch final : public CListener {
 public:
  explicit CProgressWatch(CListRun& run) : mRun(run) { run.AddListener(this); }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kLoopItemStartedMessage) {
      // Heard before the converter's own handling, which stops the graph and rewinds it.
      mRun.Converter()->GetGraph()->AddListener(this);
    } else if (message == kGraphCompleteMessage && p2 == nullptr) {  // from the graph
      items[mRun.Current()].atEnd = mRun.Converter()->GetProgress();
    } else if (message == kLoopFinishedMessage) {
      ++finished;
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  // While an item's graph exists.
  void Sample() {
    if (mRun.Converter() && mRun.Converter()->GetGraph())
      items[mRun.Current()].samples.push_back(mRun.Converter()->GetProgress());
  }

  struct SItemProgress {
    std::vector<double> samples;
    double atEnd = -1;
  };
  std::map<int, SItemProgress> items;  // by item
  int finished = 0;

 private:
  CListRun& mRun;
};

// What every converted file of a list holds.
struct SExpected {
  const char* videoCodec;
  int width, height;
  double rate;
  bool rateInFile;  // Windows Media files give none: theirs is the profile's
  const char* audioCodec;
};

class ConverterRunTest : public RuntimeTest {
 protected:
  static void SetUpTestSuite() {
    const TempFolder& folder = UMediaClips::Folder();
    const std::string seconds = std::to_string(kSeconds);
    auto write = [&](const std::string& name, const std::string& video, std::vector<std::string> options) {
      return UMediaCommands::Write(folder.File(name), video, "sample_rate=44100", kSeconds, options);
    };
    sClipsWritten =
        write("clip.mpg", "320x240:rate=25", {"-c:v", "mpeg1video", "-c:a", "mp2", "-b:a", "128k", "-f", "mpeg"}) &&
        write("msmpeg4.avi", "320x240:rate=25", {"-c:v", "msmpeg4", "-c:a", "libmp3lame", "-b:a", "128k"}) &&
        write("dv.avi", "720x480:rate=30000/1001", {"-c:v", "dvvideo", "-pix_fmt", "yuv411p", "-ar", "48000", "-c:a",
                                                     "pcm_s16le"}) &&
        write("clip.wmv", "320x240:rate=25", {"-c:v", "wmv2", "-c:a", "wmav2", "-b:a", "64k"}) &&
        write("Sommer Ferien – Öl Ähre.AVI", "320x240:rate=25",
              {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "libmp3lame", "-b:a", "128k"});
    if (!sClipsWritten) return;
    // A clip cut off inside its headers, and bytes of no format at all.
    folder.Write("Truncated.avi", folder.Read("msmpeg4.avi").substr(0, 8192));
    std::string noise(64 * 1024, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    folder.Write("noise.avi", noise);
  }

  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(sClipsWritten) << "ffmpeg could not write the clips";
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(Regsvr(module), 0) << module;
    std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  }

  static std::string Clip(const std::string& name) { return UMediaClips::Folder().File(name); }

  // The five clips, the broken two among them.
  static std::vector<SItem> List(const char* extension) {
    std::vector<SItem> items;
    auto add = [&](const std::string& name, ESplitterType container) {
      items.push_back({Clip(name), container, std::filesystem::path(name).stem().string() + extension});
    };
    add("clip.mpg", kSplitterMpeg1);
    add("msmpeg4.avi", kSplitterAvi);
    add("Truncated.avi", kSplitterAvi);
    add("dv.avi", kSplitterAvi);
    add("noise.avi", kSplitterAvi);
    add("clip.wmv", kSplitterWindowsMedia);
    add("Sommer Ferien – Öl Ähre.AVI", kSplitterAvi);
    return items;
  }

  // The items in a list whose output settings `configure` sets; each item's duration as ffprobe
  // reads it (0 for a file it cannot read), as the file probe would have found.
  static void Fill(CVideoBatch& batch, const std::vector<SItem>& items) {
    for (const SItem& item : items) {
      auto* reader = new CAudioReader;
      reader->GetInputFile().SetFilePath(item.input.c_str());
      reader->GetVideoInput().SetSplitterType(item.container);
      reader->GetVideoInput().SetDuration(std::max(0.0, Number(UMediaCommands::Probe(item.input, "v:0"), "format.duration")));
      reader->GetOutputFile().SetFilePath(item.output.c_str());
      batch.AddFile(reader);
    }
  }

  // Runs the list to its end, sampling the progress at every pump; false when it stalls: an item
  // that is still the current one after a whole pump's wait. A long list takes many.
  bool RunToTheEnd(CListRun& run, CProgressWatch& watch) {
    run.SetVideoWindow(&mWindow);
    run.Start();
    for (int item = -2; item != run.Current(); ) {
      item = run.Current();
      if (CEventWindow::PumpUntil([&] {
            watch.Sample();
            return watch.finished > 0 || run.Current() != item;
          }) && watch.finished > 0)
        return true;
    }
    return false;
  }

  // The files of the converted items, read back.
  void ExpectOutputs(CVideoBatch& batch, const CListRun& run, const SExpected& expected) const {
    for (int index : run.done) {
      const CAudioReader* item = batch.GetFile(index);
      SCOPED_TRACE(std::string(item->GetInputFile().GetFilePath()));
      const std::string file = mOutput.File(std::string(item->GetOutputFile().GetFilePath()));
      Probe video = UMediaCommands::Probe(file, "v:0", true);
      EXPECT_EQ(video["codec_name"], expected.videoCodec);
      EXPECT_EQ(Number(video, "width"), expected.width);
      EXPECT_EQ(Number(video, "height"), expected.height);
      if (expected.rateInFile) {
        EXPECT_NEAR(Rate(video), expected.rate, 0.01);
      }
      EXPECT_NEAR(Duration(video, expected.rate), kSeconds, 1 / expected.rate + 1e-3);
      EXPECT_EQ(UMediaCommands::Probe(file, "a:0")["codec_name"], expected.audioCodec);
    }
  }
  // Each converted file's picture, shown at the clip's own display aspect ratio, letterboxed into
  // its frame shown at `aspectRatio`.
  void ExpectLetterboxes(CVideoBatch& batch, const CListRun& run, const SExpected& expected, double aspectRatio) const {
    for (int index : run.done) {
      const CAudioReader* item = batch.GetFile(index);
      SCOPED_TRACE(std::string(item->GetInputFile().GetFilePath()));
      Probe input = UMediaCommands::Probe(std::string(item->GetInputFile().GetFilePath()), "v:0");
      ExpectLetterboxed(mOutput.File(std::string(item->GetOutputFile().GetFilePath())), DisplayAspectRatio(input),
                        aspectRatio, expected.width, expected.height, static_cast<int>(expected.rate / 2));
    }
  }

  CDirectShowWindow mWindow;
  TempFolder mOutput;
  static bool sClipsWritten;
};

bool ConverterRunTest::sClipsWritten = false;

// Each started item's progress rises from near 0 and ends at 1.
void ExpectRises(const CProgressWatch& watch) {
  for (const auto& [index, progress] : watch.items) {
    SCOPED_TRACE(index);
    ASSERT_FALSE(progress.samples.empty());
    EXPECT_LT(progress.samples.front(), 0.5);
    for (std::size_t i = 1; i < progress.samples.size(); ++i) EXPECT_GE(progress.samples[i], progress.samples[i - 1]);
    EXPECT_GE(progress.atEnd, 0.9);
    EXPECT_LE(progress.atEnd, 1.0);
  }
}


// MPEG-4 and MP3 in AVI at the new size, aspect and rate.
void SetAviOutput(CVideoBatch& batch) {
  CVideoType& type = batch.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
  type.GetAudioCodec().SetDisplayName("MPEG Layer-3");
  type.GetAudioCodec().SetSampleRate(44100);
  type.GetAudioCodec().SetBitrate(128000);
  CVideoOutput& output = type.GetVideoOutput();
  output.SetKeepSize(false);
  output.SetWidth(kWidth);
  output.SetHeight(kHeight);
  output.SetKeepFrameRate(false);
  output.SetFrameRate(kRate);
  output.SetAspectRatio(kAspectRatio);
  output.SetScaling(kLetterBox);
}

TEST_F(ConverterRunTest, AListToAviWithANewSizeAspectAndRate) {
  CVideoBatch batch;
  SetAviOutput(batch);
  Fill(batch, List(".avi"));
  CListRun run(batch, mOutput.Path());
  CProgressWatch watch(run);
  ASSERT_TRUE(RunToTheEnd(run, watch));

  EXPECT_EQ(run.failed, (std::vector<int>{2, 4}));  // the truncated and the random file
  EXPECT_EQ(run.done, (std::vector<int>{0, 1, 3, 5, 6}));
  const SExpected expected{"mpeg4", kWidth, kHeight, kRate, true, "mp3"};
  ExpectOutputs(batch, run, expected);
  ExpectLetterboxes(batch, run, expected, kAspectRatio);
  for (int index : run.failed)
    EXPECT_FALSE(mOutput.Exists(std::string(batch.GetFile(index)->GetOutputFile().GetFilePath())));
  ASSERT_EQ(watch.items.size(), run.done.size());
  ExpectRises(watch);
  EXPECT_EQ(watch.finished, 1);
}

TEST_F(ConverterRunTest, AListToWindowsMediaByAProfile) {
  StProfileCatalogue catalogue;
  CVideoBatch batch;
  batch.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  batch.GetVideoType().GetWmCodec().SetProfile(kProfile);
  batch.GetVideoType().GetVideoOutput().SetAspectRatio(4.0 / 3.0);
  std::vector<SItem> items = List(".wmv");
  items.erase(items.begin() + 4);  // no random file this time
  items.erase(items.begin() + 2);  // nor the truncated one
  Fill(batch, items);
  CListRun run(batch, mOutput.Path());
  CProgressWatch watch(run);
  ASSERT_TRUE(RunToTheEnd(run, watch));

  EXPECT_TRUE(run.failed.empty());
  EXPECT_EQ(run.done, (std::vector<int>{0, 1, 2, 3, 4}));
  ExpectOutputs(batch, run, {"wmv2", 320, 240, 25, false, "wmav2"});  // the profile's size and rate
  ExpectRises(watch);
}

TEST_F(ConverterRunTest, ATrimmedItemWritesTheTrimAndItsProgressEndsAtOne) {
  CVideoBatch batch;
  SetAviOutput(batch);
  Fill(batch, {{Clip("msmpeg4.avi"), kSplitterAvi, "trimmed.avi"}, {Clip("clip.mpg"), kSplitterMpeg1, "mpg.avi"}});
  CListRun run(batch, mOutput.Path());
  run.TrimEach(0.4, 1.0);
  CProgressWatch watch(run);
  ASSERT_TRUE(RunToTheEnd(run, watch));
  ASSERT_EQ(run.done, (std::vector<int>{0, 1}));
  for (const char* name : {"trimmed.avi", "mpg.avi"}) {
    SCOPED_TRACE(name);
    Probe video = UMediaCommands::Probe(mOutput.File(name), "v:0", true);
    EXPECT_NEAR(Duration(video, kRate), 0.6, 1 / kRate + 1e-3);
    EXPECT_EQ(UMediaCommands::Probe(mOutput.File(name), "a:0")["codec_name"], "mp3");
  }
  ExpectRises(watch);
  EXPECT_EQ(run.Converter()->GetProgress(), 1.0) << "a completed item is all done, whatever the probe said";
}

TEST_F(ConverterRunTest, ACancelInTheMiddleStopsAtOnceAndLeavesNoHalfWrittenFile) {
  CVideoBatch batch;
  SetAviOutput(batch);
  Fill(batch, {{Clip("clip.mpg"), kSplitterMpeg1, "first.avi"},
               {Clip("dv.avi"), kSplitterAvi, "second.avi"},
               {Clip("clip.wmv"), kSplitterWindowsMedia, "third.avi"}});
  CListRun run(batch, mOutput.Path());
  CProgressWatch watch(run);
  run.SetVideoWindow(&mWindow);
  ASSERT_TRUE(run.Start());
  // Cancelled from the pump, as the progress dialog's button does, while the second item runs.
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return run.Current() == 1; }));
  ASSERT_NE(run.Converter()->GetGraph(), nullptr);
  run.Cancel();
  EXPECT_EQ(run.GetAdministrator(), nullptr);
  EXPECT_EQ(watch.finished, 1);
  EXPECT_FALSE(run.finished);  // a cancel is no finished list
  for (int i = 0; i < 100; ++i) {  // nothing of the cancelled graph arrives later
    DispatchPendingMessages();
    Sleep(2);
  }
  EXPECT_EQ(run.done, std::vector<int>{0});
  EXPECT_EQ(watch.finished, 1);
  EXPECT_TRUE(mOutput.Exists("first.avi"));
  EXPECT_FALSE(mOutput.Exists("second.avi"));
  EXPECT_FALSE(mOutput.Exists("third.avi"));
}

TEST_F(ConverterRunTest, AnOutputThatIsTheInputThroughALinkIsRefusedAndAnUnwantedSoundIsLeftOut) {
  const std::string input = Clip("msmpeg4.avi");
  const std::string before = UMediaClips::Folder().Read("msmpeg4.avi");
  ASSERT_EQ(symlink(input.c_str(), mOutput.File("linked.avi").c_str()), 0);
  CRecordingPrompter prompter;
  CVideoBatch batch;
  SetAviOutput(batch);
  Fill(batch, {{input, kSplitterAvi, "linked.avi"}, {Clip("clip.mpg"), kSplitterMpeg1, "silent.avi"}});
  batch.GetFile(1)->GetVideoInput().GetAudioInfo().SetAudioType(kAudioNone);  // its sound not wanted
  CListRun run(batch, mOutput.Path());
  CProgressWatch watch(run);
  ASSERT_TRUE(RunToTheEnd(run, watch));
  EXPECT_EQ(run.failed, std::vector<int>{0});
  EXPECT_EQ(run.done, std::vector<int>{1});
  ASSERT_EQ(prompter.prompts.size(), 1u) << "the refusal says why";
  EXPECT_EQ(prompter.prompts[0].text, "Cannot write " + mOutput.File("linked.avi") + ": it is an input of this conversion.");
  EXPECT_EQ(UMediaCommands::Probe(mOutput.File("silent.avi"), "v:0")["codec_name"], "mpeg4");
  EXPECT_EQ(UMediaCommands::Probe(mOutput.File("silent.avi"), "a:0").count("codec_name"), 0u);
  EXPECT_EQ(UMediaClips::Folder().Read("msmpeg4.avi"), before);
  EXPECT_EQ(UMediaCommands::Probe(input, "v:0")["codec_name"], "msmpeg4v3");
}

// The sound of a video clip written by the audio converter, item after item.
class CSoundRun final : public CDirectShowLoop {
 public:
  struct SOutput {
    ESplitterType container;
    const char* codec;
    std::string file;
    bool atDefaults = false;  // only the codec is named: container and format stay the converter's
  };
  CSoundRun(std::string input, std::vector<SOutput> outputs) : mInput(std::move(input)), mOutputs(std::move(outputs)) {}
  CDirectShowAdministrator* CreateAdministrator() override { return new CAudioConverterAdministrator; }
  bool NextItem() override { return ++mCurrent < static_cast<int>(mOutputs.size()); }
  bool ProcessItem() override {
    auto& converter = *static_cast<CAudioConverterAdministrator*>(GetAdministrator());
    converter.SetInputFile(mInput.c_str());
    converter.SetInputSplitterType(kSplitterAvi);
    converter.SetInputDuration(kSeconds);
    converter.SetFilePath(mOutputs[mCurrent].file.c_str());
    converter.SetAudioCodecDisplayName(mOutputs[mCurrent].codec);
    if (!mOutputs[mCurrent].atDefaults) {
      converter.SetSplitterType(mOutputs[mCurrent].container);
      converter.SetSampleRate(44100);
      converter.SetAudioBitrate(128000);
      converter.SetProfile(kAudioProfile);
    }
    return converter.Create() && converter.Play();
  }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kGraphCompleteMessage) ++done;
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }
  void FinishLoop() override { finished = true; }
  int done = 0;
  bool finished = false;

 private:
  std::string mInput;
  std::vector<SOutput> mOutputs;
  int mCurrent = -1;
};

// The first item names only its codec to the new converter: its defaults make it a WAV file at
// 22,050 Hz in 16-bit stereo, from the clip's 44,100 Hz mono sound.
TEST_F(ConverterRunTest, TheSoundOfAVideoClipToWavMp3AndWindowsMediaAndAtTheDefaults) {
  StProfileCatalogue catalogue;
  CSoundRun run(Clip("Sommer Ferien – Öl Ähre.AVI"), {{kSplitterAuto, "PCM", mOutput.File("Defaults.wav"), true},
                                                      {kSplitterWav, "PCM", mOutput.File("Ferien.wav")},
                                                      {kSplitterMpeg1, "MPEG Layer-3", mOutput.File("Ferien.mp3")},
                                                      {kSplitterWindowsMedia, "", mOutput.File("Ferien.wma")}});
  run.SetVideoWindow(&mWindow);
  run.Start();
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return run.finished; }));
  EXPECT_EQ(run.done, 4);
  Probe clip = UMediaCommands::Probe(Clip("Sommer Ferien – Öl Ähre.AVI"), "a:0");
  const double clipSound = Number(clip, "duration");
  ASSERT_GT(clipSound, 0);
  ASSERT_EQ(Number(clip, "sample_rate"), 44100);
  ASSERT_EQ(Number(clip, "channels"), 1);
  const struct {
    const char* file;
    const char* codec;
    double rate;
    int channels;
  } table[] = {{"Defaults.wav", "pcm_s16le", 22050, 2}, {"Ferien.wav", "pcm_s16le", 44100, 2},
               {"Ferien.mp3", "mp3", 44100, 2}, {"Ferien.wma", "wmav2", 44100, 2}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.file);
    Probe audio = UMediaCommands::Probe(mOutput.File(c.file), "a:0");
    EXPECT_EQ(audio["codec_name"], c.codec);
    EXPECT_EQ(Number(audio, "sample_rate"), c.rate);
    EXPECT_EQ(Number(audio, "channels"), c.channels);
    // Within a frame of the clip's sound, which its MP3 encoder padded (WMA frames are 2,048
    // samples, MP3 frames 1,152, and a new MP3 encoder pads again).
    EXPECT_NEAR(Number(audio, "format.duration"), clipSound, 2048.0 / 44100);
    EXPECT_EQ(UMediaCommands::Probe(mOutput.File(c.file), "v:0").count("codec_name"), 0u);
  }
}

TEST_F(ConverterRunTest, SoundWithoutAnAudioCompressorIsRefusedWithTheReason) {
  const struct {
    ESplitterType container;
    const char* file;
  } table[] = {{kSplitterAvi, "sound.avi"}, {kSplitterMpeg1, "sound.mp3"}, {kSplitterWav, "sound.wav"},
               {kSplitterOgg, "sound.ogg"}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.file);
    CAudioConverterAdministrator converter;
    converter.SetInputFile(Clip("msmpeg4.avi").c_str());
    converter.SetInputSplitterType(kSplitterAvi);
    converter.SetInputDuration(kSeconds);
    converter.SetSplitterType(c.container);
    converter.SetFilePath(mOutput.File(c.file).c_str());
    mPrompter.prompts.clear();
    EXPECT_FALSE(converter.Create());
    ASSERT_EQ(mPrompter.prompts.size(), 1u) << "the user hears why nothing is written";
    EXPECT_EQ(mPrompter.prompts[0].text,
              "No audio compressor is chosen, so the sound cannot be written. Choose an audio compressor in the audio "
              "settings.");
    EXPECT_FALSE(mOutput.Exists(c.file));
  }
}

}  // namespace
