// The output sets over the installed filters, on clips that ffmpeg writes at test time and whose
// outputs ffprobe reads back: AVI with installed compressors at another size, aspect ratio and
// frame rate, from inputs with, without and with unusable sound and from frames without a rate;
// Windows Media by a system profile, at the profile's size; sound alone into AVI and MP3; the
// players' sets played to the end.
#include <cstdlib>
#include <map>
#include <memory>

#include "GraphEvents.h"
#include "ProbeFigures.h"
#include "ProfileCatalogue.h"
#include "RuntimeFixture.h"
#include "WmvClip.h"
#include "codecstestsupport/MediaFixtures.h"
#include "lxtestfilters/TestFilters.h"
#include "mediaruntime/AudioWriterOutputFilters.h"
#include "mediaruntime/CAviVideoOutputFilters.h"
#include "mediaruntime/CPreviewOutputFilters.h"
#include "mediaruntime/CWmvOutputFilters.h"
#include "mediaruntime/UFiltersUtils.h"

namespace {

constexpr double kSeconds = 2.0;

// MPEG-1 video and MPEG audio in an MPEG-1 system stream.
const std::string& MpegClip() {
  static const std::string clip = UMediaClips::Clip("input.mpg", "176x144:rate=25", "sample_rate=44100", kSeconds,
                                                    {"-c:v", "mpeg1video", "-q:v", "4", "-c:a", "mp2", "-b:a", "128k"});
  return clip;
}

// MPEG-4 video and MP3 in AVI.
const std::string& AviMp3Clip() {
  static const std::string clip =
      UMediaClips::Clip("input-mp3.avi", "176x144:rate=15", "sample_rate=22050", kSeconds,
                        {"-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "5", "-c:a", "libmp3lame", "-b:a", "64k", "-ac", "1"});
  return clip;
}

// Motion JPEG without sound.
const std::string& SilentClip() {
  static const std::string clip =
      UMediaClips::Clip("silent.avi", "176x144:rate=15", "", kSeconds, {"-c:v", "mjpeg", "-q:v", "5"});
  return clip;
}

// MPEG-1 video with DVD sound in a program stream: no decoder of the system takes the sound.
const std::string& LpcmClip() {
  static const std::string clip = UMediaClips::Clip("lpcm.mpg", "176x144:rate=25", "sample_rate=48000", kSeconds,
                                                    {"-c:v", "mpeg1video", "-q:v", "4", "-c:a", "pcm_dvd", "-f", "vob"});
  return clip;
}

class OutputSetConversionTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(Regsvr(module), 0) << module;
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
    // The completed graph stays where it ended, so that the written time can be read.
    mListener.react = [](LONG message, void* handled) {
      if (message == kGraphCompleteMessage) *static_cast<LONG*>(handled) = 1;
    };
    mWindow.Attach(&mGraph);
  }
  void TearDown() override {
    EndInput();
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // The file's input set, created with the decoders it finds.
  CFileInputFilters* Input(const std::string& clip, ESplitterType container) {
    EndInput();
    mInput = UFiltersUtils::TestFileInputFilters(&mGraph, clip.c_str(), container, kVideoAuto, kAudioAuto);
    return mInput.get();
  }
  void EndInput() {
    mGraph.Stop();
    if (!mInput) return;
    mInput->Disconnect();
    mInput->Release();
    mInput.reset();
  }
  // Runs the connected graph to its end, as fast as it goes unless `clocked`; whether it completed.
  bool Run(bool clocked = false) {
    mListener.codes.clear();
    mListener.errors.clear();
    if (!clocked) mGraph.TurnOffReferenceClock();
    if (!mGraph.Play()) return false;
    if (!CEventWindow::PumpUntil([&] { return mListener.Count(kGraphCompleteMessage) + mListener.Count(kGraphErrorMessage) > 0; }))
      return false;
    return mListener.Count(kGraphCompleteMessage) == 1 && mListener.errors.empty();
  }
  // Runs the set's connected graph and takes it apart again; whether it completed.
  bool RunAndEnd(CDirectShowOutputFilters& output, double* written = nullptr) {
    const bool completed = Run();
    if (written && !output.GetPosition(*written)) *written = -1;
    mGraph.Stop();
    output.Disconnect();
    output.Release();
    return completed;
  }
  std::string Output(const char* name) const { return UMediaClips::Folder().File(name); }
  bool InGraph(const char16_t* name) {
    TComRef<IBaseFilter> filter;
    return mGraph.GetGraph()->FindFilterByName(name, filter.Receive()) == S_OK;
  }

  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
  std::unique_ptr<CFileInputFilters> mInput;
};

// A file's video stream: codec, size, rate and pictures.
void ExpectVideo(const std::string& file, const char* codec, USHORT width, USHORT height, double rate) {
  auto video = UMediaCommands::Probe(file, "v:0", true);
  EXPECT_EQ(video["codec_name"], codec);
  EXPECT_EQ(video["width"], std::to_string(width));
  EXPECT_EQ(video["height"], std::to_string(height));
  if (rate == 0) return;
  EXPECT_NEAR(Rate(video["avg_frame_rate"]), rate, 0.01);
  EXPECT_NEAR(std::atof(video["nb_read_frames"].c_str()), kSeconds * rate, 1);
}

// A file's audio stream, or ("" for the codec) that it has none.
void ExpectAudio(const std::string& file, const char* codec, ULONG rate, USHORT channels) {
  auto audio = UMediaCommands::Probe(file, "a:0");
  if (!*codec) {
    EXPECT_EQ(audio.count("codec_name"), 0u) << audio["codec_name"];
    return;
  }
  EXPECT_EQ(audio["codec_name"], codec);
  EXPECT_EQ(audio["sample_rate"], std::to_string(rate));
  EXPECT_EQ(audio["channels"], std::to_string(channels));
  EXPECT_NEAR(Seconds(audio), kSeconds, 0.15);
}

// What one AVI conversion asks for and what the file must hold.
struct SAviCase {
  const char* name;
  const std::string& (*clip)();
  ESplitterType container;
  const char* videoCompressor;
  const char* audioCompressor;
  USHORT width, height;
  double frameRate;
  double outputAspectRatio;
  ULONG sampleRate;
  USHORT channels;
  ULONG bitrate;
  const char* videoCodec;
  const char* audioCodec;  // "" when the file has no sound
};

TEST_F(OutputSetConversionTest, AviWithInstalledCompressorsAtAnotherSizeAspectAndRate) {
  const SAviCase table[] = {
      {"mpeg1-to-mpeg4.avi", MpegClip, kSplitterMpeg1, "Xvid MPEG-4 Codec", "MPEG Layer-3", 320, 240, 15, 16.0 / 9.0,
       44100, 2, 128000, "mpeg4", "mp3"},
      {"mp3avi-to-mjpeg.avi", AviMp3Clip, kSplitterAvi, "MJPEG Compressor", "PCM", 240, 180, 10, 16.0 / 9.0, 22050, 1,
       0, "mjpeg", "pcm_s16le"},
      {"wmv-to-mjpeg.avi", WmvClip, kSplitterWindowsMedia, "MJPEG Compressor", "MPEG Layer-3", 320, 240, 25, 4.0 / 3.0,
       22050, 1, 64000, "mjpeg", "mp3"},
      // Without sound, and with a sound that no decoder takes, the file has video only.
      {"silent-to-mjpeg.avi", SilentClip, kSplitterAvi, "MJPEG Compressor", "PCM", 176, 144, 15, 4.0 / 3.0, 22050, 2, 0, "mjpeg",
       ""},
      // A DVD-style program stream (its LPCM is such a sound) is the MPEG-2 splitters'.
      {"lpcm-to-mpeg4.avi", LpcmClip, kSplitterMpeg2Demux, "Xvid MPEG-4 Codec", "MPEG Layer-3", 176, 144, 25, 4.0 / 3.0,
       44100, 2, 128000, "mpeg4", ""},
  };
  for (const SAviCase& c : table) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.clip().empty()) << "ffmpeg could not write the clip";
    CFileInputFilters* input = Input(c.clip(), c.container);
    ASSERT_NE(input, nullptr);
    CAviVideoOutputFilters output(&mGraph);
    const std::string target = Output(c.name);
    output.SetFilePath(target.c_str());
    output.SetVideoCompressorName(c.videoCompressor);
    output.SetAudioCompressorName(c.audioCompressor);
    output.SetWidth(c.width);
    output.SetHeight(c.height);
    output.SetFrameRate(c.frameRate);
    output.SetInputAspectRatio(input->GetAspectRatio());
    output.SetOutputAspectRatio(c.outputAspectRatio);
    output.SetScaling(kLetterBox);
    output.SetSampleRate(c.sampleRate);
    output.SetChannelCount(c.channels);
    if (c.bitrate) output.SetAudioBitrate(c.bitrate);
    ASSERT_TRUE(output.Create());
    ASSERT_TRUE(output.Connect(input->GetVideoOutPin(), input->GetAudioOutPin()));
    double written = 0;
    ASSERT_TRUE(RunAndEnd(output, &written));
    EXPECT_NEAR(written, kSeconds, 0.2);
    ExpectVideo(target, c.videoCodec, c.width, c.height, c.frameRate);
    // Every clip's picture is 176 x 144 in square pixels: narrower than both output ratios.
    ExpectLetterboxed(target, 176.0 / 144, c.outputAspectRatio, c.width, c.height, static_cast<int>(c.frameRate));
    ExpectAudio(target, c.audioCodec, c.sampleRate, c.channels);
    if (c.bitrate && *c.audioCodec) {
      EXPECT_NEAR(std::atof(UMediaCommands::Probe(target, "a:0")["bit_rate"].c_str()), c.bitrate, c.bitrate / 20);
    }
  }
}

TEST_F(OutputSetConversionTest, KeptFrameRateOfAPinWithoutOneIsTheRegulatorsOwn) {
  // Frames that say nothing of their rate.
  CTestFilter frames(&mGraph, "Frames", CLSID_LxTestFrameSource);
  ASSERT_TRUE(frames.Create());
  TComRef<ILxTestFrameSource> settings = QueryRef<ILxTestFrameSource>(frames.GetFilter(), IID_ILxTestFrameSource);
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->SetVideoFormat(176, 144, 0), S_OK);
  settings->SetFrameCount(30);
  CFilterPin pin(&frames, "Out", false);
  CAviVideoOutputFilters output(&mGraph);
  const std::string target = Output("no-rate.avi");
  output.SetFilePath(target.c_str());
  output.SetVideoCompressorName("MJPEG Compressor");
  output.SetAudioCompressorName("PCM");
  output.SetUseInputSize(true);
  output.SetUseInputFrameRate(true);
  output.SetRegulateTimecode(true);
  ASSERT_TRUE(output.Create());
  ASSERT_TRUE(output.Connect(&pin, nullptr));
  // The rate read behind the regulator is the one it regulates to.
  EXPECT_NEAR(output.GetFrameRate(), 30, 0.01);
  ASSERT_TRUE(RunAndEnd(output));
  ExpectVideo(target, "mjpeg", 176, 144, 0);
  EXPECT_NEAR(Rate(UMediaCommands::Probe(target, "v:0")["avg_frame_rate"]), 30, 0.01);
}

constexpr char kSmallProfile[] = "Version 8: Video for dial-up modems, 176x144 (56 Kbps)";
constexpr char kBroadband320[] = "Version 8: Video for broadband, 320x240 (256 Kbps)";
constexpr char kBroadband640[] = "Version 8: Video for broadband, 640x480 (768 Kbps)";

TEST_F(OutputSetConversionTest, WindowsMediaByASystemProfileAtTheProfilesSize) {
  CProfileCatalogue catalogue;
  const struct {
    const char* name;
    const std::string& (*clip)();
    const char* profile;
    double outputAspectRatio;  // 0: the input's
    bool hasAudio;
    USHORT width, height;
    bool scaler;
    const char* audioCodec;
    ULONG sampleRate;
    USHORT channels;
  } table[] = {
      // An aspect change is placed at the profile's size, whatever it is.
      {"aspect-640.wmv", AviMp3Clip, kBroadband640, 16.0 / 9.0, true, 640, 480, true, "wmav2", 44100, 2},
      // The writer takes its profile's size only: another goes through the scaler.
      {"size-320.wmv", AviMp3Clip, kBroadband320, 0, true, 320, 240, true, "wmav2", 44100, 2},
      {"same-size.wmv", AviMp3Clip, kSmallProfile, 0, true, 176, 144, false, "wmav2", 16000, 1},
      // A file without sound: a video-only copy of the profile.
      {"no-audio.wmv", SilentClip, kSmallProfile, 0, false, 176, 144, false, "", 0, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(catalogue.GetProfile(0, c.profile), nullptr) << "no such system profile";
    CFileInputFilters* input = Input(c.clip(), kSplitterAvi);
    ASSERT_NE(input, nullptr);
    CWmvOutputFilters output(&mGraph);
    const std::string target = Output(c.name);
    output.SetFilePath(target.c_str());
    output.SetProfile(c.profile);
    output.SetHasAudio(c.hasAudio);
    output.SetInputAspectRatio(input->GetAspectRatio());
    output.SetOutputAspectRatio(c.outputAspectRatio ? c.outputAspectRatio : input->GetAspectRatio());
    output.SetScaling(kLetterBox);
    ASSERT_TRUE(output.Create());
    ASSERT_TRUE(output.Connect(input->GetVideoOutPin(), input->GetAudioOutPin()));
    EXPECT_EQ(InGraph(u"Video Scaler"), c.scaler);
    EXPECT_FALSE(InGraph(u"Pulse Regulator"));
    double written = 0;
    ASSERT_TRUE(RunAndEnd(output, &written));
    EXPECT_NEAR(written, kSeconds, 0.2);
    ExpectVideo(target, "wmv2", c.width, c.height, 0);
    ExpectAudio(target, c.audioCodec, c.sampleRate, c.channels);
  }
}

TEST_F(OutputSetConversionTest, AudioWritersByContainerWithThePreviewOnTheSide) {
  const struct {
    const char* name;
    ESplitterType container;
    const char* compressor;
    ULONG bitrate;
    const char* codec;
  } table[] = {
      {"sound.avi", kSplitterAvi, "PCM", 0, "pcm_s16le"},
      {"sound.mp3", kSplitterMpeg1, "MPEG Layer-3", 64000, "mp3"},
      {"vorbis.ogg", kSplitterOgg, "Vorbis Encoder", 64000, "vorbis"},
      // The Ogg multiplexer takes Vorbis only: nothing is written.
      {"sound.ogg", kSplitterOgg, "MPEG Layer-3", 64000, ""},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    CFileInputFilters* input = Input(AviMp3Clip(), kSplitterAvi);
    ASSERT_NE(input, nullptr);
    std::unique_ptr<CAudioEncoderOutputFilters> output;
    if (c.container == kSplitterAvi) output = std::make_unique<CAviAudioOutputFilters>(&mGraph);
    if (c.container == kSplitterMpeg1) output = std::make_unique<CMp3OutputFilters>(&mGraph);
    if (c.container == kSplitterOgg) output = std::make_unique<COggOutputFilters>(&mGraph);
    const std::string target = Output(c.name);
    output->SetFilePath(target.c_str());
    output->SetCompressorName(c.compressor);
    output->SetChannelCount(1);
    if (c.bitrate) output->SetAudioBitrate(c.bitrate);
    output->SetPreview(true);
    ASSERT_TRUE(output->Create());
    const bool connected = output->Connect(input->GetVideoOutPin(), input->GetAudioOutPin());
    EXPECT_TRUE(InGraph(u"Video Renderer"));
    EXPECT_EQ(connected, *c.codec != '\0');
    if (!connected) {
      output->Disconnect();
      output->Release();
      continue;
    }
    double written = 0;
    ASSERT_TRUE(RunAndEnd(*output, &written));
    EXPECT_NEAR(written, kSeconds, 0.2);
    ExpectAudio(target, c.codec, 22050, 1);
    EXPECT_EQ(UMediaCommands::Probe(target, "v:0").count("codec_name"), 0u);
  }
}

TEST_F(OutputSetConversionTest, PlaybackAndPreviewPlayAClipToTheEndWithoutAWindow) {
  for (const USHORT width : {0, 320}) {
    SCOPED_TRACE(width);
    CFileInputFilters* input = Input(AviMp3Clip(), kSplitterAvi);
    ASSERT_NE(input, nullptr);
    std::unique_ptr<CPlaybackOutputFilters> output;
    if (width == 0) {
      output = std::make_unique<CPlaybackOutputFilters>(&mGraph);
    } else {
      auto preview = std::make_unique<CPreviewOutputFilters>(&mGraph);
      preview->SetWidth(width);
      preview->SetHeight(240);
      preview->SetInputAspectRatio(input->GetAspectRatio());
      output = std::move(preview);
    }
    ASSERT_TRUE(output->Create());
    ASSERT_TRUE(output->Connect(input->GetVideoOutPin(), input->GetAudioOutPin()));
    EXPECT_EQ(InGraph(u"Video Scaler"), width != 0);
    EXPECT_TRUE(Run(true));  // at the clock's pace
    mGraph.Stop();
    output->Disconnect();
    output->Release();
  }
}

}  // namespace
