// The file input sets over the installed filters, on clips that ffmpeg writes at test time: each
// is made by the factory for its container, tried on the clip, and its figures are compared
// with ffprobe's; then its pins run into a counting sink (video) and a null renderer (audio) to
// the end. Files that are no media fail cleanly and leave nothing in the graph.
#include <fstream>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/ClassIds.h"
#include "lxtestfilters/TestFilters.h"
#include "mediaruntime/CAsfFileInputFilters.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CQuickTimeFileInputFilters.h"
#include "mediaruntime/FileInputSets.h"
#include "mediaruntime/PinMediaTypes.h"
#include "mediaruntime/UFiltersUtils.h"

namespace {

constexpr double kSeconds = 1.0;
constexpr const char* kSmall = "176x144:rate=25";

struct SInputCase {
  const char* label;
  const char* file;
  const char* video;  // testsrc2 options; empty for none
  const char* audio;  // sine options; empty for none
  std::vector<std::string> options;
  ESplitterType container;
  // What the set finds: the types and whether the audio leaves it as PCM.
  EVideoType videoType;
  EAudioType audioType;
  bool pcmAudio;
};

void PrintTo(const SInputCase& c, std::ostream* out) { *out << c.label; }

const SInputCase kCases[] = {
    {"Mpeg1", "mpeg1.mpg", kSmall, "sample_rate=44100", {"-c:v", "mpeg1video", "-c:a", "mp2", "-ac", "2", "-f", "mpeg"},
     kSplitterMpeg1, kVideoMpeg1, kAudioMpeg, true},
    // The XVID row starts with the ffd decoder, which takes MPEG-4.
    {"XvidMp3Avi", "xvid-mp3.avi", kSmall, "sample_rate=22050",
     {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "libmp3lame", "-ac", "1"}, kSplitterAvi, kVideoFfdMpeg4, kAudioMp3, true},
    {"MsMpeg4Avi", "div3-mp3.avi", kSmall, "sample_rate=22050",
     {"-c:v", "msmpeg4", "-vtag", "DIV3", "-c:a", "libmp3lame", "-ac", "1"}, kSplitterAvi, kVideoFfdMpeg4, kAudioMp3,
     true},
    // The audio stream comes first.
    {"WmvThroughTheReader", "input.wmv", kSmall, "sample_rate=22050",
     {"-map", "1:a", "-map", "0:v", "-c:v", "wmv2", "-c:a", "wmav2", "-ac", "1"}, kSplitterWindowsMedia,
     kVideoWindowsMedia, kAudioWindowsMedia, true},
    // The compression-manager handlers decode both: no decoder is tried.
    {"WmvThroughTheHandlers", "input.wmv", kSmall, "sample_rate=22050",
     {"-map", "1:a", "-map", "0:v", "-c:v", "wmv2", "-c:a", "wmav2", "-ac", "1"}, kSplitterWindowsMediaAcm, kVideoAuto,
     kAudioAuto, true},
    // NTSC DV: its PCM passes straight through.
    {"DvAvi", "dv.avi", "720x480:rate=30000/1001", "sample_rate=48000",
     {"-c:v", "dvvideo", "-pix_fmt", "yuv411p", "-c:a", "pcm_s16le", "-ac", "2", "-t", "0.5"}, kSplitterAvi, kVideoDv,
     kAudioAuto, true},
    // The movie source decodes its tracks itself.
    {"QuickTime", "movie.mov", kSmall, "sample_rate=44100", {"-c:v", "mpeg4", "-c:a", "aac", "-ac", "2"},
     kSplitterQuickTime, kVideoAuto, kAudioAuto, true},
    {"WithoutAudio", "silent.avi", kSmall, "", {"-c:v", "mjpeg", "-q:v", "5"}, kSplitterAvi, kVideoMjpeg, kAudioNone,
     false},
    // No MPEG-1 candidate takes AC3: the video is decoded, the sound is left as it came.
    {"AudioNoDecoderTakes", "ac3.mpg", kSmall, "sample_rate=48000",
     {"-c:v", "mpeg1video", "-c:a", "ac3", "-ac", "2", "-f", "mpeg"}, kSplitterMpeg1, kVideoMpeg1, kAudioAuto, false},
    {"Mpeg2TransportStream", "mpeg2.ts", kSmall, "sample_rate=48000",
     {"-c:v", "mpeg2video", "-c:a", "mp2", "-ac", "2", "-f", "mpegts"}, kSplitterMpeg2Demux, kVideoMpeg2, kAudioMpeg,
     true},
    // Sound only: PCM needs no decoder, the ACM converter comes first for the rest.
    {"PcmWav", "pcm.wav", "", "sample_rate=22050", {"-c:a", "pcm_s16le"}, kSplitterWav, kVideoNone, kAudioAuto, true},
    {"AdpcmWav", "adpcm.wav", "", "sample_rate=22050", {"-c:a", "adpcm_ms"}, kSplitterWav, kVideoNone, kAudioAcm2,
     true},
};

std::string ClipOf(const SInputCase& c) {
  return UMediaClips::Clip(c.file, c.video, c.audio, kSeconds, c.options);
}

double Rate(const std::string& ratio) {
  const std::size_t slash = ratio.find('/');
  const double denominator = slash == std::string::npos ? 1 : std::atof(ratio.c_str() + slash + 1);
  return denominator == 0 ? 0 : std::atof(ratio.c_str()) / denominator;
}

class InputSetTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_QT_FILTERS}) ASSERT_EQ(Regsvr(module), 0);
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
    mWindow.Attach(&mGraph);
  }
  void TearDown() override {
    mGraph.Stop();
    if (mSet) {
      mSet->Disconnect();
      mSet->Release();
    }
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // The set's video into the counting sink and its audio into the null renderer, as asked, run
  // as fast as they go to the end; whether the run completed. `duration` is the one the set's
  // pin gives (the audio's, else the video's, as a conversion seeks), else its filter's (the
  // movie source seeks as a filter only), before the run.
  bool Run(bool withVideo, bool withAudio, double& duration) {
    if (withVideo && (!mSink.Create() || !mSet->GetVideoOutPin() || !mSet->GetVideoOutPin()->Connect(mSink.GetInputPin())))
      return false;
    if (withAudio && (!mAudioSink.Create() || !mSet->GetAudioOutPin() ||
                      !mSet->GetAudioOutPin()->Connect(mAudioSink.GetInputPin())))
      return false;
    CFilterPin* seeker = withAudio ? mSet->GetAudioOutPin() : mSet->GetVideoOutPin();
    mGraph.ReconnectSeeker(seeker);
    if (!mGraph.GetDuration(duration) && !seeker->GetFilter()->GetDuration(duration)) return false;
    return RunToTheEnd(mGraph, mListener);
  }
  LONG Pictures() {
    SLxSinkCounts counts{};
    QueryRef<ILxTestCountingSink>(mSink.GetFilter(), IID_ILxTestCountingSink)->GetCounts(&counts);
    return counts.samples;
  }

  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
  std::unique_ptr<CFileInputFilters> mSet;
  TWrapper<COutputFilter> mSink{&mGraph, "Counter", CLSID_LxTestCountingSink};
  TWrapper<COutputFilter> mAudioSink{&mGraph, "Audio", CLSID_NullRenderer};
};

class FileInputClipTest : public InputSetTest, public ::testing::WithParamInterface<SInputCase> {};

TEST_P(FileInputClipTest, DecodesTheClipWithItsFigures) {
  const SInputCase& c = GetParam();
  const std::string clip = ClipOf(c);
  ASSERT_FALSE(clip.empty()) << "ffmpeg could not write " << c.file;
  mSet = UFiltersUtils::TestFileInputFilters(&mGraph, clip.c_str(), c.container, kVideoAuto, kAudioAuto);
  ASSERT_NE(mSet, nullptr);
  EXPECT_EQ(mSet->GetVideoType(), c.videoType);
  EXPECT_EQ(mSet->GetAudioType(), c.audioType);

  const bool withVideo = *c.video != '\0';
  auto video = UMediaCommands::Probe(clip, "v:0", true);
  auto audio = UMediaCommands::Probe(clip, "a:0");
  if (withVideo) {
    EXPECT_EQ(mSet->GetWidth(), std::stoi(video["width"]));
    EXPECT_EQ(mSet->GetHeight(), std::stoi(video["height"]));
    EXPECT_NEAR(mSet->GetFrameRate(), Rate(video["avg_frame_rate"]), 0.01);
    EXPECT_NEAR(mSet->GetAspectRatio(), std::stod(video["width"]) / std::stod(video["height"]), 0.01);
    EXPECT_TRUE(HasConvertibleVideoType(mSet->GetVideoOutPin()));
  } else {
    EXPECT_EQ(mSet->GetVideoOutPin(), nullptr);
  }
  if (c.pcmAudio) {
    EXPECT_EQ(mSet->GetSampleRate(), std::stoul(audio["sample_rate"]));
    EXPECT_EQ(mSet->GetChannelCount(), std::stoi(audio["channels"]));
    EXPECT_EQ(mSet->GetBitsPerSample(), 16);
    EXPECT_TRUE(HasPcmAudioType(mSet->GetAudioOutPin()));
  } else {
    EXPECT_EQ(mSet->GetAudioDecoder(), nullptr);
    EXPECT_FALSE(HasPcmAudioType(mSet->GetAudioOutPin()));
  }

  double duration = 0;
  ASSERT_TRUE(Run(withVideo, c.pcmAudio, duration));
  if (withVideo) {
    EXPECT_NEAR(Pictures(), std::stol(video["nb_read_frames"]), 1);
  }
  EXPECT_NEAR(duration, std::stod((withVideo ? video : audio)["format.duration"]), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Clips, FileInputClipTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SInputCase>& info) { return info.param.label; });

// Bytes that are no container of any type.
std::string Garbage(const std::string& path, std::size_t size) {
  std::mt19937 random(20);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The first bytes of a clip: the container's header is cut off.
std::string Truncated(const std::string& clip, const std::string& path, std::size_t size) {
  std::ifstream in(clip, std::ios::binary);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  std::ofstream(path, std::ios::binary) << bytes.substr(0, static_cast<std::size_t>(in.gcount()));
  return path;
}

TEST_F(InputSetTest, FilesThatAreNoMediaFailAndLeaveNothingInTheGraph) {
  const std::string avi = ClipOf(kCases[1]);
  ASSERT_FALSE(avi.empty());
  const std::string files[] = {Garbage(mEnvironment.Config().File("random.avi"), 64 * 1024),
                               Truncated(avi, mEnvironment.Config().File("truncated.avi"), 300),
                               mEnvironment.Config().File("missing.avi")};
  for (const std::string& file : files)
    for (ESplitterType type : {kSplitterAvi, kSplitterMpeg1, kSplitterWindowsMedia, kSplitterWindowsMediaAcm,
                               kSplitterQuickTime, kSplitterWav}) {
      SCOPED_TRACE(file + " as " + std::to_string(type));
      EXPECT_EQ(UFiltersUtils::TestFileInputFilters(&mGraph, file.c_str(), type, kVideoAuto, kAudioAuto), nullptr);
      EXPECT_EQ(FilterCount(mGraph), 0);
    }
}

TEST_F(InputSetTest, TestRunWantsOnlyTheStreamsNotLeftOut) {
  const std::string clip = ClipOf(kCases[1]);
  ASSERT_FALSE(clip.empty());
  // Both left out: nothing to deliver.
  EXPECT_FALSE(UFiltersUtils::TestRun(*UFiltersUtils::CreateFileInputFilters(&mGraph, kSplitterAvi), clip.c_str(),
                                      kVideoNone, kAudioNone));
  EXPECT_EQ(FilterCount(mGraph), 0);
  // The sound alone, by the one decoder named.
  mSet = UFiltersUtils::TestFileInputFilters(&mGraph, clip.c_str(), kSplitterAvi, kVideoNone, kAudioMp3);
  ASSERT_NE(mSet, nullptr);
  EXPECT_EQ(mSet->GetVideoType(), kVideoNone);
  EXPECT_EQ(mSet->GetAudioType(), kAudioMp3);
  EXPECT_EQ(mSet->GetVideoDecoder(), nullptr);
  EXPECT_EQ(mSet->GetSampleRate(), 22050u);
  double position = -1;
  EXPECT_TRUE(mSet->GetPosition(position));
  EXPECT_EQ(position, 0);
}

TEST_F(InputSetTest, TheFactoryMakesASetForEachFileContainer) {
  const std::pair<ESplitterType, std::type_index> sets[] = {
      {kSplitterAvi, typeid(CAviFileInputFilters)},
      {kSplitterMpeg1, typeid(CMpeg1FileInputFilters)},
      {kSplitterMpeg2, typeid(CMpeg2FileInputFilters)},
      {kSplitterWindowsMedia, typeid(CAsfFileInputFilters)},
      {kSplitterWav, typeid(CWavFileInputFilters)},
      {kSplitterQuickTime, typeid(CQuickTimeFileInputFilters)},
      {kSplitterWindowsMediaAcm, typeid(CWmvFileInputFilters)},
      {kSplitterMpeg2Demux, typeid(CMpeg2DemuxFileInputFilters)},
      {kSplitterOgg, typeid(COggFileInputFilters)},
      {kSplitterAc3, typeid(CAc3FileInputFilters)},
      {kSplitterPixela, typeid(CMpeg2PixelaFileInputFilters)},
  };
  for (const auto& [type, expected] : sets) {
    std::unique_ptr<CFileInputFilters> set = UFiltersUtils::CreateFileInputFilters(&mGraph, type);
    ASSERT_NE(set, nullptr) << type;
    EXPECT_EQ(std::type_index(typeid(*set)), expected) << type;
  }
  for (LONG type : {0, 7, 8, 9, 10, 11, 13, 1002, 42})
    EXPECT_EQ(UFiltersUtils::CreateFileInputFilters(&mGraph, static_cast<ESplitterType>(type)), nullptr) << type;
}

}  // namespace
