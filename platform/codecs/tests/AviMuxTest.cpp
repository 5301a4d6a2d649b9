// The AVI mux and the File Writer in graphs: the packets of a clip remuxed into an AVI that
// ffprobe reads with the same codecs, frames and durations; inputs appear as streams connect;
// a full disk or an unwritable folder ends the run with an error.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "CTestPacketSource.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Seeking.h"
#include "dshow/Writers.h"
#include "win32/CodePage.h"
#include "win32/Error.h"

namespace {

// Two seconds of 25 frames a second, so about 50 video frames. Callers check for an empty path,
// which means that the clip could not be made.
std::string Mpeg4Mp3Clip() {
  return UMediaClips::Clip("mux-input.avi", "176x144:rate=25", "sample_rate=44100", 2,
                           {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "libmp3lame", "-b:a", "128k"});
}

// QueryPinInfo hands out a reference to the filter, which must be released here or the filter
// would outlive its graph.
std::string NameOf(IPin* pin) {
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  if (info.pFilter) info.pFilter->Release();
  return WideToUtf8(info.achName);
}

// Builds the graph of packet sources, mux and File Writer that the tests run. Build returns void
// because the ASSERT macros need it, and a failed one leaves only Build, not the calling test.
class AviMuxTest : public CodecGraph {
 protected:
  // The clip's packets of `kinds` into the mux, the mux into the File Writer.
  void Build(const std::string& clip, const std::string& file,
             std::vector<AVMediaType> kinds = {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
    mMux = Add(CLSID_AviMux, u"Avi Mux");
    mWriter = Add(CLSID_FileWriter, u"File Writer");
    ASSERT_TRUE(mMux && mWriter);
    ASSERT_EQ(QueryAs<IFileSinkFilter>(mWriter.Get(), IID_IFileSinkFilter)
                  ->SetFileName(Utf8ToWide(file.c_str()).c_str(), nullptr),
              S_OK);
    for (AVMediaType kind : kinds) {
      HRESULT hr = S_OK;
      auto* source = new CTestPacketSource(clip, kind, &hr);
      // Stored before hr is checked, so the early return of a failed ASSERT does not lose the
      // source.
      mSources.emplace_back(source);
      ASSERT_EQ(hr, S_OK);
      AddOwn(source, kind == AVMEDIA_TYPE_VIDEO ? u"Video" : u"Audio");
      // FreeInput is asked again for each stream, since the mux adds its next input only once the
      // last one is connected.
      ASSERT_EQ(mGraph->ConnectDirect(Pin(source, PINDIR_OUTPUT), FreeInput(), nullptr), S_OK);
    }
    ASSERT_EQ(mGraph->ConnectDirect(Pin(mMux.Get(), PINDIR_OUTPUT), Pin(mWriter.Get(), PINDIR_INPUT), nullptr), S_OK);
  }

  // The first unconnected input, or null when Pin runs out of inputs. ConnectedTo returns a
  // referenced peer, which is released at once as only the fact of a connection matters.
  IPin* FreeInput() {
    for (size_t i = 0; IPin* pin = Pin(mMux.Get(), PINDIR_INPUT, i); ++i) {
      IPin* peer = nullptr;
      if (pin->ConnectedTo(&peer) == S_OK) {
        peer->Release();
        continue;
      }
      return pin;
    }
    return nullptr;
  }

  TComPtr<IBaseFilter> mMux, mWriter;
  std::vector<TComPtr<IBaseFilter>> mSources;
};

TEST_F(AviMuxTest, ARemuxedClipKeepsItsCodecsFramesAndDurations) {
  const std::string clip = Mpeg4Mp3Clip();
  ASSERT_FALSE(clip.empty());
  const std::string file = mEnvironment.Config().File("remuxed.avi");
  Build(clip, file);
  // Set before Run, while the graph is still stopped.
  ASSERT_EQ(QueryAs<IConfigInterleaving>(mMux.Get(), IID_IConfigInterleaving)->put_Mode(INTERLEAVE_FULL), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  LONGLONG written = 0;
  EXPECT_EQ(QueryAs<IMediaSeeking>(mWriter.Get(), IID_IMediaSeeking)->GetCurrentPosition(&written), S_OK);
  // The position is in units of 100 ns, so 20000000 reads as 2.0 seconds.
  EXPECT_NEAR(written / 1e7, 2.0, 0.05);
  mControl->Stop();

  // Probed only after Stop, when the run has finished with the file. ffprobe reports
  // nb_read_frames only when it reads the stream through to count them, so this checks the actual
  // chunks and not just a header field.
  auto video = UMediaCommands::Probe(file, "v:0", true);
  auto audio = UMediaCommands::Probe(file, "a:0", true);
  auto source = UMediaCommands::Probe(clip, "a:0", true);
  auto sourceVideo = UMediaCommands::Probe(clip, "v:0", true);
  EXPECT_EQ(video["codec_name"], "mpeg4");
  EXPECT_EQ(video["width"], "176");
  EXPECT_EQ(video["nb_read_frames"], sourceVideo["nb_read_frames"]);
  EXPECT_EQ(video["avg_frame_rate"], "25/1");
  EXPECT_EQ(audio["codec_name"], "mp3");
  EXPECT_EQ(audio["sample_rate"], "44100");
  EXPECT_EQ(audio["nb_read_frames"], source["nb_read_frames"]);
  // The durations of both streams agree within a frame.
  const double videoSeconds = std::atof(video["duration"].c_str());
  EXPECT_EQ(video["duration"], sourceVideo["duration"]);
  // 0.04 seconds is one frame at 25 frames a second.
  EXPECT_NEAR(std::atof(audio["duration"].c_str()), videoSeconds, 0.04);
}

// Sound counted in codec frames, each frame one chunk: readers must place every chunk one
// frame after the other, also where a frame holds more bytes than samples. The sources are
// Matroska files, whose packets are the codec's frames from the first.
struct SFramedSound {
  // Serves as the clip's file name and, through UMediaClips::TestName, as the test's name, so it
  // must be unique in the table.
  const char* name;
  std::vector<std::string> encode;
};

// The first two have fewer bytes than samples in a frame: MP3 at 44100 Hz and 128k has about 418
// bytes for 1152 samples. The other three have more: 1440 bytes for 1152 samples at 32000 Hz and
// 320k, about 1254 for 1152 in MP2, and 1792 for 1536 in AC-3.
const SFramedSound kFramedSounds[] = {
    {"mp3-44100.mka", {"-ar", "44100", "-c:a", "libmp3lame", "-b:a", "128k"}},
    {"mp3-22050.mka", {"-ar", "22050", "-c:a", "libmp3lame", "-b:a", "64k"}},
    {"mp3-32000-320k.mka", {"-ar", "32000", "-c:a", "libmp3lame", "-b:a", "320k"}},
    {"mp2-44100-384k.mka", {"-ar", "44100", "-c:a", "mp2", "-b:a", "384k"}},
    {"ac3-48000-448k.mka", {"-ar", "48000", "-c:a", "ac3", "-b:a", "448k"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SFramedSound; without it a failure would print the struct's raw bytes.
void PrintTo(const SFramedSound& sound, std::ostream* out) { *out << sound.name; }

class AviMuxFramedSoundTest : public AviMuxTest, public testing::WithParamInterface<SFramedSound> {};

TEST_P(AviMuxFramedSoundTest, ReadsBackWithItsTiming) {
  const SFramedSound& sound = GetParam();
  const std::string clip = UMediaClips::Clip(sound.name, "", "sample_rate=48000", 3, sound.encode);
  ASSERT_FALSE(clip.empty());
  const std::string file = mEnvironment.Config().File("sound.avi");
  Build(clip, file, {AVMEDIA_TYPE_AUDIO});
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  const double seconds = UMediaCommands::StreamEnd(clip, "a:0");
  // The shortest frame in the table lasts about 26 ms, so a tolerance of 1 ms catches a single
  // lost or misplaced frame at the end.
  EXPECT_NEAR(UMediaCommands::StreamEnd(file, "a:0"), seconds, 0.001);
  EXPECT_NEAR(std::stod(UMediaCommands::Probe(file, "a:0")["duration"]), seconds, 0.001);
  // A stream copy into another container keeps the length.
  const std::string copy = mEnvironment.Config().File("sound.mkv");
  // Copying makes ffmpeg carry over the times it derived from the AVI, so wrong chunk timing would
  // show up in the new file's length.
  ASSERT_EQ(UMediaCommands::Run({"ffmpeg", "-v", "error", "-i", file, "-c", "copy", copy}), 0);
  EXPECT_NEAR(std::stod(UMediaCommands::Probe(copy, "a:0")["format.duration"]), seconds, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sounds, AviMuxFramedSoundTest, testing::ValuesIn(kFramedSounds),
                         [](const testing::TestParamInfo<SFramedSound>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, while the file names hold dots and dashes.
                           return UMediaClips::TestName(info.param.name);
                         });

TEST_F(AviMuxTest, AnInputAppearsForEachStreamConnected) {
  mMux = Add(CLSID_AviMux, u"Avi Mux");
  ASSERT_TRUE(mMux);
  EXPECT_EQ(NameOf(Pin(mMux.Get(), PINDIR_OUTPUT)), "AVI Out");
  EXPECT_EQ(NameOf(Pin(mMux.Get(), PINDIR_INPUT, 0)), "Input 01");
  EXPECT_EQ(Pin(mMux.Get(), PINDIR_INPUT, 1), nullptr);
  HRESULT hr = S_OK;
  auto* source = new CTestPacketSource(Mpeg4Mp3Clip(), AVMEDIA_TYPE_VIDEO, &hr);
  mSources.emplace_back(source);
  AddOwn(source, u"Video");
  ASSERT_EQ(mGraph->ConnectDirect(Pin(source, PINDIR_OUTPUT), Pin(mMux.Get(), PINDIR_INPUT, 0), nullptr), S_OK);
  // An ASSERT, because NameOf on the next line dereferences the pin.
  ASSERT_NE(Pin(mMux.Get(), PINDIR_INPUT, 1), nullptr);
  EXPECT_EQ(NameOf(Pin(mMux.Get(), PINDIR_INPUT, 1)), "Input 02");
  // 7 lies outside the InterleavingMode values, so the mux must refuse it.
  EXPECT_EQ(QueryAs<IConfigInterleaving>(mMux.Get(), IID_IConfigInterleaving)->put_Mode(InterleavingMode(7)),
            E_INVALIDARG);
  EXPECT_TRUE(QueryAs<IAMStreamControl>(Pin(mMux.Get(), PINDIR_INPUT, 0), IID_IAMStreamControl));
}

// On Linux /dev/full opens normally but fails each write with "no space left". Run therefore
// succeeds and the error arrives later as an event, whose first parameter is the HRESULT.
TEST_F(AviMuxTest, AFullDiskAbortsTheRunAndAnUnwritableFolderFailsItsStart) {
  Build(Mpeg4Mp3Clip(), "/dev/full");
  ASSERT_EQ(mControl->Run(), S_OK);
  LONG_PTR result = 0;
  EXPECT_EQ(NextEvent(&result), EC_ERRORABORT);
  EXPECT_EQ(static_cast<HRESULT>(result), HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL));
  mControl->Stop();
  struct stat status {};
  ASSERT_EQ(stat("/dev/full", &status), 0);
  // Still a character device, so the writer has neither deleted it nor put a regular file in its
  // place.
  EXPECT_TRUE(S_ISCHR(status.st_mode));

  NewGraph();
  mSources.clear();
  // Build expects SetFileName to accept this path; the missing folder is reported only by Run.
  Build(Mpeg4Mp3Clip(), mEnvironment.Config().File("no/such/folder/out.avi"));
  EXPECT_TRUE(FAILED(mControl->Run()));
  // Checks the topmost missing folder, so creating even part of the path would fail the test.
  EXPECT_FALSE(std::filesystem::exists(mEnvironment.Config().File("no")));
}

}  // namespace
