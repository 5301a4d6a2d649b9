// The splitters in graphs fed by the file source that AddSourceFilter makes (or reading their
// own file, for the Windows Media readers): each clip opens through its splitter and decoders and
// decodes to what ffprobe reports; every other splitter refuses it; bad files are refused or end
// the run with an event, never with a hang.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "CFailingReader.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "avlayer/UAvResults.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "dshow/Seeking.h"
#include "dshow/Video.h"
#include "testsupport/Deadlines.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/Window.h"
#include "win32/Time.h"

extern "C" {
#include <libavutil/error.h>
}

namespace {

// One row of the container table: how to make the clip and which filters should play it. A null
// decoder sends the splitter's pin straight to the sink, for PCM and for uncompressed pictures.
struct SContainer {
  const char* clip;
  std::string video;  // testsrc2 options, empty for none
  std::string audio;  // sine options, empty for none
  std::vector<std::string> options;
  const CLSID* splitter;
  const CLSID* videoDecoder;
  const CLSID* audioDecoder;  // null: the splitter gives PCM
};

// The candidates for the refusal test. A splitter left out here is never offered the other
// containers' clips.
const CLSID* const kSplitters[] = {&CLSID_AviSplitter,  &CLSID_DvSplitter,           &CLSID_Mpeg1Splitter,
                                   &CLSID_Mpeg2Splitter, &CLSID_Mpeg2Demultiplexer, &CLSID_WavParser,
                                   &CLSID_OggSplitter,  &CLSID_Ac3Splitter,         &CLSID_WMAsfReader,
                                   &CLSID_WMSourceFilter};

// The two splitters that accept one another's files, and the MPEG-1 system stream as well.
bool ReadsMpeg2(const CLSID& splitter) {
  return splitter == CLSID_Mpeg2Splitter || splitter == CLSID_Mpeg2Demultiplexer;
}

// These two are given a file name through IFileSourceFilter instead of being connected behind a
// file source; Open branches on this.
bool ReadsFile(const CLSID& splitter) { return splitter == CLSID_WMAsfReader || splitter == CLSID_WMSourceFilter; }

// Built once and shared by the tests, some of which pick rows by position: 0 is the AVI with XviD
// and MP3, 6 the MPEG-1 system stream, 10 the WMV 8 clip, 11 the raw DV file and 12 the WAV file.
// New rows belong at the end, or those indices must change too.
const std::vector<SContainer>& Containers() {
  static const std::vector<SContainer> containers = {
      {"xvid-mp3.avi", "320x240:rate=25", "sample_rate=44100", {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "2", "-c:a", "libmp3lame"},
       &CLSID_AviSplitter, &CLSID_XvidDecoder, &CLSID_Mp3Decoder},
      {"divx-pcm.avi", "320x240:rate=25", "sample_rate=22050", {"-c:v", "mpeg4", "-vtag", "DX50", "-c:a", "pcm_s16le"},
       &CLSID_AviSplitter, &CLSID_DivxDecoder, nullptr},
      {"div3-adpcm.avi", "320x240:rate=25", "sample_rate=22050", {"-c:v", "msmpeg4", "-vtag", "DIV3", "-c:a", "adpcm_ms"},
       &CLSID_AviSplitter, &CLSID_Mpeg4Decoder, &CLSID_AcmWrapper},
      {"mjpeg.avi", "320x240:rate=25", "", {"-c:v", "mjpeg", "-pix_fmt", "yuvj422p"}, &CLSID_AviSplitter,
       &CLSID_MjpegDecompressor, nullptr},
      {"huffyuv.avi", "320x240:rate=25", "", {"-c:v", "huffyuv"}, &CLSID_AviSplitter, &CLSID_AviDecompressor, nullptr},
      {"dv.avi", "720x576:rate=25", "sample_rate=48000", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-ac", "2"},
       &CLSID_AviSplitter, &CLSID_DvVideoDecoder, nullptr},
      {"system.mpg", "352x288:rate=25", "sample_rate=44100", {"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"},
       &CLSID_Mpeg1Splitter, &CLSID_Mpeg1VideoDecoder, &CLSID_MpegAudioDecoder},
      {"program.mpg", "720x576:rate=25", "sample_rate=48000", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob"},
       &CLSID_Mpeg2Splitter, &CLSID_Mpeg2VideoDecoder, &CLSID_MpegAudioDecoder},
      {"transport.ts", "720x576:rate=25", "sample_rate=48000", {"-c:v", "mpeg2video", "-c:a", "mp2"},
       &CLSID_Mpeg2Demultiplexer, &CLSID_Mpeg2VideoDecoder, &CLSID_MpegAudioDecoder},
      {"wmv7.wmv", "320x240:rate=25", "sample_rate=44100", {"-c:v", "wmv1", "-c:a", "wmav2"}, &CLSID_WMAsfReader,
       &CLSID_WMVideoDecoder, &CLSID_WMAudioDecoder},
      {"wmv8.wmv", "320x240:rate=25", "sample_rate=44100", {"-c:v", "wmv2", "-c:a", "wmav2"}, &CLSID_WMSourceFilter,
       &CLSID_WMVideoDecoder8, &CLSID_WMAudioDecoder},
      {"dv.dv", "720x576:rate=25", "sample_rate=48000", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-ac", "2", "-f", "dv"},
       &CLSID_DvSplitter, &CLSID_DvVideoDecoder, nullptr},
      {"tone.wav", "", "sample_rate=44100", {"-c:a", "pcm_s16le", "-ac", "2"}, &CLSID_WavParser, nullptr, nullptr},
      {"vorbis.ogg", "", "sample_rate=44100", {"-c:a", "libvorbis", "-ac", "2"}, &CLSID_OggSplitter, nullptr,
       &CLSID_VorbisDecoder},
      {"tone.ac3", "", "sample_rate=48000", {"-c:a", "ac3", "-ac", "2"}, &CLSID_Ac3Splitter, nullptr, &CLSID_Ac3Decoder},
      // Uncompressed pictures need no decoder.
      {"rgb24-pcm.avi", "64x48:rate=25", "sample_rate=22050", {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"},
       &CLSID_AviSplitter, nullptr, nullptr},
      {"rgb32.avi", "64x48:rate=25", "", {"-c:v", "rawvideo", "-pix_fmt", "bgra"}, &CLSID_AviSplitter, nullptr, nullptr},
      {"rgb555.avi", "64x48:rate=25", "", {"-c:v", "rawvideo", "-pix_fmt", "rgb555le"}, &CLSID_AviSplitter, nullptr,
       nullptr},
  };
  return containers;
}

// The length is fixed at 2 seconds, so a video stream at 25 frames a second has 50 frames. The
// seeking tests rely on that.
std::string ClipOf(const SContainer& container) {
  return UMediaClips::Clip(container.clip, container.video, container.audio, 2, container.options);
}

// Open brings up a splitter with its file, OutputOf finds one of its pins, and Branch leads that
// pin into a recording sink. The derived fixtures for seeking and for renderers build on these
// three.
class SplitterTest : public CodecGraph {
 protected:
  // The base class prepares the environment, whose configuration the registration uses, so it goes
  // first. The file source has to be registered before AddSourceFilter can make one.
  void SetUp() override {
    CodecGraph::SetUp();
    ASSERT_EQ(RunRegsvr(LX_REGSVR, {LX_FILE_SOURCE}, mEnvironment.Config().File("regsvr.log")), 0);
  }

  // The splitter with its container: behind the file source, or reading the file itself.
  HRESULT Open(const std::string& clip, REFCLSID splitterClass, TComPtr<IBaseFilter>* splitter) {
    // Each char becomes one char16_t unchanged, which is right for ASCII paths only; the test
    // folder must have such a path.
    const std::u16string path(clip.begin(), clip.end());
    *splitter = Add(splitterClass, u"Splitter");
    // The filter is handed out before anything can fail on the file, so a caller can look at the
    // pins of a splitter that refused it.
    if (!*splitter) return E_FAIL;
    // For the readers the result of Load is the verdict on the file; for the others it is the
    // result of the connection at the end.
    if (ReadsFile(splitterClass))
      return QueryAs<IFileSourceFilter>(splitter->Get(), IID_IFileSourceFilter)->Load(path.c_str(), nullptr);
    TComPtr<IBaseFilter> source;
    // The file source is added by path, and its own failure is returned before any connection is
    // tried. The splitter then stays in the graph unconnected.
    if (const HRESULT hr = mGraph->AddSourceFilter(path.c_str(), u"File", source.Receive()); FAILED(hr)) return hr;
    return Connect(source.Get(), splitter->Get());
  }
  // The splitter's output pin of the major type.
  static IPin* OutputOf(IBaseFilter* splitter, REFGUID major) {
    // A pin is judged by the first type it offers, its preferred one; a pin that offers none is
    // passed over. The pointer returned carries no reference, so it is good only while the
    // splitter lives and keeps its pins.
    for (const TComPtr<IPin>& pin : UPins::List(splitter, PINDIR_OUTPUT)) {
      TComPtr<IEnumMediaTypes> types;
      AM_MEDIA_TYPE* type = nullptr;
      if (FAILED(pin->EnumMediaTypes(types.Receive())) || types->Next(1, &type, nullptr) != S_OK) continue;
      const bool found = type->majortype == major;
      // The major type has been read by now. Freeing the type here, before the return, covers both
      // outcomes.
      DeleteMediaType(type);
      if (found) return pin.Get();
    }
    return nullptr;
  }
  // The pin through the decoder (when there is one) into a new sink.
  CTestSink* Branch(IPin* pin, const CLSID* decoder, LPCWSTR name) {
    // The sink is created here and given back as a raw pointer; mSinks holds the reference, so a
    // caller may read the record after the graph has been replaced.
    auto* sink = new CTestSink();
    mSinks.emplace_back(sink);
    AddOwn(sink, name);
    // Without a decoder the pins are joined directly, so the type the sink records is the
    // splitter's own, with no converter in between.
    if (!decoder) {
      EXPECT_EQ(mGraph->ConnectDirect(pin, Pin(sink, PINDIR_INPUT), nullptr), S_OK);
      return sink;
    }
    TComPtr<IBaseFilter> filter = Add(*decoder, (std::u16string(name) + u" Decoder").c_str());
    // A direct connection makes the decoder itself accept the splitter's type. A splitter that
    // describes its stream wrongly fails here and is not helped by another filter.
    EXPECT_EQ(mGraph->ConnectDirect(pin, Pin(filter.Get(), PINDIR_INPUT), nullptr), S_OK);
    EXPECT_EQ(Connect(filter.Get(), sink), S_OK);
    return sink;
  }

  // Grows by one with each branch and is kept until the fixture goes away, over several graphs
  // when a test loops.
  std::vector<TComPtr<IBaseFilter>> mSinks;
};

// Both streams of a clip run in one graph, so the completion event also shows that neither holds
// up the other. The results are compared stream by stream with ffprobe.
TEST_F(SplitterTest, EachContainerDecodesThroughItsSplitterToWhatFfprobeSays) {
  for (const SContainer& container : Containers()) {
    SCOPED_TRACE(container.clip);
    NewGraph();
    const std::string clip = ClipOf(container);
    ASSERT_FALSE(clip.empty());
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(clip, *container.splitter, &splitter), S_OK);
    // A null pointer later means the clip has no such stream, and its checks are left out.
    CTestSink* video = nullptr;
    CTestSink* audio = nullptr;
    if (!container.video.empty()) {
      IPin* pin = OutputOf(splitter.Get(), MEDIATYPE_Video);
      ASSERT_TRUE(pin);
      video = Branch(pin, container.videoDecoder, u"Video");
    }
    if (!container.audio.empty()) {
      IPin* pin = OutputOf(splitter.Get(), MEDIATYPE_Audio);
      ASSERT_TRUE(pin);
      audio = Branch(pin, container.audioDecoder, u"Audio");
    }
    ASSERT_EQ(mControl->Run(), S_OK);
    // The graph reports completion once its sinks have had the end of their streams, so no frame
    // is still to come when the records are read.
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    mControl->Stop();
    if (video) {
      const STestSinkRecord record = video->Record();
      // The count needs ffprobe to read the whole stream, so the true argument is given here and
      // not for the sound below.
      std::map<std::string, std::string> probe = UMediaCommands::Probe(clip, "v:0", true);
      EXPECT_EQ(static_cast<int>(record.starts.size()), std::stoi(probe["nb_read_frames"]));
      const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(record.type.Format());
      ASSERT_TRUE(info);
      if (!container.videoDecoder) {  // the picture as it is stored: rows top-down as ffmpeg writes them
        // BI_RGB holds for the 16-bit case too: with this value 16 bits mean 5-5-5 without colour
        // masks.
        EXPECT_EQ(info->bmiHeader.biCompression, static_cast<DWORD>(BI_RGB));
        const WORD bits = info->bmiHeader.biBitCount;
        EXPECT_EQ(record.type.subtype, bits == 24 ? MEDIASUBTYPE_RGB24 : bits == 32 ? MEDIASUBTYPE_RGB32 : MEDIASUBTYPE_RGB555);
        // All the uncompressed clips are 64 by 48. Their rows take 192, 256 or 128 bytes at 24, 32
        // and 16 bits, already multiples of 4, so no padding enters the sum: 64 * 48 * 24 / 8 is
        // 9216.
        EXPECT_EQ(info->bmiHeader.biSizeImage, static_cast<DWORD>(info->bmiHeader.biWidth * 48 * bits / 8));
        // A negative height is how the header says that the first row in memory is the top one.
        EXPECT_LT(info->bmiHeader.biHeight, 0);
      }
      EXPECT_EQ(info->bmiHeader.biWidth, std::stoi(probe["width"]));
      EXPECT_EQ(std::labs(info->bmiHeader.biHeight), std::stoi(probe["height"]));
      EXPECT_EQ(info->AvgTimePerFrame, 400000);
      ASSERT_FALSE(record.starts.empty());
      // Streams need not begin at zero, MPEG ones in particular, so the start is taken from the
      // probe and the end is measured from it. 10000 units are 1 ms.
      const double start = UMediaCommands::MediaStart(probe);
      EXPECT_NEAR(static_cast<double>(record.starts.front()), start, 10000) << "the stream's own start";
      // 50 frames are 20000000 units; the end may be off by one frame and one unit.
      EXPECT_NEAR(static_cast<double>(record.stops.back()), start + 2e7, 400001);
    }
    if (audio) {
      const STestSinkRecord record = audio->Record();
      std::map<std::string, std::string> probe = UMediaCommands::Probe(clip, "a:0");
      const auto* format = reinterpret_cast<const WAVEFORMATEX*>(record.type.Format());
      ASSERT_TRUE(format);
      EXPECT_EQ(format->nSamplesPerSec, static_cast<DWORD>(std::stoi(probe["sample_rate"])));
      EXPECT_EQ(format->nChannels, std::stoi(probe["channels"]));
      // 0.12 s at 44100 Hz is 5292 samples, between four and five MP3 frames of 1152. That is room
      // for the padding a codec adds at the ends.
      EXPECT_NEAR(static_cast<double>(record.bytes) / format->nAvgBytesPerSec, 2.0, 0.12);
    }
  }
}

// Crosses the rows of the table with the list of splitters, leaving out the row's own splitter and
// its relatives. With 18 rows and 10 splitters that makes 180 - 18 - 6, or 156 refusals.
TEST_F(SplitterTest, EveryOtherSplitterRefusesEachContainer) {
  for (const SContainer& container : Containers()) {
    const std::string clip = ClipOf(container);
    for (const CLSID* other : kSplitters) {
      // Both MPEG-2 splitters read program and transport streams and the MPEG-1 system stream,
      // the MPEG-1 splitter that one only; the two Windows Media readers both read ASF.
      const bool mpeg = *container.splitter == CLSID_Mpeg1Splitter || ReadsMpeg2(*container.splitter);
      // The relation goes one way for MPEG: the MPEG-2 splitters are excused from refusing an
      // MPEG-1 clip, but the MPEG-1 splitter must still refuse the two MPEG-2 clips.
      const bool family = (mpeg && ReadsMpeg2(*other)) || (ReadsFile(*container.splitter) && ReadsFile(*other));
      if (*other == *container.splitter || family) continue;
      SCOPED_TRACE(std::string(container.clip) + " in " + GuidToString(*other));
      NewGraph();
      TComPtr<IBaseFilter> splitter;
      // Open fills in the splitter before it fails, which the check on its pins depends on.
      EXPECT_TRUE(FAILED(Open(clip, *other, &splitter)));
      EXPECT_TRUE(UPins::List(splitter.Get(), PINDIR_OUTPUT).empty()) << "no pins for a refused file";
    }
  }
}

// The display aspect a stream carries reaches its pin: PAL DV's 4:3 and an MPEG-2 sequence
// header's 16:9 with VIDEOINFOHEADER2; square pixels keep the plain header.
TEST_F(SplitterTest, AStreamOfNonSquarePixelsGivesItsDisplayAspect) {
  // The clips have 720 by 576 pixels, which is 5:4 when counted. Neither 4:3 nor 16:9 can
  // therefore come out of the size by chance.
  const struct {
    const char* clip;
    std::vector<std::string> options;
    const CLSID* splitter;
    DWORD x, y;  // 0, 0: the plain header
  } cases[] = {
      {"pal-dv-4x3.dv", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-aspect", "4:3", "-f", "dv"}, &CLSID_DvSplitter, 4, 3},
      {"mpeg2-16x9.mpg", {"-c:v", "mpeg2video", "-aspect", "16:9", "-f", "vob"}, &CLSID_Mpeg2Splitter, 16, 9},
      {"mpeg2-square.mpg", {"-c:v", "mpeg2video", "-vf", "setsar=1", "-f", "vob"}, &CLSID_Mpeg2Splitter, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    NewGraph();
    const std::string clip = UMediaClips::Clip(c.clip, "720x576:rate=25", "", 1, c.options);
    ASSERT_FALSE(clip.empty());
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(clip, *c.splitter, &splitter), S_OK);
    IPin* pin = OutputOf(splitter.Get(), MEDIATYPE_Video);
    ASSERT_TRUE(pin);
    TComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(pin->EnumMediaTypes(types.Receive()), S_OK);
    // Only the first type is looked at, the one a decoder is offered first.
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    // Zero stands for square pixels and expects the plain header. Otherwise the format type is
    // checked before the block is read as the larger structure.
    if (c.x == 0) {
      EXPECT_EQ(type->formattype, FORMAT_VideoInfo);
    } else {
      EXPECT_EQ(type->formattype, FORMAT_VideoInfo2);
      const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat);
      EXPECT_EQ(info->dwPictAspectRatioX, c.x);
      EXPECT_EQ(info->dwPictAspectRatioY, c.y);
      // The aspect is carried beside the size: the stored width stays 720 and is not stretched to
      // fit the display.
      EXPECT_EQ(info->bmiHeader.biWidth, 720);
    }
    DeleteMediaType(type);
  }
}

// The first container has a picture and a sound stream, so two pins are expected, numbered from 00
// in the order of the streams.
TEST_F(SplitterTest, TheAviSplitterNamesItsPinsByStream) {
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
  std::vector<std::u16string> names;
  for (const TComPtr<IPin>& pin : UPins::List(splitter.Get(), PINDIR_OUTPUT)) {
    PIN_INFO info{};
    pin->QueryPinInfo(&info);
    // QueryPinInfo adds a reference to the filter it names. Without this release the splitter
    // would never be freed.
    if (info.pFilter) info.pFilter->Release();
    names.emplace_back(info.achName);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Stream 00", u"Stream 01"}));
}

// Each bad file reaches the AVI splitter under an .avi name, so a refusal has to rest on the
// content. The cut file is the one that opens, and it must still bring its run to an end.
TEST_F(SplitterTest, BadFilesAreRefusedOrEndTheRunWithAnEvent) {
  const TempFolder& folder = UMediaClips::Folder();
  folder.Write("empty.avi", "");
  std::string noise(300 * 1024, '\0');
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 generator(11);
  for (char& byte : noise) byte = static_cast<char>(generator());
  folder.Write("noise.avi", noise);
  std::ifstream whole(ClipOf(Containers()[0]), std::ios::binary);
  std::string cut((std::istreambuf_iterator<char>(whole)), {});
  // The front half keeps the AVI headers, so the file opens. What is lost is the tail, where an
  // AVI file has its index.
  cut.resize(cut.size() / 2);
  folder.Write("cut.avi", cut);
  std::ifstream wav(ClipOf(Containers()[12]), std::ios::binary);
  // The WAV file is a RIFF file like AVI, so the outer tag is right and only the form type inside
  // tells them apart.
  folder.Write("wav.avi", std::string((std::istreambuf_iterator<char>(wav)), {}));
  // Only the cut file is an AVI file: its first half plays, and its end ends the run.
  const struct {
    const char* name;
    bool opens;
  } files[] = {{"empty.avi", false}, {"noise.avi", false}, {"cut.avi", true}, {"wav.avi", false}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    NewGraph();
    TComPtr<IBaseFilter> splitter;
    const HRESULT opened = Open(folder.File(file.name), CLSID_AviSplitter, &splitter);
    if (!file.opens) {
      EXPECT_TRUE(FAILED(opened)) << std::hex << opened;
      EXPECT_TRUE(UPins::List(splitter.Get(), PINDIR_OUTPUT).empty()) << "no pins for a refused file";
      continue;
    }
    ASSERT_EQ(opened, S_OK);
    IPin* pin = OutputOf(splitter.Get(), MEDIATYPE_Video);
    ASSERT_TRUE(pin);
    CTestSink* sink = Branch(pin, &CLSID_XvidDecoder, u"Video");
    ASSERT_EQ(mControl->Run(), S_OK);
    const LONG code = NextEvent();
    // Either ending is accepted, because a cut file may look like a short one or like a damaged
    // one. Silence is not: it would be a run that never ends.
    EXPECT_TRUE(code == EC_COMPLETE || code == EC_ERRORABORT) << code;
    EXPECT_FALSE(sink->Record().starts.empty()) << "the frames before the cut";
  }
}

// A file cut short after the splitter opened it is read to the cut, and the rest is an error of
// the run, never old buffer bytes taken for pictures: through the file source and read by name.
TEST_F(SplitterTest, AFileThatShrinksAfterItOpenedAbortsTheRun) {
  // Row 0 is read through the file source, row 10 by a reader that opens the file by name; the two
  // ways of reading are both covered.
  for (const std::size_t index : {std::size_t{0}, std::size_t{10}}) {
    const SContainer& container = Containers()[index];
    SCOPED_TRACE(container.clip);
    NewGraph();
    const TempFolder& folder = UMediaClips::Folder();
    // The test works on a copy under a name of its own. Shortening the shared clip would spoil it
    // for the tests that use it afterwards.
    const std::string name = std::string("shrinking-") + container.clip;
    // This call also makes the clip if need be, so it must come before the copy is read from the
    // folder.
    ASSERT_FALSE(ClipOf(container).empty());
    folder.Write(name, folder.Read(container.clip));
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(folder.File(name), *container.splitter, &splitter), S_OK);
    CTestSink* video = Branch(OutputOf(splitter.Get(), MEDIATYPE_Video), container.videoDecoder, u"Video");
    // The file shrinks between opening and running, so the splitter still believes in the old
    // length. The size is read while the copy is whole, and a third of it is kept.
    ASSERT_EQ(truncate(folder.File(name).c_str(), static_cast<off_t>(folder.Read(name).size() / 3)), 0);
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_ERRORABORT);
    mControl->Stop();
    // The frame count comes from the untouched clip, since the copy no longer holds them all.
    const std::map<std::string, std::string> probe = UMediaCommands::Probe(ClipOf(container), "v:0", true);
    // A third of the file should hold about a third of the 50 frames. The limit of 25 leaves room
    // for frames of uneven size, yet shows that most of the clip was not made up.
    EXPECT_LT(static_cast<int>(video->Record().starts.size()), std::stoi(probe.at("nb_read_frames")) / 2);
  }
}

// A branch that fails without an event (a decoder whose output nobody took) ends only its own
// stream: the others run to the end and the graph completes.
TEST_F(SplitterTest, ABranchThatRefusesItsSamplesEndsOnlyItsOwnStream) {
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
  CTestSink* video = Branch(OutputOf(splitter.Get(), MEDIATYPE_Video), &CLSID_XvidDecoder, u"Video");
  // The decoder's output is left unconnected on purpose, so it has nowhere to deliver and refuses
  // samples during the run.
  TComPtr<IBaseFilter> dangling = Add(CLSID_Mp3Decoder, u"Audio Decoder");
  ASSERT_EQ(mGraph->ConnectDirect(OutputOf(splitter.Get(), MEDIATYPE_Audio), Pin(dangling.Get(), PINDIR_INPUT), nullptr),
            S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  const std::map<std::string, std::string> probe = UMediaCommands::Probe(ClipOf(Containers()[0]), "v:0", true);
  // The picture stream must lose nothing: its count is held to the full count of the clip.
  EXPECT_EQ(static_cast<int>(video->Record().starts.size()), std::stoi(probe.at("nb_read_frames")));
}

}  // namespace

namespace {

// Adds a graph with both streams of the AVI clip and the graph's own seeking interface. BuildAvi
// must run before SeekTo, which uses mSeeking without a check.
class SplitterSeekingTest : public SplitterTest {
 protected:
  // The AVI clip with MPEG-4 video and MP3 audio, decoded into two sinks.
  void BuildAvi() {
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
    mVideo = Branch(OutputOf(splitter.Get(), MEDIATYPE_Video), &CLSID_XvidDecoder, u"Video");
    mAudio = Branch(OutputOf(splitter.Get(), MEDIATYPE_Audio), &CLSID_Mp3Decoder, u"Audio");
    // Asked of the graph and not of the splitter, so a seek reaches the streams the way an
    // application's would.
    mSeeking = QueryAs<IMediaSeeking>(mGraph.Get(), IID_IMediaSeeking);
    ASSERT_TRUE(mSeeking);
  }
  // Only the start moves; the stop position is left as it was. The position is in the current time
  // format, which is media time in units of 100 ns here.
  HRESULT SeekTo(REFERENCE_TIME position) {
    return mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  }
  // Waits (with a deadline) until the sink has had a sample.
  static bool WaitForSamples(CTestSink* sink) {
    // Reads the record again and again until it has a start time. False means the deadline passed
    // first.
    return WaitUntil([sink] { return !sink->Record().starts.empty(); });
  }

  // Both sinks are owned by mSinks in the base fixture; these are only handles for reading their
  // records.
  CTestSink* mVideo = nullptr;
  CTestSink* mAudio = nullptr;
  TComPtr<IMediaSeeking> mSeeking;
};

// The seek is made before the run starts, so the samples recorded are those after the target only.
TEST_F(SplitterSeekingTest, ASeekToTheMiddleDeliversFromThere) {
  BuildAvi();
  LONGLONG duration = 0;
  ASSERT_EQ(mSeeking->GetDuration(&duration), S_OK);
  // 0.1 s of slack, as the sound may run a little past the picture.
  EXPECT_NEAR(static_cast<double>(duration), 2e7, 1e6);
  TComPtr<IBaseFilter> splitter;
  // The name is the one Open gives to the filter.
  ASSERT_EQ(mGraph->FindFilterByName(u"Splitter", splitter.Receive()), S_OK);
  const TComPtr<IMediaSeeking> own = QueryAs<IMediaSeeking>(splitter.Get(), IID_IMediaSeeking);
  ASSERT_TRUE(own) << "the splitter answers for its streams";
  LONGLONG ownDuration = 0;
  EXPECT_EQ(own->GetDuration(&ownDuration), S_OK);
  EXPECT_EQ(ownDuration, duration);
  // 10000000 units are 1 second, the start of frame 25.
  ASSERT_EQ(SeekTo(10000000), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  const STestSinkRecord video = mVideo->Record();
  ASSERT_FALSE(video.starts.empty());
  // Times run on the new segment, which starts at the target; the frames before it (from the
  // key frame on) were decoded and dropped.
  EXPECT_GE(video.starts.front(), 0);
  EXPECT_LT(video.starts.front(), 400000) << "the first frame is within one frame of the target";
  // The B-frames that follow the key frame in an open group refer to the group before it and
  // cannot be decoded after the seek: up to the B-frame count fewer frames, but the frames after
  // them keep their times, to the clip's end.
  EXPECT_GE(video.starts.size(), 23u);
  // Frames 25 to 49 are 25. The lower limit takes off the two B-frames that -bf 2 allows, the
  // upper one lets one frame more through.
  EXPECT_LE(video.starts.size(), 26u);
  // An exact value: frame 49 less frame 25 is 24 frames of 400000, so 9600000. Times counted from
  // the frames delivered would fall short whenever B-frames were lost.
  EXPECT_EQ(video.starts.back(), 24 * 400000) << "the last frame, 49, is 24 frames after the target";
  const STestSinkRecord audio = mAudio->Record();
  ASSERT_FALSE(audio.starts.empty());
  EXPECT_LT(std::llabs(audio.starts.front()), 400000);
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(audio.type.Format());
  // One second of sound should be left after the target, measured by the format's own byte rate.
  EXPECT_NEAR(static_cast<double>(audio.bytes) / format->nAvgBytesPerSec, 1.0, 0.1) << "the second half";
}

TEST_F(SplitterSeekingTest, ContainersThatCountFramesSeekInFramesTheOthersInMediaTimeOnly) {
  // The container is given by its place in the table returned by Containers().
  struct SCase {
    size_t container;
    bool frames;
  };
  // AVI and DV at 25 frames a second for 2 s; an MPEG system stream and a WAV file count none.
  for (const SCase test : {SCase{0, true}, SCase{11, true}, SCase{6, false}, SCase{12, false}}) {
    const SContainer& container = Containers()[test.container];
    SCOPED_TRACE(container.clip);
    NewGraph();
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(ClipOf(container), *container.splitter, &splitter), S_OK);
    const TComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(splitter.Get(), IID_IMediaSeeking);
    ASSERT_TRUE(seeking);
    // An unsupported format is answered with S_FALSE, which is a success code; a check with
    // SUCCEEDED would not tell the two apart.
    EXPECT_EQ(seeking->IsFormatSupported(&TIME_FORMAT_FRAME), test.frames ? S_OK : S_FALSE);
    if (!test.frames) {
      EXPECT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), E_INVALIDARG);
      // The refused change must leave the format that was in use before.
      EXPECT_EQ(seeking->IsUsingTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK);
      continue;
    }
    LONGLONG duration = 0, current = 0;
    ASSERT_EQ(seeking->GetDuration(&duration), S_OK);
    // Saved in media time, because the next GetDuration overwrites the variable with frames.
    const LONGLONG length = duration;
    ASSERT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), S_OK);
    EXPECT_EQ(seeking->IsUsingTimeFormat(&TIME_FORMAT_FRAME), S_OK);
    ASSERT_EQ(seeking->GetDuration(&duration), S_OK);
    // The container's length in frames, the MP3 stream that runs a little longer included.
    EXPECT_EQ(duration, (length + 200000) / 400000);
    // The conversion rounds to the nearest frame by adding half of one: 20100000 gives 20300000 /
    // 400000, which is 50. The 50 frames of picture are the least the container can have.
    EXPECT_GE(duration, 50);
    LONGLONG target = 25;
    ASSERT_EQ(seeking->SetPositions(&target, AM_SEEKING_AbsolutePositioning | AM_SEEKING_ReturnTime, nullptr,
                                    AM_SEEKING_NoPositioning),
              S_OK);
    // AM_SEEKING_ReturnTime writes the position reached back into the variable, in the format in
    // use; in media time it would read 10000000.
    EXPECT_EQ(target, 25);
    LONGLONG step = 1;
    // A relative move starts from the position just set, so one step from 25 gives 26.
    ASSERT_EQ(seeking->SetPositions(&step, AM_SEEKING_RelativePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
    ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
    EXPECT_EQ(current, 26);
    LONGLONG time = 0;
    // A null source format stands for the current one, frames: 26 frames become 10400000. In the
    // next call the target format is the null one.
    ASSERT_EQ(seeking->ConvertTimeFormat(&time, &TIME_FORMAT_MEDIA_TIME, current, nullptr), S_OK);
    EXPECT_EQ(time, 26 * 400000);
    // 10550000 / 400000 is 26.375, so the nearest frame is 26.
    ASSERT_EQ(seeking->ConvertTimeFormat(&current, nullptr, 26 * 400000 + 150000, &TIME_FORMAT_MEDIA_TIME), S_OK);
    EXPECT_EQ(current, 26) << "a time falls on its nearest frame";
    ASSERT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK);
    ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
    EXPECT_EQ(current, 26 * 400000) << "the position stays where the frames put it";
  }
}

// Seeks while both streams are being delivered, then runs and stops, over and over. This is where
// a lock held across a flush or a thread left behind would show as a missed deadline.
TEST_F(SplitterSeekingTest, RunSeekRunStopEndsCleanlyManyTimesOver) {
  BuildAvi();
  for (int cycle = 0; cycle < 10; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(mControl->Run(), S_OK);
    // Without this wait the seek could reach the graph before the first sample and miss the case
    // meant here.
    ASSERT_TRUE(WaitForSamples(mVideo));
    // The targets go round through 0, 0.4, 0.8 and 1.2 seconds, all inside the 2 seconds of the
    // clip.
    ASSERT_EQ(SeekTo((cycle % 4) * 4000000), S_OK);
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_TRUE(WaitForSamples(mAudio));
    ASSERT_EQ(mControl->Stop(), S_OK);
  }
  // And a whole run still completes after them; the cycles' runs may have completed too, so
  // their events go first.
  ASSERT_EQ(SeekTo(0), S_OK);
  // The events are read with a timeout of zero until none is left, and the parameters of each are
  // freed. An old completion left in the queue would be taken for the end of the last run.
  LONG code = 0;
  LONG_PTR first = 0, second = 0;
  while (SUCCEEDED(mEvents->GetEvent(&code, &first, &second, 0))) mEvents->FreeEventParams(code, first, second);
  ASSERT_EQ(mControl->Run(), S_OK);
  while ((code = NextEvent()) != 0 && code != EC_COMPLETE) {
  }
  EXPECT_EQ(code, EC_COMPLETE);
  mControl->Stop();
  // Exactly one clip's worth: the frames of the ten cycles do not count towards the last run.
  EXPECT_EQ(mVideo->Record().starts.size(), 50u);
}

}  // namespace

namespace {

// A window class needs a procedure; this one leaves the messages to the default handling, as the
// tests look only at the video window and the message queue.
LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Replaces the recording sinks by the module's own renderers, so results are read through their
// interfaces, the window and the error output.
class RendererTest : public SplitterTest {
 protected:
  // The tests play on ALSA's "null" device, which takes the sound and plays it nowhere: the write
  // path runs, and nothing is heard on a developer's machine.
  void SetUp() override {
    SplitterTest::SetUp();
    // Set before a test makes its first renderer. The variable belongs to the whole process, so
    // TearDown takes it away again.
    setenv("LX_AUDIO_DEVICE", "null", 1);
  }
  void TearDown() override {
    SplitterTest::TearDown();
    unsetenv("LX_AUDIO_DEVICE");
  }

  // The clip's stream of the major type through the decoder into a renderer of the module.
  TComPtr<IBaseFilter> Render(IBaseFilter* splitter, REFGUID major, REFCLSID decoder, REFCLSID renderer, LPCWSTR name) {
    // The counterpart of Branch: the same decoder step, but a renderer at the end. It is returned
    // so that the test can ask it for its interfaces.
    TComPtr<IBaseFilter> filter = Add(decoder, (std::u16string(name) + u" Decoder").c_str());
    TComPtr<IBaseFilter> end = Add(renderer, name);
    EXPECT_EQ(mGraph->ConnectDirect(OutputOf(splitter, major), Pin(filter.Get(), PINDIR_INPUT), nullptr), S_OK);
    EXPECT_EQ(Connect(filter.Get(), end.Get()), S_OK);
    return end;
  }
};

// Follows one picture along three ways: as the image the renderer hands out, as pixels painted in
// its window, and, for the window itself, as a child that can be placed, drained of input and
// detached.
TEST_F(RendererTest, TheVideoRendererKeepsTheNewestPictureAndPlacesItsWindow) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = OwnerProcedure;
  windowClass.lpszClassName = "RendererTestOwner";
  RegisterClass(&windowClass);
  const HWND owner = CreateWindowEx(0, "RendererTestOwner", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
  TComPtr<IBaseFilter> video = Render(splitter.Get(), MEDIATYPE_Video, CLSID_XvidDecoder, CLSID_VideoRendererDefault, u"Video");
  const TComPtr<IBasicVideo> picture = QueryAs<IBasicVideo>(video.Get(), IID_IBasicVideo);
  ASSERT_TRUE(picture);
  LONG size = 0;
  // Even the question for the size alone, with no buffer, is refused until a picture has arrived.
  EXPECT_EQ(picture->GetCurrentImage(&size, nullptr), E_UNEXPECTED) << "no picture yet";

  // The window is controlled through the graph, which has to find the renderer's window for it.
  const TComPtr<IVideoWindow> window = QueryAs<IVideoWindow>(mGraph.Get(), IID_IVideoWindow);
  ASSERT_TRUE(window);
  ASSERT_EQ(window->put_Owner(reinterpret_cast<OAHWND>(owner)), S_OK);
  window->put_Left(10);
  window->put_Top(20);
  window->put_Width(320);
  window->put_Height(240);
  const HWND child = GetWindow(owner, GW_CHILD);
  ASSERT_TRUE(child) << "the video window is a child of the owner";
  RECT place{}, ownerPlace{};
  GetWindowRect(child, &place);
  GetWindowRect(owner, &ownerPlace);
  // GetWindowRect gives screen coordinates, so the place inside the owner is the difference of the
  // two rectangles.
  EXPECT_EQ(place.left - ownerPlace.left, 10);
  EXPECT_EQ(place.top - ownerPlace.top, 20);
  EXPECT_EQ(place.right - place.left, 320);
  EXPECT_EQ(place.bottom - place.top, 240);

  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  // The first call, without a buffer, only gives the size; the picture must have outlived the
  // stop.
  ASSERT_EQ(picture->GetCurrentImage(&size, nullptr), S_OK);
  // A header of 40 bytes and 320 * 240 * 4 bytes of pixels make 307240.
  EXPECT_EQ(size, static_cast<LONG>(sizeof(BITMAPINFOHEADER) + 320 * 240 * 4));
  // A vector of LONG keeps the header aligned. The size is rounded up to whole elements: 307240
  // bytes are 76810 of them.
  std::vector<LONG> image((size + 3) / 4);
  ASSERT_EQ(picture->GetCurrentImage(&size, image.data()), S_OK);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
  EXPECT_EQ(header->biWidth, 320);
  // A positive height means that the rows are stored from the bottom up, which the pixel check
  // below has to undo.
  EXPECT_EQ(header->biHeight, 240);
  EXPECT_EQ(header->biBitCount, 32);
  const BYTE* bits = reinterpret_cast<const BYTE*>(header + 1);
  // Compares the lowest row with the one 120 rows further, 1280 bytes each. Equal rows would point
  // to a blank picture.
  EXPECT_NE(std::memcmp(bits, bits + 320 * 4 * 120, 320 * 4), 0) << "the picture is not flat";

  // The window paints that picture over its client area, here at its own size.
  ShowWindow(owner, SW_SHOW);
  InvalidateRect(child, nullptr, FALSE);
  // Paints at once instead of waiting for a message loop, which this test does not have, so that
  // the pixels can be read straight away.
  UpdateWindow(child);
  HDC shown = GetDC(child);
  ASSERT_TRUE(shown);
  for (const POINT point : {POINT{0, 0}, POINT{160, 120}, POINT{319, 239}, POINT{40, 200}}) {
    // The row is turned round: point (0, 0) lies at (239 * 320 + 0) * 4, byte 305920, the start of
    // the last stored row.
    const BYTE* pixel = bits + ((239 - point.y) * 320 + point.x) * 4;  // bottom-up, blue first
    EXPECT_EQ(GetPixel(shown, point.x, point.y), RGB(pixel[2], pixel[1], pixel[0])) << point.x << "," << point.y;
  }
  ReleaseDC(child, shown);

  // Input on the video window goes to the drain.
  ASSERT_EQ(window->put_MessageDrain(reinterpret_cast<OAHWND>(owner)), S_OK);
  // The message is sent to the video window but looked for in the owner's queue, so the renderer
  // must have passed it on as a posted message with its coordinates unchanged.
  SendMessage(child, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
  MSG posted{};
  ASSERT_TRUE(PeekMessage(&posted, owner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(posted.lParam, MAKELPARAM(5, 6));

  // Detached before the owner goes, because destroying a window destroys its children too, and the
  // renderer still holds this one.
  window->put_Owner(0);
  EXPECT_FALSE(GetWindow(owner, GW_CHILD)) << "detached";
  DestroyWindow(owner);
  // A class can be unregistered only once none of its windows is left.
  UnregisterClass("RendererTestOwner", nullptr);
}

// Both renderers work to one clock here, so a sound stream that stalls would hold back the
// pictures, and the completion event would not come.
TEST_F(RendererTest, AGraphWithTheAudioRendererPlaysOnItsClock) {
  // The graph keeps its clock, as for playback: the audio renderer's, chosen at the start.
  NewGraphKeepingClock();
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
  TComPtr<IBaseFilter> audio = Render(splitter.Get(), MEDIATYPE_Audio, CLSID_Mp3Decoder, CLSID_DSoundRender, u"Audio");
  TComPtr<IBaseFilter> video = Render(splitter.Get(), MEDIATYPE_Video, CLSID_XvidDecoder, CLSID_VideoRenderer, u"Video");
  EXPECT_TRUE(QueryAs<IReferenceClock>(audio.Get(), IID_IReferenceClock));
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE) << "both renderers reach the end on the clock";
  mControl->Stop();
  LONG size = 0;
  // The size alone shows that a picture was kept; its contents are not looked at here.
  EXPECT_EQ(QueryAs<IBasicVideo>(video.Get(), IID_IBasicVideo)->GetCurrentImage(&size, nullptr), S_OK);
}

// The seeking interface is asked of the renderer, so that format, duration and position have to
// travel up through the decoder to the splitter and back.
TEST_F(RendererTest, AVideoRendererSeeksInFramesThroughTheDecoderAndGivesWhatItShowedInThem) {
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(ClipOf(Containers()[0]), CLSID_AviSplitter, &splitter), S_OK);
  TComPtr<IBaseFilter> video = Render(splitter.Get(), MEDIATYPE_Video, CLSID_XvidDecoder, CLSID_VideoRenderer, u"Video");
  const TComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(video.Get(), IID_IMediaSeeking);
  ASSERT_TRUE(seeking);
  ASSERT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), S_OK);
  LONGLONG frames = 0;
  ASSERT_EQ(seeking->GetDuration(&frames), S_OK);
  EXPECT_GE(frames, 50);
  // Rounding down to a key frame is allowed by the flag. The checks after the run do not depend on
  // where it started, only on where it ended.
  LONGLONG target = 30;
  ASSERT_EQ(seeking->SetPositions(&target, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame, nullptr,
                                  AM_SEEKING_NoPositioning),
            S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  // Read before Stop, while the renderer still stands at the last picture it showed.
  LONGLONG current = 0;
  ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
  // Frame 49 is the last one and ends where frame 50 would start, so the position is 50 and not
  // 49; in media time that is 20000000.
  EXPECT_EQ(current, 50) << "the end of the last frame shown, in frames";
  ASSERT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK);
  ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
  EXPECT_EQ(current, 50 * 400000);
  mControl->Stop();
}

// The renderer's message is looked for in the captured error output: absent while a device opens,
// and there exactly once over two runs when none does. In both cases the run must complete.
TEST_F(RendererTest, TheAudioRendererPlaysOnTheDeviceOrKeepsTheClockWithoutOneAndSaysSoOnce) {
  const std::string clip = UMediaClips::Clip("short.wav", "", "sample_rate=22050", 1, {"-c:a", "pcm_s16le", "-ac", "2"});
  ASSERT_FALSE(clip.empty());
  const char* const kNoSound = "no sound device opens";
  // One run on the clock from a fresh graph: the WAV parser straight into the renderer.
  const auto play = [&] {
    NewGraphKeepingClock();
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Open(clip, CLSID_WavParser, &splitter), S_OK);
    TComPtr<IBaseFilter> audio = Add(CLSID_DSoundRender, u"Audio");
    ASSERT_EQ(mGraph->ConnectDirect(OutputOf(splitter.Get(), MEDIATYPE_Audio), Pin(audio.Get(), PINDIR_INPUT), nullptr),
              S_OK);
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    EXPECT_EQ(mControl->Stop(), S_OK);
  };
  testing::internal::CaptureStderr();
  // The run with a device that opens has to come first: once the message has been given it is not
  // repeated, and its absence would then prove nothing.
  play();
  EXPECT_EQ(testing::internal::GetCapturedStderr().find(kNoSound), std::string::npos) << "the null device opens";

  setenv("LX_AUDIO_DEVICE", "lx_no_such_device", 1);
  testing::internal::CaptureStderr();
  play();
  // The second run has a renderer of its own, so the message must be held back for longer than the
  // life of one renderer.
  play();
  const std::string said = testing::internal::GetCapturedStderr();
  const size_t first = said.find(kNoSound);
  // Must hold before the second search, which starts one character after the first match.
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find("lx_no_such_device"), std::string::npos) << said;
  // Searching on from the first match finds a repetition, if there is one.
  EXPECT_EQ(said.find(kNoSound, first + 1), std::string::npos) << "said once: " << said;
}

}  // namespace

namespace {

// Frames 20 to 29 are taken out and the others keep their times. A splitter or decoder that makes
// times by counting frames would put sample 20 at 8000000 instead of 12000000.
TEST_F(SplitterTest, AVariableRateClipKeepsItsTimes) {
  // Ten frames left out in the middle of an ASF clip: the gap stays, no time is made from a count.
  const std::string clip = UMediaClips::Clip("gap.wmv", "320x240:rate=25", "", 2,
                                             {"-vf", "select=not(between(n\\,20\\,29))", "-fps_mode", "vfr",
                                              "-c:v", "wmv2"});
  ASSERT_FALSE(clip.empty());
  TComPtr<IBaseFilter> splitter;
  ASSERT_EQ(Open(clip, CLSID_WMAsfReader, &splitter), S_OK);
  CTestSink* video = Branch(OutputOf(splitter.Get(), MEDIATYPE_Video), &CLSID_WMVideoDecoder8, u"Video");
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  mControl->Stop();
  const STestSinkRecord record = video->Record();
  // 50 frames less the ten left out. The exact count also guards the fixed indices used below.
  ASSERT_EQ(record.starts.size(), 40u);
  // The times are compared relative to the first frame, so an offset at the start of the stream
  // does not matter.
  const double start = record.starts.front();
  EXPECT_NEAR(record.starts[19] - start, 19 * 400000.0, 10000);
  EXPECT_NEAR(record.starts[20] - start, 30 * 400000.0, 10000) << "the frame after the gap keeps its time";
  EXPECT_GT(record.stops[19], record.starts[19] + 1) << "a frame of a stream without a rate still has a length";
  // Sample 39 is frame 49, at 19600000; the tolerance of 10000 units is 1 ms.
  EXPECT_NEAR(record.starts[39] - start, 49 * 400000.0, 10000);
}

}  // namespace


namespace {

// The two maps in the options put the sound first in the file. The pins are told apart by the
// major type of their first media type, not by name.
TEST_F(SplitterTest, TheWindowsMediaSourceGivesItsPinsInTheFilesOrder) {
  // Audio first in the file: the first pin carries it, whatever its name.
  const std::string clip = UMediaClips::Clip("audio-first.wmv", "320x240:rate=25", "sample_rate=44100", 1,
                                             {"-map", "1:a", "-map", "0:v", "-c:v", "wmv2", "-c:a", "wmav2"});
  ASSERT_FALSE(clip.empty());
  TComPtr<IBaseFilter> source;
  ASSERT_EQ(Open(clip, CLSID_WMSourceFilter, &source), S_OK);
  const std::vector<TComPtr<IPin>> pins = UPins::List(source.Get(), PINDIR_OUTPUT);
  ASSERT_EQ(pins.size(), 2u);
  std::vector<GUID> majors;
  for (const TComPtr<IPin>& pin : pins) {
    TComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(pin->EnumMediaTypes(types.Receive()), S_OK);
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    // The major type is copied out before the media type is freed.
    majors.push_back(type->majortype);
    DeleteMediaType(type);
  }
  EXPECT_EQ(majors, (std::vector<GUID>{MEDIATYPE_Audio, MEDIATYPE_Video}));
  LPOLESTR name = nullptr;
  ASSERT_EQ(QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter)->GetCurFile(&name, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name), std::u16string(clip.begin(), clip.end()));
  // GetCurFile allocates the name for the caller, who frees it with the COM task allocator.
  CoTaskMemFree(name);
  // The path does not exist, yet the answer is E_UNEXPECTED: a reader that already has a file
  // refuses before it looks at the new one.
  EXPECT_EQ(QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter)->Load(u"/nonexistent.wmv", nullptr),
            E_UNEXPECTED)
      << "a reader reads one file";
  for (const char16_t* path : {u"/nonexistent.wmv", u"/tmp"}) {
    // A fresh filter for each path, because one that has loaded a file would refuse for that
    // reason alone.
    TComPtr<IBaseFilter> fresh = Add(CLSID_WMAsfReader, path);
    EXPECT_TRUE(FAILED(QueryAs<IFileSourceFilter>(fresh.Get(), IID_IFileSourceFilter)->Load(path, nullptr)))
        << "a missing file and a folder are no media";
  }
}

}  // namespace

namespace {

// A read that fails in the middle of a run aborts it with the reader's reason instead of a bare
// failure, and the codecs' log says what failed in FFmpeg's words.
TEST_F(SplitterTest, AReadThatFailsInTheMiddleAbortsTheRunWithItsReason) {
  std::ifstream wav(ClipOf(Containers()[12]), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(wav)), {});
  // 2 seconds of 44100 Hz 16-bit stereo are 352800 bytes and a header, so a failure at half the
  // size lies well behind the header and inside the sound.
  ASSERT_GT(bytes.size(), 100000u);
  // Worked out before the bytes are moved into the reader, after which the string's size can no
  // longer be relied on.
  const LONGLONG failAt = static_cast<LONGLONG>(bytes.size() / 2);
  auto* reader = new CFailingReader(std::move(bytes), failAt, E_FAIL);
  TComPtr<IBaseFilter> source(reader);
  AddOwn(reader, u"Reader");
  TComPtr<IBaseFilter> splitter = Add(CLSID_WavParser, u"Splitter");
  // Connecting succeeds because the reads it needs are at the front of the file, before failAt.
  ASSERT_EQ(Connect(reader, splitter.Get()), S_OK);
  CTestSink* sink = Branch(OutputOf(splitter.Get(), MEDIATYPE_Audio), nullptr, u"Sound");
  // The log is switched on for the rest of this test only, and before Run, so that the failed read
  // is written to the captured output.
  const ScopedEnvironment logged("LX_CODECS_LOG", "1");
  testing::internal::CaptureStderr();
  ASSERT_EQ(mControl->Run(), S_OK);
  LONG_PTR reason = 0;
  EXPECT_EQ(NextEvent(&reason), EC_ERRORABORT);
  mControl->Stop();
  const std::string log = testing::internal::GetCapturedStderr();
  // The reader fails with E_FAIL, but the event carries the HRESULT made from FFmpeg's I/O error.
  // The next check makes sure that the bare code did not get through.
  EXPECT_EQ(static_cast<HRESULT>(reason), UAvResults::FromError(AVERROR(EIO)));
  EXPECT_NE(static_cast<HRESULT>(reason), E_FAIL);
  EXPECT_NE(log.find("codecs: Demultiplex: a read failed: " + UAvResults::Describe(AVERROR(EIO))), std::string::npos) << log;
  EXPECT_GT(sink->Record().bytes, 0);
  // The sink gets plain PCM from the file, so it cannot rightly have more bytes than lie before
  // the failing offset.
  EXPECT_LE(sink->Record().bytes, failAt);
}

}  // namespace
