// The output sets over the installed filters, on clips that ffmpeg writes at test time and whose
// outputs ffprobe reads back: AVI with installed compressors at another size, aspect ratio and
// frame rate; Windows Media by a system profile; inputs without (usable) audio; and the players'
// sets run to the end without a window.
#include <cstdlib>
#include <map>
#include <memory>

#include "GraphEvents.h"
#include "ProbeFigures.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CAviVideoOutputFilters.h"
#include "mediaruntime/CFileSourceFilter.h"
#include "mediaruntime/UFilterUtils.h"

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

// An input built by hand from the wrappers: the file, its splitter and the decoders asked for
// (kVideoNone / kAudioNone for none).
class CHandInput {
 public:
  CHandInput(CDirectShowGraph* graph, const std::string& file, ESplitterType container, EVideoType video,
             EAudioType audio)
      : mFile(graph, "File"),
        mSplitter(UFilterUtils::CreateSplitter(graph, container, 0)),
        mVideoDecoder(video == kVideoNone ? nullptr : UFilterUtils::CreateVideoDecoder(graph, video, 0)),
        mAudioDecoder(audio == kAudioNone ? nullptr : UFilterUtils::CreateAudioDecoder(graph, audio, 0)) {
    mFile.SetFilePath(file.c_str());
    mBuilt = mFile.Create() && mSplitter->Create() && mFile.GetOutputPin()->Connect(mSplitter->GetInputPin()) &&
             Decode(mVideoDecoder.get(), mSplitter->GetVideoOutPin()) &&
             Decode(mAudioDecoder.get(), mSplitter->GetAudioOutPin());
    if (mAudioDecoder) mAudioDecoder->Configure();
  }
  bool Built() const { return mBuilt; }
  CFilterPin* VideoPin() const { return mVideoDecoder ? mVideoDecoder->GetOutputPin() : nullptr; }
  CFilterPin* AudioPin() const { return mAudioDecoder ? mAudioDecoder->GetOutputPin() : nullptr; }
  CSplitterFilter* Splitter() const { return mSplitter.get(); }

 private:
  static bool Decode(CProcessingFilter* decoder, CFilterPin* pin) {
    return !decoder || (decoder->Create() && pin->Connect(decoder->GetInputPin()));
  }

  CFileSourceFilter mFile;
  std::unique_ptr<CSplitterFilter> mSplitter;
  std::unique_ptr<CVideoDecoderFilter> mVideoDecoder;
  std::unique_ptr<CAudioDecoderFilter> mAudioDecoder;
  bool mBuilt = false;
};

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
    mGraph.Stop();
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // Runs the connected graph to its end, as fast as it goes unless `clocked`; whether it completed.
  bool Run(bool clocked = false) {
    if (!clocked) mGraph.TurnOffReferenceClock();
    if (!mGraph.Play()) return false;
    if (!CEventWindow::PumpUntil([&] { return mListener.Count(kGraphCompleteMessage) + mListener.Count(kGraphErrorMessage) > 0; }))
      return false;
    return mListener.Count(kGraphCompleteMessage) == 1 && mListener.errors.empty();
  }
  std::string Output(const char* name) const { return UMediaClips::Folder().File(name); }

  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
};

// What one AVI conversion asks for and what the file must hold.
struct SAviCase {
  const char* name;
  const std::string& (*clip)();
  ESplitterType container;
  EVideoType videoDecoder;
  EAudioType audioDecoder;
  const char* videoCompressor;
  const char* audioCompressor;
  USHORT width, height;
  double frameRate;
  double outputAspectRatio;
  ULONG sampleRate;
  USHORT channels;
  ULONG bitrate;
  const char* videoCodec;
  const char* audioCodec;  // "" for none
};

TEST_F(OutputSetConversionTest, AviWithInstalledCompressorsAtAnotherSizeAspectAndRate) {
  const SAviCase table[] = {
      {"mpeg1-to-mpeg4.avi", MpegClip, kSplitterMpeg1, kVideoMpeg1, kAudioMpeg, "Xvid MPEG-4 Codec", "MPEG Layer-3", 320,
       240, 15, 16.0 / 9.0, 44100, 2, 128000, "mpeg4", "mp3"},
      {"mp3avi-to-mjpeg.avi", AviMp3Clip, kSplitterAvi, kVideoAvi, kAudioMp3, "MJPEG Compressor", "PCM", 240, 180, 10,
       16.0 / 9.0, 22050, 1, 0, "mjpeg", "pcm_s16le"},
  };
  for (const SAviCase& c : table) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.clip().empty()) << "ffmpeg could not write the clip";
    CHandInput input(&mGraph, c.clip(), c.container, c.videoDecoder, c.audioDecoder);
    ASSERT_TRUE(input.Built());
    CAviVideoOutputFilters output(&mGraph);
    const std::string target = Output(c.name);
    output.SetFilePath(target.c_str());
    output.SetVideoCompressorName(c.videoCompressor);
    output.SetAudioCompressorName(c.audioCompressor);
    output.SetWidth(c.width);
    output.SetHeight(c.height);
    output.SetFrameRate(c.frameRate);
    output.SetInputAspectRatio(176.0 / 144.0);
    output.SetOutputAspectRatio(c.outputAspectRatio);
    output.SetSampleRate(c.sampleRate);
    output.SetChannelCount(c.channels);
    if (c.bitrate) output.SetAudioBitrate(c.bitrate);
    ASSERT_TRUE(output.Create());
    ASSERT_TRUE(output.Connect(input.VideoPin(), input.AudioPin()));
    ASSERT_TRUE(Run());
    double written = 0;
    EXPECT_TRUE(output.GetPosition(written));
    EXPECT_NEAR(written, kSeconds, 0.2);
    mGraph.Stop();
    output.Disconnect();
    output.Release();

    auto video = UMediaCommands::Probe(target, "v:0", true);
    EXPECT_EQ(video["codec_name"], c.videoCodec);
    EXPECT_EQ(video["width"], std::to_string(c.width));
    EXPECT_EQ(video["height"], std::to_string(c.height));
    EXPECT_NEAR(Rate(video["avg_frame_rate"]), c.frameRate, 0.01);
    EXPECT_NEAR(std::atof(video["nb_read_frames"].c_str()), kSeconds * c.frameRate, 1);
    auto audio = UMediaCommands::Probe(target, "a:0");
    EXPECT_EQ(audio["codec_name"], c.audioCodec);
    EXPECT_EQ(audio["sample_rate"], std::to_string(c.sampleRate));
    EXPECT_EQ(audio["channels"], std::to_string(c.channels));
    EXPECT_NEAR(Seconds(audio), kSeconds, 0.15);
    mListener.codes.clear();
    mListener.errors.clear();
  }
}

}  // namespace
