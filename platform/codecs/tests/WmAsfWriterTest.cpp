// The Windows Media writer in graphs: decoded video and PCM from a clip, encoded by a system
// profile of each version into a file that ffprobe reads with the profile's codecs and figures;
// pins follow the profile; sizes other than the profile's, unwritable targets and full disks
// are refused or end the run with an error, leaving no file behind.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "CTestPacketSource.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Errors.h"
#include "dshow/Seeking.h"
#include "dshow/Writers.h"
#include "win32/CodePage.h"
#include "win32/Error.h"
#include "wmformat/WmFormat.h"

namespace {

// At the clip's 25 frames a second this makes the 50 pictures that the tests count.
constexpr double kSeconds = 2.0;

// The XVID tag goes with the Xvid decoder that the tests connect to the video, while the sound is
// already 16-bit stereo PCM and needs no decoder. The clip is written once per test program, so
// repeated calls give the same path.
std::string Clip320() {
  return UMediaClips::Clip("writer-input.avi", "320x240:rate=25", "sample_rate=44100", kSeconds,
                           {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "pcm_s16le", "-ac", "2"});
}

// The system profile of `version` whose name starts with "Version N: <use>".
TComPtr<IWMProfile> SystemProfile(WMT_VERSION version, const std::string& use) {
  // The version has to be set before the profiles are counted, because it selects which set of
  // system profiles the manager lists.
  TComPtr<IWMProfileManager> manager;
  TComPtr<IWMProfileManager2> manager2;
  if (FAILED(WMCreateProfileManager(manager.Receive())) ||
      FAILED(manager->QueryInterface(IID_IWMProfileManager2, manager2.ReceiveVoid())) ||
      FAILED(manager2->SetSystemProfileVersion(version)))
    return {};
  DWORD count = 0;
  manager->GetSystemProfileCount(&count);
  // The major version sits in the high 16 bits, so WMT_VER_8_0 gives "Version 8: ". The closing "
  // (" makes the match cover the whole use, so a profile whose use merely begins with the same
  // words is passed over.
  const std::string prefix = "Version " + std::to_string(version >> 16) + ": " + use + " (";
  for (DWORD i = 0; i < count; ++i) {
    TComPtr<IWMProfile> profile;
    if (FAILED(manager->LoadSystemProfile(i, profile.Receive()))) continue;
    DWORD length = 0;
    // The first call only asks for the length, which includes the terminating null; the second
    // fills the buffer. Reading through c_str() later drops that null from the comparison.
    profile->GetName(nullptr, &length);
    std::u16string name(length, u'\0');
    profile->GetName(name.data(), &length);
    if (WideToUtf8(name.c_str()).rfind(prefix, 0) == 0) return profile;
  }
  return {};
}

// An entry as ffprobe reads it; 0 when it cannot.
double ProbedNumber(const std::string& file, const std::string& selector, const std::string& entry) {
  // The output format strips section wrappers and keys, leaving bare values. If the command fails
  // to run the text stays empty, and atof turns that, or an answer such as "N/A", into 0.
  std::string output;
  UMediaCommands::Run({"ffprobe", "-v", "error", "-select_streams", selector, "-show_entries", entry, "-of",
                       "default=nw=1:nk=1", file},
                      &output);
  return std::atof(output.c_str());
}
// This is the container's rate, so it covers sound and pictures together, whatever stream is
// selected.
double FileBitrate(const std::string& file) { return ProbedNumber(file, "v:0", "format=bit_rate"); }
double StreamBitrate(const std::string& file, const std::string& selector) {
  return ProbedNumber(file, selector, "stream=bit_rate");
}

std::string PinName(IPin* pin) {
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  if (info.pFilter) info.pFilter->Release();
  return WideToUtf8(info.achName);
}

// A test calls MakeWriter first, since the writer's input pins come from its profile, and then
// FeedClip, which looks those pins up by name. The sources are held in mSources beside the graph;
// the decoder is left to the graph's own reference.
class WmAsfWriterTest : public CodecGraph {
 protected:
  // The writer with `profile`, writing into `file`.
  void MakeWriter(IWMProfile* profile, const std::string& file) {
    mWriter = Add(CLSID_WMAsfWriter, u"WMV Writer");
    ASSERT_TRUE(mWriter);
    ASSERT_EQ(QueryAs<IConfigAsfWriter>(mWriter.Get(), IID_IConfigAsfWriter)->ConfigureFilterUsingProfile(profile),
              S_OK);
    ASSERT_EQ(QueryAs<IFileSinkFilter>(mWriter.Get(), IID_IFileSinkFilter)
                  ->SetFileName(Utf8ToWide(file.c_str()).c_str(), nullptr),
              S_OK);
  }

  // The clip's video through the MPEG-4 decoder and its PCM straight into the writer's pins.
  void FeedClip(const std::string& clip) {
    HRESULT hr = S_OK;
    auto* video = new CTestPacketSource(clip, AVMEDIA_TYPE_VIDEO, &hr);
    mSources.emplace_back(video);
    ASSERT_EQ(hr, S_OK);
    auto* audio = new CTestPacketSource(clip, AVMEDIA_TYPE_AUDIO, &hr);
    mSources.emplace_back(audio);
    ASSERT_EQ(hr, S_OK);
    AddOwn(video, u"Video Source");
    AddOwn(audio, u"Audio Source");
    TComPtr<IBaseFilter> decoder = Add(CLSID_XvidDecoder, u"Decoder");
    ASSERT_EQ(Connect(video, decoder.Get()), S_OK);
    // ConnectDirect puts no filter in between, so the decoder's output has to suit the writer as
    // it is. The null type leaves the two pins to agree on a format.
    ASSERT_EQ(mGraph->ConnectDirect(Pin(decoder.Get(), PINDIR_OUTPUT), WriterPin("Video"), nullptr), S_OK);
    ASSERT_EQ(mGraph->ConnectDirect(Pin(audio, PINDIR_OUTPUT), WriterPin("Audio"), nullptr), S_OK);
  }

  IPin* WriterPin(const std::string& kind) {
    // The search goes by the start of the name, so "Video" finds "Video Input 01", and ends when
    // Pin returns null past the last input. The caller gets null if the profile has no such
    // stream.
    for (size_t i = 0; IPin* pin = Pin(mWriter.Get(), PINDIR_INPUT, i); ++i)
      if (PinName(pin).rfind(kind, 0) == 0) return pin;
    return nullptr;
  }

  TComPtr<IBaseFilter> mWriter;
  std::vector<TComPtr<IBaseFilter>> mSources;
};

// One row of the version test: the profile version to write with and the codec names that ffprobe
// must report for the result.
struct SVersionCase {
  WMT_VERSION version;
  const char* video;
  const char* audio;
};

TEST_F(WmAsfWriterTest, ASystemProfileOfEachVersionWritesItsCodecsSizeRateAndBitrates) {
  const std::string clip = Clip320();
  ASSERT_FALSE(clip.empty());
  // Version 9 names codecs FFmpeg cannot write: its figures are written with the version 8 ones.
  const SVersionCase cases[] = {{WMT_VER_4_0, "wmv1", "wmav1"},
                                {WMT_VER_7_0, "wmv1", "wmav2"},
                                {WMT_VER_8_0, "wmv2", "wmav2"},
                                {WMT_VER_9_0, "wmv2", "wmav2"}};
  for (const SVersionCase& test : cases) {
    SCOPED_TRACE(test.version >> 16);
    // Each round starts with a new graph and drops the previous round's sources. The output name
    // also carries the version, such as out8.wmv, so a round cannot pass on the file of an earlier
    // one.
    NewGraph();
    mSources.clear();
    const TComPtr<IWMProfile> profile = SystemProfile(test.version, "Video for broadband, 320x240");
    ASSERT_TRUE(profile);
    const std::string file = mEnvironment.Config().File("out" + std::to_string(test.version >> 16) + ".wmv");
    MakeWriter(profile.Get(), file);
    FeedClip(clip);
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    LONGLONG written = 0;
    // The writer's position tells how much media time it has written, in 100-ns units: two seconds
    // are 20,000,000, which the division by 1e7 brings back to 2.0. It is read before the graph is
    // stopped.
    EXPECT_EQ(QueryAs<IMediaSeeking>(mWriter.Get(), IID_IMediaSeeking)->GetCurrentPosition(&written), S_OK);
    EXPECT_NEAR(written / 1e7, kSeconds, 0.05);
    mControl->Stop();

    auto video = UMediaCommands::Probe(file, "v:0", true);
    auto audio = UMediaCommands::Probe(file, "a:0");
    EXPECT_EQ(video["codec_name"], test.video);
    EXPECT_EQ(video["width"], "320");
    EXPECT_EQ(video["height"], "240");
    // ffprobe reports this entry because Probe was asked to count frames for the video: 2 s at 25
    // frames a second.
    EXPECT_EQ(video["nb_read_frames"], "50");
    EXPECT_EQ(audio["codec_name"], test.audio);
    EXPECT_EQ(audio["sample_rate"], "44100");
    EXPECT_EQ(audio["channels"], "2");
    // A missing entry reads as an empty string, on which std::stod would throw. Putting "0" in its
    // place makes the check fail with a readable message instead.
    EXPECT_NEAR(std::stod(video["duration"].empty() ? "0" : video["duration"]), kSeconds, 0.1);
    EXPECT_EQ(StreamBitrate(file, "a:0"), 48000) << "the profile's audio";
    // Two seconds are too short for the encoder's rate control to settle: the command-line
    // encoder at the same settings writes about twice the video bitrate too.
    EXPECT_GT(FileBitrate(file), 256000 * 0.5);
    EXPECT_LT(FileBitrate(file), 256000 * 2.5);
  }
}

TEST_F(WmAsfWriterTest, AWrittenFileReadsBackThroughTheSystemsOwnReader) {
  const TComPtr<IWMProfile> profile = SystemProfile(WMT_VER_8_0, "Video for broadband, 320x240");
  ASSERT_TRUE(profile);
  const std::string file = mEnvironment.Config().File("readback.wmv");
  MakeWriter(profile.Get(), file);
  FeedClip(Clip320());
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();

  // Reading back uses a second graph, so nothing of the writing one takes part. The first was
  // stopped before this.
  NewGraph();
  TComPtr<IBaseFilter> reader = Add(CLSID_WMAsfReader, u"Reader");
  ASSERT_TRUE(reader);
  ASSERT_EQ(QueryAs<IFileSourceFilter>(reader.Get(), IID_IFileSourceFilter)
                ->Load(Utf8ToWide(file.c_str()).c_str(), nullptr),
            S_OK);
  std::vector<TComPtr<IBaseFilter>> sinks;
  CTestSink* video = nullptr;
  CTestSink* audio = nullptr;
  for (size_t i = 0; IPin* pin = Pin(reader.Get(), PINDIR_OUTPUT, i); ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    TComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(pin->EnumMediaTypes(types.Receive()), S_OK);
    // The first type a pin offers decides whether it is treated as video or sound. The caller owns
    // the returned type, so the major type is copied into a flag before the structure is freed.
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    const bool isVideo = type->majortype == MEDIATYPE_Video;
    DeleteMediaType(type);
    auto* sink = new CTestSink();
    sinks.emplace_back(sink);
    AddOwn(sink, isVideo ? u"Video Sink" : u"Audio Sink");
    // The video decoder has to match the version 8 profile chosen above, whose pictures are
    // written as wmv2.
    TComPtr<IBaseFilter> decoder =
        Add(isVideo ? CLSID_WMVideoDecoder8 : CLSID_WMAudioDecoder, isVideo ? u"Video Decoder" : u"Audio Decoder");
    ASSERT_EQ(mGraph->ConnectDirect(pin, Pin(decoder.Get(), PINDIR_INPUT), nullptr), S_OK);
    ASSERT_EQ(Connect(decoder.Get(), sink), S_OK);
    (isVideo ? video : audio) = sink;
  }
  // Both streams must have been found, since the sinks are dereferenced below. A file with only
  // one of them would leave the other pointer null.
  ASSERT_TRUE(video && audio);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  EXPECT_EQ(video->Record().starts.size(), 50u);
  // Two seconds of 16-bit stereo at 44,100 Hz, give or take the encoder's last frame.
  EXPECT_NEAR(static_cast<double>(audio->Record().bytes), kSeconds * 44100 * 4, 44100 * 4 * 0.1);
}

TEST_F(WmAsfWriterTest, PinsFollowTheProfileAndRefuseAnotherPictureSize) {
  const TComPtr<IWMProfile> audioOnly = SystemProfile(WMT_VER_8_0, "Audio for broadband, CD quality");
  const TComPtr<IWMProfile> both = SystemProfile(WMT_VER_8_0, "Video for broadband, 640x480");
  ASSERT_TRUE(audioOnly && both);
  MakeWriter(audioOnly.Get(), mEnvironment.Config().File("a.wma"));
  ASSERT_NE(Pin(mWriter.Get(), PINDIR_INPUT, 0), nullptr);
  EXPECT_EQ(PinName(Pin(mWriter.Get(), PINDIR_INPUT, 0)), "Audio Input 01");
  EXPECT_EQ(Pin(mWriter.Get(), PINDIR_INPUT, 1), nullptr);

  auto config = QueryAs<IConfigAsfWriter>(mWriter.Get(), IID_IConfigAsfWriter);
  // Nothing is connected yet, so the writer accepts a second profile and its pins change from one
  // audio input to one of each kind.
  ASSERT_EQ(config->ConfigureFilterUsingProfile(both.Get()), S_OK);
  EXPECT_NE(WriterPin("Audio Input 01"), nullptr);
  EXPECT_NE(WriterPin("Video Input 01"), nullptr);

  // The clip's pictures are 320x240; the profile's 640x480.
  HRESULT hr = S_OK;
  auto* video = new CTestPacketSource(Clip320(), AVMEDIA_TYPE_VIDEO, &hr);
  mSources.emplace_back(video);
  AddOwn(video, u"Video Source");
  TComPtr<IBaseFilter> decoder = Add(CLSID_XvidDecoder, u"Decoder");
  ASSERT_EQ(Connect(video, decoder.Get()), S_OK);
  // Any failure code will do here. The refusal also leaves the writer with no connection, which
  // matters for the next step.
  EXPECT_TRUE(FAILED(mGraph->ConnectDirect(Pin(decoder.Get(), PINDIR_OUTPUT), WriterPin("Video"), nullptr)));

  // A connected writer keeps its profile.
  auto* audio = new CTestPacketSource(Clip320(), AVMEDIA_TYPE_AUDIO, &hr);
  mSources.emplace_back(audio);
  AddOwn(audio, u"Audio Source");
  // This is the connection that locks the profile, as the video one was refused. Without it the
  // next call would have no reason to answer VFW_E_ALREADY_CONNECTED.
  ASSERT_EQ(mGraph->ConnectDirect(Pin(audio, PINDIR_OUTPUT), WriterPin("Audio"), nullptr), S_OK);
  EXPECT_EQ(config->ConfigureFilterUsingProfile(audioOnly.Get()), VFW_E_ALREADY_CONNECTED);
  // The writer is still connected, so this also pins down the order of the checks: a null profile
  // is reported before the connection is.
  EXPECT_EQ(config->ConfigureFilterUsingProfile(nullptr), E_POINTER);
}

TEST_F(WmAsfWriterTest, AFolderThatCannotBeWrittenFailsTheStart) {
  const TComPtr<IWMProfile> profile = SystemProfile(WMT_VER_8_0, "Video for broadband, 320x240");
  ASSERT_TRUE(profile);
  MakeWriter(profile.Get(), mEnvironment.Config().File("missing/folder/out.wmv"));
  FeedClip(Clip320());
  // MakeWriter has already had S_OK from SetFileName for this path, so a bad target shows up only
  // when the graph starts.
  EXPECT_TRUE(FAILED(mControl->Run()));
  EXPECT_FALSE(std::filesystem::exists(mEnvironment.Config().File("missing")));
}

TEST_F(WmAsfWriterTest, AFullDiskEndsTheRunWithAnErrorAndLeavesTheDeviceAlone) {
  const TComPtr<IWMProfile> profile = SystemProfile(WMT_VER_8_0, "Video for broadband, 320x240");
  ASSERT_TRUE(profile);
  // This device can be opened, but every write to it fails for lack of space, which imitates a
  // full disk without filling one.
  MakeWriter(profile.Get(), "/dev/full");
  FeedClip(Clip320());
  const HRESULT run = mControl->Run();
  // The error may surface during the start or only once samples flow, and both are accepted. In
  // the second case the abort event carries the HRESULT as its first parameter, so the disk-full
  // code can be checked exactly.
  if (SUCCEEDED(run)) {
    LONG_PTR result = 0;
    EXPECT_EQ(NextEvent(&result), EC_ERRORABORT);
    EXPECT_EQ(static_cast<HRESULT>(result), HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL));
  }
  mControl->Stop();
  struct stat status {};
  EXPECT_EQ(stat("/dev/full", &status), 0);
  // Removing the output after a failed run must not touch a device: the path still has to exist
  // and still be a character device, not a regular file put in its place.
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

}  // namespace
