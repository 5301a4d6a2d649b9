// The movie source made by class id over clips that ffmpeg writes: the pins and types of each
// kind of movie, whole runs (frames, size, duration, sound), a seek while running, files that
// are no movie, a second load, and a conversion through the AVI mux that ffprobe reads back; the
// movie reader that holds QuickTime started.
#include <algorithm>
#include <numeric>

#include "codecstestsupport/MediaFixtures.h"
#include "dshow/ClassIds.h"
#include "dshow/Filters.h"
#include "dshow/UFilterRegistration.h"
#include "filters/QtFilters.h"
#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "filtertests/PushFilters.h"
#include "mediatypes/UDirectShowUtils.h"
#include "qtfilters/CQuickTimeMovie.h"
#include "qtfilters/StQuickTime.h"
#include "quicktime/CQtMovieFile.h"
#include "quicktime/QtMovies.h"
#include "testsupport/Deadlines.h"
#include "win32/CodePage.h"

namespace {

constexpr LONG kWidth = 176;
constexpr LONG kHeight = 144;
constexpr double kSeconds = 2.0;
constexpr LONG kFrames = 50;  // 25 a second

// One test movie: the file name, the ffmpeg options that encode it, and the sample size expected
// after decoding.
struct SClip {
  const char* name;
  std::vector<std::string> options;
  WORD bits;  // of the PCM the sound becomes
};

// Covers AAC, MP3 and uncompressed big-endian sound in two kinds of container. All have two
// channels, so the tests can use the same byte rate for each: 44100 x 2 x 2 = 176400 bytes a
// second.
const SClip kClips[] = {
    {"h264-aac.mov", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"}, 16},
    {"mpeg4-mp3.mp4", {"-c:v", "mpeg4", "-c:a", "libmp3lame", "-ac", "2"}, 16},
    {"raw-sound.mov", {"-c:v", "mpeg4", "-c:a", "pcm_s16be", "-ac", "2"}, 16},
};

// Every clip gets the same picture size, frame rate, sample rate and length, so the constants
// above hold for whichever one a test picks. Callers check for an empty name before they load the
// file.
std::string ClipOf(const SClip& clip) {
  return UMediaClips::Clip(clip.name, std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=25",
                           "sample_rate=44100", kSeconds, clip.options);
}

// QueryPinInfo hands out a counted reference to the filter along with the name. It is released
// here, or the filter would outlive its test.
std::string PinName(IPin* pin) {
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  if (info.pFilter) info.pFilter->Release();
  return WideToUtf8(info.achName);
}

// Adds loading, pin listing and capturing to the filter graph fixture. After Capture, index 0 of
// mCaptures is the video sink and index 1 the audio sink, following the order in which the source
// lists its pins.
class QuickTimeSourceTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_QT_FILTERS, LX_CODECS}); }

  // A new source with the file loaded.
  TComPtr<IBaseFilter> Load(const std::string& file, HRESULT expected = S_OK) {
    // A filter that could not be added comes back as a null pointer, before anything is asked of
    // it.
    TComPtr<IBaseFilter> source = Add(CLSID_QuickTimeSource, u"QuickTime Source");
    if (!source) return source;
    const auto loading = QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter);
    // An EXPECT, since the fatal assertions of googletest work only in functions that return void.
    EXPECT_EQ(loading->Load(Utf8ToWide(file.c_str()).c_str(), nullptr), expected);
    return source;
  }
  // Lists the pins in the filter's own order, which the tests rely on: video first, then audio.
  // Adopt takes over the reference that Next hands out, so none is added or lost.
  static std::vector<TComPtr<IPin>> Pins(IBaseFilter* filter) {
    std::vector<TComPtr<IPin>> pins;
    TComPtr<IEnumPins> list;
    filter->EnumPins(list.Receive());
    IPin* pin = nullptr;
    while (list->Next(1, &pin, nullptr) == S_OK) pins.push_back(TComPtr<IPin>::Adopt(pin));
    return pins;
  }
  // The pin's preferred type, or an empty one if it offers none. The enumerated structure is
  // copied before it is freed, so the result stands on its own.
  static CMediaType FirstType(IPin* pin) {
    CMediaType first;
    TComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* type = nullptr;
    if (pin->EnumMediaTypes(types.Receive()) == S_OK && types->Next(1, &type, nullptr) == S_OK) {
      first = *type;
      DeleteMediaType(type);
    }
    return first;
  }
  // Capturing sinks on both pins of the source.
  void Capture(IBaseFilter* source) {
    const std::vector<TComPtr<IPin>> pins = Pins(source);
    // Fatal, because the loop below indexes two pins.
    ASSERT_EQ(pins.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      mCaptures[i] = TComPtr<CCaptureSink>(new CCaptureSink);
      ASSERT_EQ(mGraph->AddFilter(mCaptures[i].Get(), i ? u"Audio Capture" : u"Video Capture"), S_OK);
      // No type is given, so source and sink settle on one between themselves.
      ASSERT_EQ(mGraph->ConnectDirect(pins[i].Get(), PinOf(mCaptures[i].Get(), PINDIR_INPUT).Get(), nullptr), S_OK);
    }
  }
  // Both streams have to end: the two sinks fill independently, and counting one while it still
  // receives would give a short result.
  bool WaitForEnds() {
    return WaitUntil([this] { return mCaptures[0]->GetOnlyPin().Ends() > 0 && mCaptures[1]->GetOnlyPin().Ends() > 0; });
  }
  std::vector<SCaptured> Video() { return mCaptures[0]->GetOnlyPin().Captured(); }
  std::vector<SCaptured> Audio() { return mCaptures[1]->GetOnlyPin().Captured(); }
  // Adds up the payload of all samples. Divided by the bytes per second, this gives the length of
  // the sound however it was cut into samples.
  static size_t Bytes(const std::vector<SCaptured>& samples) {
    return std::accumulate(samples.begin(), samples.end(), size_t{0},
                           [](size_t sum, const SCaptured& sample) { return sum + sample.data.size(); });
  }

  TComPtr<CCaptureSink> mCaptures[2];
};

TEST_F(QuickTimeSourceTest, ItIsRegisteredWithOneVideoOutputNotToBeUsed) {
  // Read back from the registered category, not from the filter, so this checks what an
  // application looking for filters would find.
  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  const auto found = std::find_if(filters.begin(), filters.end(),
                                  [](const SRegisteredFilter& filter) { return filter.clsid == CLSID_QuickTimeSource; });
  // Checked before the iterator is used in the lines below.
  ASSERT_NE(found, filters.end());
  EXPECT_EQ(found->friendlyName, u"Zelkin QuickTime Decoder");
  EXPECT_EQ(found->data.merit, MERIT_DO_NOT_USE);
  ASSERT_EQ(found->data.pins.size(), 1u) << "whatever tracks a movie has";
  EXPECT_EQ(found->data.pins[0].name, u"Output");
  EXPECT_TRUE(found->data.pins[0].output);
  ASSERT_EQ(found->data.pins[0].mediaTypes.size(), 1u);
  EXPECT_EQ(found->data.pins[0].mediaTypes[0].majorType, MEDIATYPE_Video);
}

// Loads each clip in turn and checks the first type on both pins, the duration and the seeking
// interface, without running the graph.
TEST_F(QuickTimeSourceTest, EachMovieLoadsWithItsPinsAndTypes) {
  for (const SClip& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const std::string file = ClipOf(clip);
    ASSERT_FALSE(file.empty());
    const TComPtr<IBaseFilter> source = Load(file);
    const std::vector<TComPtr<IPin>> pins = Pins(source.Get());
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(PinName(pins[0].Get()), "Video Pin");
    EXPECT_EQ(PinName(pins[1].Get()), "Audio Pin");

    const CMediaType video = FirstType(pins[0].Get());
    EXPECT_EQ(video.subtype, MEDIASUBTYPE_ARGB32);
    ASSERT_EQ(video.formattype, FORMAT_VideoInfo);
    const auto& info = *reinterpret_cast<const VIDEOINFOHEADER*>(video.Format());
    EXPECT_EQ(info.bmiHeader.biWidth, kWidth);
    EXPECT_EQ(info.bmiHeader.biHeight, -kHeight) << "top-down";
    // One frame at 25 a second in units of 100 ns: 10000000 / 25.
    EXPECT_EQ(info.AvgTimePerFrame, 400000);

    const CMediaType audio = FirstType(pins[1].Get());
    EXPECT_EQ(audio.subtype, MEDIASUBTYPE_PCM);
    ASSERT_EQ(audio.formattype, FORMAT_WaveFormatEx);
    const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(audio.Format());
    EXPECT_EQ(wave.nChannels, 2);
    EXPECT_EQ(wave.nSamplesPerSec, 44100u);
    EXPECT_EQ(wave.wBitsPerSample, clip.bits);
    EXPECT_EQ(FirstType(pins[1].Get()).GetSampleSize(), audio.GetSampleSize()) << "asking changes nothing";
    // The expected buffer size is rounded down to a multiple of 256: 45100 x 2 x 4 is 360800,
    // which holds 1409 whole blocks, so 360704 bytes.
    EXPECT_EQ(audio.GetSampleSize(), (44100u + 1000) * 2 * 4 / 256 * 256);

    LONGLONG duration = 0;
    ASSERT_EQ(QueryAs<IMediaSeeking>(source.Get(), IID_IMediaSeeking)->GetDuration(&duration), S_OK);
    // The duration comes in units of 100 ns, so dividing by 1e7 gives seconds. The margin of 0.05
    // s is a little more than one frame.
    EXPECT_NEAR(duration / 1e7, kSeconds, 0.05);
    // The renderers reach the movie's seeking through the pins: one object for both.
    const auto seeking = QueryAs<IMediaSeeking>(source.Get(), IID_IMediaSeeking);
    for (const auto& pin : pins) EXPECT_EQ(QueryAs<IMediaSeeking>(pin.Get(), IID_IMediaSeeking).Get(), seeking.Get());
    // Each clip gets its own source, so this one leaves the graph before the next is added.
    EXPECT_EQ(mGraph->RemoveFilter(source.Get()), S_OK);
  }
}

TEST_F(QuickTimeSourceTest, TheVideoPinOffersTopDownRgbAndRefusesTheRest) {
  const std::string file = ClipOf(kClips[0]);
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  // Uses at(), so a source without pins fails the test with an exception instead of reading past
  // the end.
  const TComPtr<IPin> video = Pins(source.Get()).at(0);
  TComPtr<IEnumMediaTypes> types;
  ASSERT_EQ(video->EnumMediaTypes(types.Receive()), S_OK);
  std::vector<GUID> offered;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) {
    offered.push_back(type->subtype);
    // Whatever the pin offers it must also accept.
    EXPECT_EQ(video->QueryAccept(type), S_OK);
    DeleteMediaType(type);
  }
  // The order counts too: the first entry is the one a connection tries first, and the one
  // FirstType reports.
  EXPECT_EQ(offered, (std::vector<GUID>{MEDIASUBTYPE_ARGB32, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24,
                                        MEDIASUBTYPE_RGB555, MEDIASUBTYPE_RGB565}));

  CMediaType bottomUp(&MEDIATYPE_Video);
  // The flag after the colour is the only thing that sets this type apart in orientation: false
  // here is refused, while the true given for rgb32 below is accepted.
  UDirectShowUtils::MakeVideoInfo(&bottomUp, kRgb24, false, kWidth, kHeight);
  EXPECT_NE(video->QueryAccept(&bottomUp), S_OK);
  CMediaType rgb32(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&rgb32, kRgb32, true, kWidth, kHeight);
  EXPECT_EQ(video->QueryAccept(&rgb32), S_OK);
  // The same rgb32 type passes just before this call and fails just after it, so the forced colour
  // alone makes the difference.
  ASSERT_EQ(QueryAs<IOutputColorFormat>(video.Get(), IID_IOutputColorFormat)->SetOutputColor(kRgb24), S_OK);
  EXPECT_NE(video->QueryAccept(&rgb32), S_OK) << "another colour than the forced one";
}

// Plays each clip from start to end into the capturing sinks, then checks the number, size and
// timing of the frames and the amount of sound.
TEST_F(QuickTimeSourceTest, AWholeRunDecodesEveryFrameAndTheSound) {
  for (const SClip& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const std::string file = ClipOf(clip);
    ASSERT_FALSE(file.empty());
    const TComPtr<IBaseFilter> source = Load(file);
    Capture(source.Get());
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_TRUE(WaitForEnds());
    const std::vector<SCaptured> video = Video();
    // Fatal, since the checks below use the first and last frames. 2 seconds at 25 a second make
    // 50.
    ASSERT_EQ(video.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(video.front().start, 0);
    EXPECT_NEAR(video.back().stop / 1e7, kSeconds, 0.01);
    // A frame is 176 x 144 pixels of 4 bytes, so 101376 bytes.
    EXPECT_EQ(video.front().data.size(), static_cast<size_t>(kWidth * kHeight * 4));
    // Each frame starts exactly where the one before it stopped, so there are no gaps or overlaps,
    // not even from rounding.
    for (size_t i = 1; i < video.size(); ++i) EXPECT_EQ(video[i].start, video[i - 1].stop) << i;
    // 44100 samples a second of 4 bytes each, for two channels of 16 bits. The full 2 seconds are
    // 352800 bytes.
    const double sound = Bytes(Audio()) / (44100.0 * 4);
    EXPECT_NEAR(sound, kSeconds, 0.1);
    ASSERT_EQ(mControl->Stop(), S_OK);
    // Sinks and source leave the graph, so the next clip is connected from scratch.
    for (const auto& capture : mCaptures) mGraph->RemoveFilter(capture.Get());
    mGraph->RemoveFilter(source.Get());
  }
}

TEST_F(QuickTimeSourceTest, ASeekWhileRunningRestartsTheTimesAtTheNewStart) {
  const std::string file = ClipOf(kClips[0]);
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  Capture(source.Get());
  // Nothing is taken before the seek: the first samples wait at the sinks, and the flush drops them.
  for (const auto& capture : mCaptures) capture->GetOnlyPin().Close();
  ASSERT_EQ(mControl->Run(), S_OK);
  // Both streams must have delivered something, so the seek really falls into a running graph and
  // not ahead of its first samples.
  for (const auto& capture : mCaptures) ASSERT_TRUE(capture->GetOnlyPin().WaitForArrivals(1));
  // The capturing sinks pass no seeking upstream: the source is sought itself.
  LONGLONG middle = 10000000;
  // The target is 10000000 units of 100 ns, which is 1 second and so the middle of the clip. The
  // stop position is left as it is.
  ASSERT_EQ(QueryAs<IMediaSeeking>(source.Get(), IID_IMediaSeeking)
                ->SetPositions(&middle, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
            S_OK);
  ASSERT_TRUE(WaitForEnds());
  const std::vector<SCaptured> video = Video();
  // The second half of 50 frames. More would mean that samples from before the seek got through
  // the flush.
  ASSERT_EQ(video.size(), static_cast<size_t>(kFrames / 2));
  // Sample times count from the new start and not from the beginning of the movie, so the first
  // frame is at 0 again.
  EXPECT_EQ(video.front().start, 0);
  EXPECT_NEAR(video.back().stop / 1e7, kSeconds / 2, 0.01);
  const std::vector<SCaptured> audio = Audio();
  ASSERT_FALSE(audio.empty());
  // The sound is allowed to begin up to 0.03 s off, while the first frame above must be exact.
  EXPECT_NEAR(audio.front().start / 1e7, 0, 0.03);
  EXPECT_NEAR(Bytes(audio) / (44100.0 * 4), kSeconds / 2, 0.1);
}

// The seek is made after connecting but before Run. The new position must be reported at once and
// then used when streaming starts.
TEST_F(QuickTimeSourceTest, ASeekWhileStoppedIsWhereTheRunStarts) {
  const std::string file = ClipOf(kClips[1]);
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  Capture(source.Get());
  LONGLONG middle = 10000000;
  const auto seeking = QueryAs<IMediaSeeking>(source.Get(), IID_IMediaSeeking);
  ASSERT_EQ(seeking->SetPositions(&middle, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  LONGLONG current = 0;
  ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
  // Holds before any sample has been delivered, so it is the stored position that is read here.
  EXPECT_EQ(current, middle);
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_TRUE(WaitForEnds());
  const std::vector<SCaptured> video = Video();
  // From 1 second on, 25 of the 50 frames are left.
  ASSERT_EQ(video.size(), static_cast<size_t>(kFrames / 2));
  EXPECT_EQ(video.front().start, 0);
  EXPECT_NEAR(Bytes(Audio()) / (44100.0 * 4), kSeconds / 2, 0.1);
}

TEST_F(QuickTimeSourceTest, ARawDvFileOpensHere) {
  // The dv muxer writes the bare stream without a movie container around it. This clip has its own
  // size and sample rate, so the shared constants do not apply and only the pins are checked.
  const std::string file = UMediaClips::Clip("raw.dv", "720x576:rate=25", "sample_rate=48000", 1,
                                             {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-ac", "2", "-f", "dv"});
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  const std::vector<TComPtr<IPin>> pins = Pins(source.Get());
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(PinName(pins[0].Get()), "Video Pin");
  EXPECT_EQ(PinName(pins[1].Get()), "Audio Pin");
}

// Tries three cases: a container of another family, bytes that are no movie, and a file this test
// never writes. Load still answers S_OK for each of them, the default that the helper expects, and
// the lack of pins is the sign that nothing could be opened.
TEST_F(QuickTimeSourceTest, FilesThatAreNoMovieLoadWithoutPins) {
  const std::string avi = UMediaClips::Clip("other-family.avi", "176x144:rate=25", "", 1, {"-c:v", "mpeg4"});
  ASSERT_FALSE(avi.empty());
  UMediaClips::Folder().Write("not-a-movie.mov", "these bytes are no movie at all");
  for (const std::string& file : {avi, UMediaClips::Folder().File("not-a-movie.mov"),
                                  UMediaClips::Folder().File("missing.mov")}) {
    SCOPED_TRACE(file);
    const TComPtr<IBaseFilter> source = Load(file);
    EXPECT_TRUE(Pins(source.Get()).empty());
    mGraph->RemoveFilter(source.Get());
  }
}

TEST_F(QuickTimeSourceTest, ASecondLoadReplacesThePinsAndLongNamesAreRefused) {
  const std::string file = ClipOf(kClips[0]);
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  const auto loading = QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter);
  // Allowed because no pin is connected yet; the end of this test shows the other case.
  ASSERT_EQ(loading->Load(Utf8ToWide(file.c_str()).c_str(), nullptr), S_OK);
  EXPECT_EQ(Pins(source.Get()).size(), 2u) << "the old pins went";

  // Windows paths are limited to MAX_PATH, 260 characters with the terminating null, so 260
  // letters are one too many.
  const std::u16string tooLong(260, u'a');
  EXPECT_EQ(loading->Load(tooLong.c_str(), nullptr), E_INVALIDARG);
  LPOLESTR name = nullptr;
  // The name is allocated for the caller, who frees it with CoTaskMemFree.
  ASSERT_EQ(loading->GetCurFile(&name, nullptr), S_OK);
  EXPECT_EQ(WideToUtf8(name), file) << "the loaded name stays";
  CoTaskMemFree(name);

  // Connecting the pins is what changes the answer: the same file loaded without trouble above.
  Capture(source.Get());
  EXPECT_EQ(loading->Load(Utf8ToWide(file.c_str()).c_str(), nullptr), E_UNEXPECTED) << "its pins are connected";
}

// Builds a whole conversion graph, source to mux to file writer, runs it to the end, and has
// ffprobe judge the file that comes out.
TEST_F(QuickTimeSourceTest, AMovieConvertsThroughTheAviMux) {
  const std::string file = ClipOf(kClips[0]);
  ASSERT_FALSE(file.empty());
  const TComPtr<IBaseFilter> source = Load(file);
  const TComPtr<IBaseFilter> mux = Add(CLSID_AviMux, u"Avi Mux");
  const TComPtr<IBaseFilter> writer = Add(CLSID_FileWriter, u"File Writer");
  ASSERT_TRUE(mux && writer);
  const std::string output = mEnvironment.Config().File("converted.avi");
  ASSERT_EQ(QueryAs<IFileSinkFilter>(writer.Get(), IID_IFileSinkFilter)
                ->SetFileName(Utf8ToWide(output.c_str()).c_str(), nullptr),
            S_OK);
  // Joins each source pin to an input of the mux that is still free. The mux's pins are listed
  // again for every source pin, because a mux can add an input once another is connected.
  for (const TComPtr<IPin>& pin : Pins(source.Get())) {
    TComPtr<IPin> input;
    for (const TComPtr<IPin>& candidate : Pins(mux.Get())) {
      PIN_DIRECTION direction = PINDIR_OUTPUT;
      candidate->QueryDirection(&direction);
      // ConnectedTo hands out a counted reference when there is a peer, so it is released below.
      // It stays null for a free pin.
      IPin* peer = nullptr;
      if (direction == PINDIR_INPUT && candidate->ConnectedTo(&peer) != S_OK) input = candidate;
      if (peer) peer->Release();
    }
    // Without a free input there is nothing to connect to, so the test ends here.
    ASSERT_TRUE(input);
    ASSERT_EQ(mGraph->ConnectDirect(pin.Get(), input.Get(), nullptr), S_OK) << PinName(pin.Get());
  }
  ASSERT_EQ(mGraph->ConnectDirect(PinOf(mux.Get(), PINDIR_OUTPUT).Get(), PinOf(writer.Get(), PINDIR_INPUT).Get(),
                                  nullptr),
            S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  // Completion is reported once the streams have ended, so no fixed waiting time is needed.
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  // Stopped before ffprobe opens the file, so the writer is no longer at work on it.
  ASSERT_EQ(mControl->Stop(), S_OK);

  auto video = UMediaCommands::Probe(output, "v:0", true);
  auto audio = UMediaCommands::Probe(output, "a:0", true);
  EXPECT_EQ(video["codec_name"], "rawvideo");
  EXPECT_EQ(video["width"], std::to_string(kWidth));
  EXPECT_EQ(video["height"], std::to_string(kHeight));
  // ffprobe gets this number by reading the frames through, so it counts what is really in the
  // file.
  EXPECT_EQ(video["nb_read_frames"], std::to_string(kFrames));
  EXPECT_EQ(video["avg_frame_rate"], "25/1");
  // The AAC sound arrives as plain 16-bit little-endian samples, since the source delivers decoded
  // PCM.
  EXPECT_EQ(audio["codec_name"], "pcm_s16le");
  EXPECT_EQ(audio["sample_rate"], "44100");
  EXPECT_NEAR(std::stod(video["format.duration"]), kSeconds, 0.1);
}

}  // namespace

namespace {

// A movie reader starts QuickTime for its life: its tracks read while it lives, and nothing of
// the movie layer opens once it and its tracks are gone.
TEST(QuickTimeMovieTest, AMovieReadsItsTracksWhileItHoldsQuickTimeStarted) {
  const std::string clip = ClipOf(kClips[1]);
  ASSERT_FALSE(clip.empty());
  // Declared outside the block, so the same object can be tried while the movie lives, after it is
  // gone, and once QuickTime is started again.
  CQtMovieFile file;
  {
    CQuickTimeMovie movie;
    // The name is set first and Open follows. Both are fatal, since the tracks are read next.
    ASSERT_TRUE(movie.SetFileName(clip.c_str()));
    ASSERT_TRUE(movie.Open());
    EXPECT_EQ(movie.GetTrackCount(), 2);
    EXPECT_TRUE(movie.GetTrack(0)->Open());
    EXPECT_TRUE(file.Open(clip));
  }
  // The movie was the only thing here that held QuickTime started, so leaving the block must have
  // ended it.
  EXPECT_FALSE(MoviesEntered());
  EXPECT_FALSE(file.Open(clip));
  // Starting QuickTime directly makes the same file open again, so the failure just above came
  // from QuickTime being stopped and not from the file.
  StQuickTime started;
  EXPECT_TRUE(started.Started());
  EXPECT_TRUE(file.Open(clip));
}

}  // namespace
