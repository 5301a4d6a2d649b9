// The WAV, MP3, Ogg and DV multiplexers in graphs: the packets of a clip written into their
// container through the File Writer or the file sink, read back by ffprobe with the same codec,
// rate, channels and duration; the file sink tells the seconds written; a container refuses a
// codec it cannot hold.
#include <cmath>

#include "CTestPacketSource.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Writers.h"
#include "win32/CodePage.h"

namespace {

// One row of a test table. The clip is held as a function, so a row's media is only asked for when
// its case runs, and name doubles as the extension of the output file.
struct SMuxCase {
  const char* name;
  std::string (*clip)();
  const CLSID* mux;
  const CLSID* writer;
  bool video;
  const char* audioCodec;
};

std::string WavClip() { return UMediaClips::Clip("tone.wav", "", "sample_rate=44100", 2, {"-ac", "2"}); }
std::string Mp3Clip() { return UMediaClips::Clip("tone.mp3", "", "sample_rate=44100", 2, {"-b:a", "128k"}); }
std::string OggClip() { return UMediaClips::Clip("tone.ogg", "", "sample_rate=44100", 2, {"-c:a", "libvorbis"}); }
// Two seconds at 25 frames a second give the 50 video frames that the container test counts.
std::string DvClip() {
  return UMediaClips::Clip("clip.dv", "720x576:rate=25", "sample_rate=48000", 2,
                           {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-ac", "2", "-f", "dv"});
}

class StreamMuxTest : public CodecGraph {
 protected:
  // The clip's audio (and video) packets into the mux, the mux into the writer.
  void Build(const std::string& clip, const SMuxCase& test, const std::string& file) {
    mMux = Add(*test.mux, u"Mux");
    mWriter = Add(*test.writer, u"Writer");
    ASSERT_TRUE(mMux && mWriter);
    // The file name is set before any pin is connected, and a null media type leaves the format of
    // the file unspecified.
    ASSERT_EQ(QueryAs<IFileSinkFilter>(mWriter.Get(), IID_IFileSinkFilter)
                  ->SetFileName(Utf8ToWide(file.c_str()).c_str(), nullptr),
              S_OK);
    // Counts connected mux inputs, not loop turns: with video the picture takes input 0 and the
    // sound input 1, while an audio-only case skips the video turn and puts the sound on input 0.
    size_t input = 0;
    for (AVMediaType kind : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
      if (kind == AVMEDIA_TYPE_VIDEO && !test.video) continue;
      HRESULT hr = S_OK;
      auto* source = new CTestPacketSource(clip, kind, &hr);
      // The smart pointer takes the source before hr is checked, so a failed construction returns
      // from here without leaking it.
      mSources.emplace_back(source);
      ASSERT_EQ(hr, S_OK);
      AddOwn(source, kind == AVMEDIA_TYPE_VIDEO ? u"Video" : u"Audio");
      // ConnectDirect puts no other filter between the pins, so the mux itself has to accept the
      // packets' type; the null type leaves the two pins to agree on one.
      ASSERT_EQ(mGraph->ConnectDirect(Pin(source, PINDIR_OUTPUT), Pin(mMux.Get(), PINDIR_INPUT, input++), nullptr),
                S_OK);
    }
    // The output is joined last, when the mux already knows every input stream.
    ASSERT_EQ(mGraph->ConnectDirect(Pin(mMux.Get(), PINDIR_OUTPUT), Pin(mWriter.Get(), PINDIR_INPUT), nullptr), S_OK);
  }

  TComPtr<IBaseFilter> mMux, mWriter;
  std::vector<TComPtr<IBaseFilter>> mSources;
};

TEST_F(StreamMuxTest, EachContainerKeepsTheCodecRateChannelsAndDuration) {
  const SMuxCase cases[] = {
      {"wav", WavClip, &CLSID_WavMux, &CLSID_FileWriter, false, "pcm_s16le"},
      {"mp3", Mp3Clip, &CLSID_Mp3Mux, &CLSID_FileSink, false, "mp3"},
      {"ogg", OggClip, &CLSID_OggMux, &CLSID_FileSink, false, "vorbis"},
      {"dv", DvClip, &CLSID_DvMux, &CLSID_FileWriter, true, "pcm_s16le"},
  };
  for (const SMuxCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets its own graph, so filters and events of the previous container cannot affect
    // this one.
    NewGraph();
    mSources.clear();
    const std::string clip = test.clip();
    ASSERT_FALSE(clip.empty());
    const std::string file = mEnvironment.Config().File(std::string("out.") + test.name);
    Build(clip, test, file);
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    // Stopping comes before the probes, so ffprobe reads a file the graph is no longer writing.
    mControl->Stop();
    auto source = UMediaCommands::Probe(clip, "a:0");
    auto audio = UMediaCommands::Probe(file, "a:0");
    EXPECT_EQ(audio["codec_name"], test.audioCodec);
    EXPECT_EQ(audio["sample_rate"], source["sample_rate"]);
    EXPECT_EQ(audio["channels"], source["channels"]);
    // Exact equality would be too strict because compressed audio comes in whole frames: an MP3
    // frame of 1152 samples at 44100 Hz lasts about 0.026 s, which fits within the 0.05 s allowed.
    EXPECT_NEAR(std::atof(audio["duration"].c_str()), std::atof(source["duration"].c_str()), 0.05);
    if (test.video) {
      auto video = UMediaCommands::Probe(file, "v:0", true);
      EXPECT_EQ(video["codec_name"], "dvvideo");
      EXPECT_EQ(video["width"], "720");
      // ffprobe fills nb_read_frames only when it counts the frames by reading the stream, so this
      // checks the frames present rather than a header value.
      EXPECT_EQ(video["nb_read_frames"], "50");
    }
  }
}

TEST_F(StreamMuxTest, TheFileSinkTellsTheSecondsWritten) {
  const SMuxCase test{"mp3", Mp3Clip, &CLSID_Mp3Mux, &CLSID_FileSink, false, "mp3"};
  Build(Mp3Clip(), test, mEnvironment.Config().File("passed.mp3"));
  const TComPtr<IPassTime> passed = QueryAs<IPassTime>(mWriter.Get(), IID_IPassTime);
  ASSERT_TRUE(passed);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  double seconds = 0;
  // Read after completion but before Stop, while the graph is still running.
  EXPECT_EQ(passed->GetPassTime(&seconds), S_OK);
  EXPECT_NEAR(seconds, 2.0, 0.1);
  mControl->Stop();
  // The second writer stays unconnected, since asking for the interface needs no file or data
  // flow.
  EXPECT_FALSE(QueryAs<IPassTime>(Add(CLSID_FileWriter, u"Plain Writer").Get(), IID_IPassTime))
      << "only the file sink answers it";
}

TEST_F(StreamMuxTest, AContainerRefusesACodecItCannotHold) {
  // Outside Ogg, Vorbis would go by a stand-in tag that libavformat alone reads.
  const struct {
    const char* name;
    const CLSID* mux;
    std::string (*clip)();
  } cases[] = {{"pcm in mp3", &CLSID_Mp3Mux, WavClip}, {"vorbis in wav", &CLSID_WavMux, OggClip},
               {"vorbis in avi", &CLSID_AviMux, OggClip}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No writer is needed here: the refusal is expected as soon as the source meets the mux input.
    NewGraph();
    mMux = Add(*c.mux, u"Mux");
    HRESULT hr = S_OK;
    auto* source = new CTestPacketSource(c.clip(), AVMEDIA_TYPE_AUDIO, &hr);
    mSources.emplace_back(source);
    AddOwn(source, u"Audio");
    // Checked before the connection, so a clip that failed to open is not mistaken for a refused
    // codec.
    ASSERT_EQ(hr, S_OK);
    // Any failure code counts as a refusal; the test does not depend on a particular one.
    EXPECT_TRUE(FAILED(mGraph->ConnectDirect(Pin(source, PINDIR_OUTPUT), Pin(mMux.Get(), PINDIR_INPUT), nullptr)));
  }
}

}  // namespace
