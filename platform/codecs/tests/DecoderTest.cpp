// The decoders of the module in graphs: each decodes its clips to the frames, size, rate and
// PCM that ffprobe reports, with times in presentation order; corrupt data is skipped or ends
// the run with EC_ERRORABORT; the DMO wrapper hosts only the DMOs realised here.
#include <algorithm>
#include <cmath>

#include "CTestPacketSource.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

namespace {

// One row of the video table. The class and category are held as pointers to the global constants,
// so a null category can mean a plain filter instead of a DMO.
struct SVideoCase {
  const char* clip;
  std::vector<std::string> options;
  const CLSID* decoder;
  const GUID* dmoCategory;  // the decoder is a DMO in the DMO wrapper
};

// These clips share one shape: 176 by 144, 25 frames a second, no sound, 2 seconds. That makes 50
// frames of 400000 units of 100 ns, the figures the checks on rate and end time count on.
std::string ClipOf(const SVideoCase& test) {
  return UMediaClips::Clip(test.clip, "176x144:rate=25", "", 2, test.options);
}

// The graph comes from CodecGraph; this class adds the chain of packet source, decoder and sink. A
// test calls NewGraph for a fresh graph, Build to make the chain, RunToCompletion, and then reads
// the sink's record.
class DecoderTest : public CodecGraph {
 protected:
  // Source, decoder and sink connected; the decoder's output type is the sink's.
  TComPtr<IBaseFilter> Build(const std::string& clip, AVMediaType kind, REFCLSID decoder, const GUID* category,
                             CTestSink* sink, HRESULT* connected = nullptr) {
    // The source reports through hr whether it opened the clip. A failure is recorded but does not
    // stop the build, so later checks fail as well.
    HRESULT hr = S_OK;
    mSource = new CTestPacketSource(clip, kind, &hr);
    // The reference is taken before the source goes into the graph, so the raw pointer stays good
    // for as long as mSourceRef holds it. The next Build replaces it.
    mSourceRef = TComPtr<IBaseFilter>(mSource);
    EXPECT_EQ(hr, S_OK) << clip;
    AddOwn(mSource, u"Source");
    // A category means the decoder is a DMO and has to be hosted in the wrapper; without one the
    // class is created as a filter of its own.
    TComPtr<IBaseFilter> filter = category ? AddDmo(decoder, *category, u"Decoder") : Add(decoder, u"Decoder");
    // The caller passes a sink fresh from new and never deletes it: this reference owns it. A sink
    // pointer kept from one case must not be used after the next Build.
    mSinkRef = TComPtr<IBaseFilter>(sink);
    AddOwn(sink, u"Sink");
    // By now the source and the sink are in the graph but unconnected. The null result tells the
    // caller that no decoder could be made.
    if (!filter) return filter;
    EXPECT_EQ(Connect(mSource, filter.Get()), S_OK) << clip;
    const HRESULT out = Connect(filter.Get(), sink);
    if (connected) *connected = out;
    else EXPECT_EQ(out, S_OK) << clip;
    return filter;
  }
  // ASSERT in a helper leaves only the helper, so when Run fails the calling test still goes on to
  // its own checks. Stop comes after the event, so the sink's record is read from a graph that has
  // ended its run.
  void RunToCompletion() {
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    mControl->Stop();
  }

  // Kept beside the interface reference because Spoil belongs to the concrete class, not to
  // IBaseFilter.
  CTestPacketSource* mSource = nullptr;
  TComPtr<IBaseFilter> mSourceRef, mSinkRef;
};

// The expected values come from ffprobe on the same clip, not from constants, except for the rate
// and length that ClipOf fixes. The rows with B-frames (-bf) are the ones where decoding order
// differs from presentation order.
TEST_F(DecoderTest, EachVideoDecoderDecodesItsClipsWholeAndInOrder) {
  const SVideoCase cases[] = {
      {"xvid.avi", {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "2"}, &CLSID_XvidDecoder, nullptr},
      {"divx.avi", {"-c:v", "mpeg4", "-vtag", "DX50"}, &CLSID_DivxDecoder, nullptr},
      {"ffd.avi", {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "1"}, &CLSID_FfdMpeg4Decoder, nullptr},
      {"div3.avi", {"-c:v", "msmpeg4", "-vtag", "DIV3"}, &CLSID_Mpeg4Decoder, nullptr},
      {"mp43.avi", {"-c:v", "msmpeg4", "-vtag", "MP43"}, &CLSID_Mpeg43DecoderDmo, &DMOCATEGORY_VIDEO_DECODER},
      {"mp4s.avi", {"-c:v", "mpeg4", "-vtag", "MP4S"}, &CLSID_Mpeg4sDecoderDmo, &DMOCATEGORY_VIDEO_DECODER},
      {"mjpg.avi", {"-c:v", "mjpeg", "-pix_fmt", "yuvj422p"}, &CLSID_MjpegDecompressor, nullptr},
      {"huffyuv.avi", {"-c:v", "huffyuv"}, &CLSID_AviDecompressor, nullptr},
      {"mpeg1.mpg", {"-c:v", "mpeg1video", "-f", "mpeg"}, &CLSID_Mpeg1VideoDecoder, nullptr},
      {"mpeg2.mpg", {"-c:v", "mpeg2video", "-f", "vob"}, &CLSID_Mpeg2VideoDecoder, nullptr},
      {"wmv1.wmv", {"-c:v", "wmv1"}, &CLSID_WMVideoDecoderDmo, &DMOCATEGORY_VIDEO_DECODER},
      {"wmv2.wmv", {"-c:v", "wmv2"}, &CLSID_WMVideoDecoderDmo, &DMOCATEGORY_VIDEO_DECODER},
  };
  // A failed ASSERT ends the whole test here, while a failed EXPECT lets the remaining clips run.
  // The trace names the clip in either case.
  for (const SVideoCase& test : cases) {
    SCOPED_TRACE(test.clip);
    NewGraph();
    const std::string clip = ClipOf(test);
    ASSERT_FALSE(clip.empty());
    CTestSink* sink = new CTestSink();
    Build(clip, AVMEDIA_TYPE_VIDEO, *test.decoder, test.dmoCategory, sink);
    RunToCompletion();
    const STestSinkRecord record = sink->Record();
    // ffprobe gives nb_read_frames only when it is told to count frames, hence the true argument;
    // the audio test, which needs no count, leaves it out.
    std::map<std::string, std::string> probe = UMediaCommands::Probe(clip, "v:0", true);
    EXPECT_EQ(static_cast<int>(record.starts.size()), std::stoi(probe["nb_read_frames"]));
    // The format block may be read as a VIDEOINFOHEADER only for this format type, so a mismatch
    // has to end the test before the cast is used.
    ASSERT_EQ(record.type.formattype, FORMAT_VideoInfo);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(record.type.Format());
    EXPECT_EQ(info->bmiHeader.biWidth, std::stoi(probe["width"]));
    // The sign of biHeight tells the row order. Either order is accepted here; only the number of
    // lines counts.
    EXPECT_EQ(std::labs(info->bmiHeader.biHeight), std::stoi(probe["height"]));
    // 1e7 / 25 is 400000 units of 100 ns; one unit of rounding is allowed.
    EXPECT_NEAR(static_cast<double>(info->AvgTimePerFrame), 1e7 / 25, 1) << "the stream's rate";
    for (size_t i = 1; i < record.starts.size(); ++i)
      ASSERT_GT(record.starts[i], record.starts[i - 1]) << "frame " << i << " leaves in presentation order";
    // front() and back() below are undefined on an empty vector, so a run without frames must stop
    // here.
    ASSERT_FALSE(record.starts.empty());
    EXPECT_LT(record.starts.front(), 1e7 / 25) << "the first frame is at the start";
    // 50 frames of 400000 end at 20000000. One frame and one unit either way are tolerated.
    EXPECT_NEAR(static_cast<double>(record.stops.back()), 2e7, 1e7 / 25 + 1) << "the last ends with the clip";
  }
}

// The pictures of `clip` as the ffmpeg command decodes them, each in the YV12 layout (Y, V, U).
std::vector<std::vector<BYTE>> FfmpegPicturesAsYv12(const std::string& clip, int width, int height) {
  // Receives the standard output of ffmpeg: the pictures one after another, with no header between
  // them.
  std::string raw;
  // Passthrough keeps ffmpeg from repeating or dropping frames to hold a rate, so picture i here
  // is the decoder's sample i.
  UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-i", clip, "-fps_mode", "passthrough", "-f", "rawvideo",
                       "-pix_fmt", "yuv420p", "-"},
                      &raw);
  // A chroma plane has half the width and half the height, so both must be even. At 256 by 144
  // luma is 36864 bytes and each chroma plane 9216, which makes 55296 bytes a picture.
  const std::size_t luma = static_cast<std::size_t>(width) * height, chroma = luma / 4;
  std::vector<std::vector<BYTE>> pictures;
  // The condition asks for a whole picture, so a cut-off tail is left out and empty output gives
  // an empty list.
  for (std::size_t at = 0; at + luma + 2 * chroma <= raw.size(); at += luma + 2 * chroma) {
    const auto* i420 = reinterpret_cast<const BYTE*>(raw.data() + at);
    std::vector<BYTE> yv12(i420, i420 + luma);
    // ffmpeg writes Y, U, V. The second chroma plane is appended first and the first one after it,
    // which swaps them into YV12 order; without the swap the digests would differ on coloured
    // pictures.
    yv12.insert(yv12.end(), i420 + luma + chroma, i420 + luma + 2 * chroma);
    yv12.insert(yv12.end(), i420 + luma, i420 + luma + chroma);
    pictures.push_back(std::move(yv12));
  }
  return pictures;
}

// Checks two things at once: which way a picture took to the sink, seen by whether its samples are
// read-only, and that the bytes are the same either way. The second holds the decoder to ffmpeg's
// output bit for bit.
TEST_F(DecoderTest, MacroblockSizedPicturesGoOnAsDecodedReadOnlyAndEveryPictureIsFfmpegs) {
  struct SCase {
    const char* name;
    int width, height;
    // The value expected of the record's readOnly: true when samples are handed on as decoded,
    // false when they are copied.
    bool inPlace;
    const char* bframes;  // none: groups of pictures that decode alone, taken in turn
    // The rows that leave this out get the default, open groups; only the last row asks for closed
    // ones.
    const char* groups = "-cgop";  // closed: their B-VOPs decode alone too
  };
  // 256 by 144 is 16 by 9 whole macroblocks of 16 pixels. 136 lines make 8.5 of them, so the last
  // row of macroblocks is only half picture. 176 is 11 macroblocks wide, so there it is the line
  // length and not the macroblock count that forces the copy.
  const SCase cases[] = {
      {"lines on FFmpeg's alignment: decoded into the samples' layout", 256, 144, true, "2"},
      {"lines of 176 bytes: copied", 176, 144, false, "2"},
      {"not whole macroblocks: copied", 256, 136, false, "2"},
      {"decoded in place by decoders in turn", 256, 144, true, "0"},
      {"copied from decoders in turn", 176, 144, false, "0"},
      {"B-frames in closed groups, in turn", 256, 144, true, "2", "+cgop"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    NewGraph();
    // The size goes into the clip's name together with the B-frame count and the group flag,
    // because cases that differ in just one of them need different files:
    // inplace-256x144-bf2-cgop.avi and inplace-256x144-bf2+cgop.avi. With -g 10 the 50 frames fall
    // into five groups; the huge scene-change threshold keeps the encoder from adding key frames
    // of its own.
    const std::string size = std::to_string(test.width) + "x" + std::to_string(test.height);
    // B-frames: pictures go on while the decoder still refers to them. Without, groups of ten.
    const std::string clip =
        UMediaClips::Clip("inplace-" + size + "-bf" + test.bframes + test.groups + ".avi", size + ":rate=25", "", 2,
                          {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", test.bframes, "-g", "10", "-flags", test.groups,
                           "-sc_threshold", "1000000000", "-q:v", "2"});
    ASSERT_FALSE(clip.empty());
    // The sink is asked for YV12 because the digests are compared with pictures in that layout;
    // another output type would hold the same picture in other bytes.
    CTestSink* sink = new CTestSink(MEDIASUBTYPE_YV12);
    Build(clip, AVMEDIA_TYPE_VIDEO, CLSID_XvidDecoder, nullptr, sink);
    RunToCompletion();
    const STestSinkRecord record = sink->Record();
    EXPECT_EQ(record.readOnly, test.inPlace) << "the samples are the decoder's own pictures";
    const std::vector<std::vector<BYTE>> pictures = FfmpegPicturesAsYv12(clip, test.width, test.height);
    // Equal lengths are required before the loop, which indexes the digests by the number of
    // ffmpeg's pictures.
    ASSERT_EQ(record.digests.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
      EXPECT_EQ(record.digests[i], Digest(pictures[i].data(), pictures[i].size())) << "picture " << i;
  }
}

}  // namespace

namespace {

// One row of the audio table, with class and category used as in the video table. The sample rate
// is set by the sine options, the channel count by -ac in the encoder's options.
struct SAudioCase {
  const char* clip;
  std::string audio;  // sine options
  std::vector<std::string> options;
  const CLSID* decoder;
  const GUID* dmoCategory;
};

// Lossy codecs give no exact samples to compare, so the check is on format, length and times. The
// AC-3 row with six channels also shows that surround sound is not mixed down.
TEST_F(DecoderTest, EachAudioDecoderGivesThePcmOfItsClips) {
  const SAudioCase cases[] = {
      {"mp3.avi", "sample_rate=44100", {"-c:a", "libmp3lame", "-ac", "2"}, &CLSID_Mp3Decoder, nullptr},
      {"mp2.mpg", "sample_rate=48000", {"-c:a", "mp2", "-ac", "2", "-f", "mpeg"}, &CLSID_MpegAudioDecoder, nullptr},
      {"adpcm.wav", "sample_rate=22050", {"-c:a", "adpcm_ms", "-ac", "1"}, &CLSID_AcmWrapper, nullptr},
      {"alaw.wav", "sample_rate=8000", {"-c:a", "pcm_alaw", "-ac", "1"}, &CLSID_AcmWrapper, nullptr},
      {"ima.wav", "sample_rate=11025", {"-c:a", "adpcm_ima_wav", "-ac", "2"}, &CLSID_AcmWrapper, nullptr},
      {"vorbis.ogg", "sample_rate=44100", {"-c:a", "libvorbis", "-ac", "2"}, &CLSID_VorbisDecoder, nullptr},
      {"clip.ac3", "sample_rate=48000", {"-c:a", "ac3", "-ac", "2"}, &CLSID_Ac3Decoder, nullptr},
      {"surround.ac3", "sample_rate=48000", {"-c:a", "ac3", "-ac", "6"}, &CLSID_Ac3Decoder, nullptr},
      {"wma2.wma", "sample_rate=44100", {"-c:a", "wmav2", "-ac", "2"}, &CLSID_WMAudioDecoderDmo, &DMOCATEGORY_AUDIO_DECODER},
      {"wma1.wma", "sample_rate=22050", {"-c:a", "wmav1", "-ac", "1"}, &CLSID_WMAudioDecoder, nullptr},
  };
  for (const SAudioCase& test : cases) {
    SCOPED_TRACE(test.clip);
    NewGraph();
    const std::string clip = UMediaClips::Clip(test.clip, "", test.audio, 2, test.options);
    ASSERT_FALSE(clip.empty());
    CTestSink* sink = new CTestSink();
    Build(clip, AVMEDIA_TYPE_AUDIO, *test.decoder, test.dmoCategory, sink);
    RunToCompletion();
    const STestSinkRecord record = sink->Record();
    std::map<std::string, std::string> probe = UMediaCommands::Probe(clip, "a:0");
    // Only after this check is it sensible to read the format block as a WAVEFORMATEX and to turn
    // bytes into seconds with it.
    ASSERT_EQ(record.type.subtype, MEDIASUBTYPE_PCM);
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(record.type.Format());
    EXPECT_EQ(format->nSamplesPerSec, static_cast<DWORD>(std::stoi(probe["sample_rate"])));
    EXPECT_EQ(format->nChannels, std::stoi(probe["channels"]));
    EXPECT_EQ(format->wBitsPerSample, 16);
    // For 44100 Hz stereo at 16 bits nAvgBytesPerSec is 176400, so 2 seconds are 352800 bytes. The
    // 0.1 s of slack leaves room for the codecs' padding; an MP3 frame of 1152 samples is about 26
    // ms.
    const double seconds = static_cast<double>(record.bytes) / format->nAvgBytesPerSec;
    EXPECT_NEAR(seconds, 2.0, 0.1) << "the clip's length of PCM";
    ASSERT_FALSE(record.starts.empty());
    // 1000000 units are 0.1 s, allowed on either side of zero, so a slightly negative first time
    // passes.
    EXPECT_LT(std::llabs(record.starts.front()), 1000000) << "from the start, after the codec's own delay";
    for (size_t i = 1; i < record.starts.size(); ++i)
      ASSERT_GE(record.starts[i], record.starts[i - 1]) << "sample " << i;
  }
}

// The wrapper is connected once so that its input type is known, then its output is taken apart
// and joined again with a type picked from its own list.
TEST_F(DecoderTest, TheAcmWrapperOffersPcmAtTheUsualRatesChannelsAndSizes) {
  const std::string clip = UMediaClips::Clip("adpcm.wav", "", "sample_rate=22050", 2, {"-c:a", "adpcm_ms", "-ac", "1"});
  // A sink that takes 44.1 kHz 8-bit stereo only: the wrapper's output converts to it.
  CTestSink* sink = new CTestSink();
  TComPtr<IBaseFilter> wrapper = Build(clip, AVMEDIA_TYPE_AUDIO, CLSID_AcmWrapper, nullptr, sink, nullptr);
  ASSERT_TRUE(wrapper);
  // Disconnect works on one pin at a time, so both ends are released before the pins can be joined
  // again. The input stays connected, as the offered types depend on the stream.
  ASSERT_EQ(mGraph->Disconnect(Pin(wrapper.Get(), PINDIR_OUTPUT)), S_OK);
  mGraph->Disconnect(Pin(sink, PINDIR_INPUT));
  bool found = false;
  TComPtr<IEnumMediaTypes> types;
  ASSERT_EQ(Pin(wrapper.Get(), PINDIR_OUTPUT)->EnumMediaTypes(types.Receive()), S_OK);
  AM_MEDIA_TYPE* type = nullptr;
  int position = 0;
  CMediaType chosen;
  // Next hands over a type that the caller must free, and returns something other than S_OK at the
  // end of the list.
  while (types->Next(1, &type, nullptr) == S_OK) {
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
    if (position++ == 0) {
      EXPECT_EQ(format->nSamplesPerSec, 22050u) << "the stream's own first";
      EXPECT_EQ(format->nChannels, 1);
    }
    // This format differs from the stream's own in rate, channels and sample size together, so the
    // run has to convert all three.
    if (format->nSamplesPerSec == 44100 && format->nChannels == 2 && format->wBitsPerSample == 8) {
      found = true;
      chosen = *type;
    }
    // Freed only after chosen has taken its copy, format block included; ConnectDirect needs that
    // copy after the loop.
    DeleteMediaType(type);
  }
  ASSERT_TRUE(found);
  // With the type given, the pins must agree on exactly this format; no other filter can be put
  // between them.
  ASSERT_EQ(mGraph->ConnectDirect(Pin(wrapper.Get(), PINDIR_OUTPUT), Pin(sink, PINDIR_INPUT), &chosen), S_OK);
  RunToCompletion();
  // 2 seconds of 44100 frames at 2 bytes each are 176400 bytes, give or take 4410, which is 50 ms.
  EXPECT_NEAR(static_cast<double>(sink->Record().bytes), 2 * 44100 * 2, 44100 * 2 * 0.05);
}

// One wrapper is initialised again and again: a refused Init and a later good one do not get in
// each other's way, and the last good one decides what the wrapper accepts.
TEST_F(DecoderTest, TheDmoWrapperHostsOnlyTheDmosOfThisModule) {
  TComPtr<IBaseFilter> wrapper = Add(CLSID_DMOWrapperFilter, u"DMO");
  const TComPtr<IDMOWrapperFilter> init = QueryAs<IDMOWrapperFilter>(wrapper.Get(), IID_IDMOWrapperFilter);
  ASSERT_TRUE(init);
  const GUID unknownDmo = MakeGuid("{0A3F2E55-1111-4D4D-9C9C-1234567890AB}");
  EXPECT_EQ(init->Init(unknownDmo, DMOCATEGORY_VIDEO_DECODER), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(init->Init(CLSID_WMVideoDecoderDmo, DMOCATEGORY_AUDIO_DECODER), REGDB_E_CLASSNOTREG)
      << "a DMO is found in its own category only";
  EXPECT_EQ(init->Init(CLSID_AviDecompressor, DMOCATEGORY_VIDEO_DECODER), REGDB_E_CLASSNOTREG)
      << "a filter is no DMO";
  // The video DMOs go first and the audio DMOs after them. The last check of this test needs the
  // wrapper to end as an audio DMO, so the two loops must keep this order.
  for (const CLSID* dmo : {&CLSID_WMVideoDecoderDmo, &CLSID_Mpeg4DecoderDmo, &CLSID_Mpeg43DecoderDmo,
                           &CLSID_Mpeg4sDecoderDmo})
    EXPECT_EQ(init->Init(*dmo, DMOCATEGORY_VIDEO_DECODER), S_OK);
  for (const CLSID* dmo : {&CLSID_WMAudioDecoderDmo, &CLSID_WMSpeechDecoderDmo})
    EXPECT_EQ(init->Init(*dmo, DMOCATEGORY_AUDIO_DECODER), S_OK);
  // Not initialised, it takes nothing.
  TComPtr<IBaseFilter> empty = Add(CLSID_DMOWrapperFilter, u"Empty");
  HRESULT hr = S_OK;
  CTestPacketSource* source = new CTestPacketSource(
      UMediaClips::Clip("wmv2.wmv", "176x144:rate=25", "", 2, {"-c:v", "wmv2"}), AVMEDIA_TYPE_VIDEO, &hr);
  TComPtr<IBaseFilter> sourceRef(source);
  AddOwn(source, u"Source");
  // Any failure will do for the empty wrapper. The same source is then offered to the initialised
  // one, where the exact code is checked.
  EXPECT_NE(Connect(source, empty.Get()), S_OK);
  EXPECT_EQ(Connect(source, wrapper.Get()), VFW_E_NO_ACCEPTABLE_TYPES) << "initialised as an audio DMO last";
}

// A packet the decoder calls corrupt is skipped and the next frame out marks the gap; a stream
// that goes on with nothing but corrupt packets aborts the run instead of decoding nothing to its
// end. Motion JPEG calls every packet of noise corrupt: it finds no picture in it.
TEST_F(DecoderTest, CorruptPacketsAreSkippedAndAStreamOfNothingElseAborts) {
  // At 25 frames a second this is a clip of 6 seconds, one packet a frame. Spoiling from packet 41
  // to the end leaves 110 corrupt packets in a row.
  constexpr int kPackets = 150;  // more corrupt ones in a row than the decoder bears
  const std::string clip =
      UMediaClips::Clip("corrupt.avi", "176x144:rate=25", "", kPackets / 25.0, {"-c:v", "mjpeg", "-pix_fmt", "yuvj422p"});
  ASSERT_FALSE(clip.empty());
  const struct {
    const char* name;
    // Packets are counted from one, so a first of 41 leaves 40 good ones before it. A count of -1
    // spoils the rest of the clip.
    int first, count;  // the spoiled packets
    LONG end;
    std::size_t frames;
  } cases[] = {
      {"ten corrupt packets", 41, 10, EC_COMPLETE, kPackets - 10},
      {"corrupt to the end", 41, -1, EC_ERRORABORT, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGraph();
    CTestSink* sink = new CTestSink();
    Build(clip, AVMEDIA_TYPE_VIDEO, CLSID_MjpegDecompressor, nullptr, sink);
    // The packets are marked before Run, so the source delivers them spoiled from the start of the
    // run.
    mSource->Spoil(c.first, c.count);
    ASSERT_EQ(mControl->Run(), S_OK);
    LONG code = 0;
    // Other events are passed over. Zero also ends the loop, so a graph that sends no final event
    // fails the next check and does not loop for ever.
    while ((code = NextEvent()) != 0 && code != EC_ERRORABORT && code != EC_COMPLETE) {
    }
    EXPECT_EQ(code, c.end);
    mControl->Stop();
    const STestSinkRecord record = sink->Record();
    ASSERT_EQ(record.starts.size(), c.frames);
    // The search starts at the second sample, because the first of a run may carry the mark
    // without any gap. Samples 0 to 39 are packets 1 to 40, and sample 40 is packet 51, so the
    // mark is expected at index 41 - 1. The frame count checked above makes begin() + 1 valid.
    const auto gap = std::find(record.discontinuities.begin() + 1, record.discontinuities.end(), true);
    if (c.end == EC_COMPLETE) {
      EXPECT_EQ(gap - record.discontinuities.begin(), c.first - 1) << "the first frame after the gap is marked";
      EXPECT_EQ(std::count(record.discontinuities.begin() + 1, record.discontinuities.end(), true), 1);
    }
  }
}

}  // namespace

namespace {

// The loudness of one channel of 16-bit stereo PCM.
double Energy(const std::vector<BYTE>& pcm, int channel) {
  // The sum of absolute values, which grows with the length of the buffer; callers must scale
  // their threshold by the frame count.
  double sum = 0;
  // A stereo frame takes 4 bytes: channel 0 is at 0, 4, 8 and channel 1 at 2, 6, 10. The condition
  // keeps both bytes of a sample inside the buffer.
  for (size_t at = channel * 2; at + 2 <= pcm.size(); at += 4) {
    // Low byte first. The cast restores the sign: bytes 00 and 80 make 32768, which becomes
    // -32768.
    const auto sample = static_cast<int16_t>(pcm[at] | pcm[at + 1] << 8);
    sum += std::abs(sample);
  }
  return sum;
}

// Because only the left channel has the tone, the loudness of the two output channels tells the
// modes apart: merged keeps loud and silent side by side, left puts the tone on both, right puts
// silence on both.
TEST_F(DecoderTest, DualMonoMpegAudioGivesTheChannelTheDecoderIsTold) {
  // A tone on the left channel only, written as two mono channels.
  const std::string clip = UMediaClips::Clip("dual.mp2", "", "sample_rate=48000", 1,
                                             {"-af", "pan=stereo|c0=c0|c1=0*c0", "-c:a", "libtwolame", "-mode",
                                              "dual_channel", "-b:a", "192k"});
  ASSERT_FALSE(clip.empty());
  struct SCase {
    ULONG mode;
    bool leftLoud, rightLoud;
  };
  for (const SCase test : {SCase{AM_MPEG_AUDIO_DUAL_MERGE, true, false}, SCase{AM_MPEG_AUDIO_DUAL_LEFT, true, true},
                           SCase{AM_MPEG_AUDIO_DUAL_RIGHT, false, false}}) {
    SCOPED_TRACE(test.mode);
    NewGraph();
    CTestSink* sink = new CTestSink();
    TComPtr<IBaseFilter> decoder = Build(clip, AVMEDIA_TYPE_AUDIO, CLSID_MpegAudioDecoder, nullptr, sink);
    const TComPtr<IMpegAudioDecoder> dual = QueryAs<IMpegAudioDecoder>(decoder.Get(), IID_IMpegAudioDecoder);
    ASSERT_TRUE(dual);
    // Set once the decoder is connected and before the run, so the whole clip is decoded in this
    // mode.
    ASSERT_EQ(dual->put_DualMode(test.mode), S_OK);
    RunToCompletion();
    const std::vector<BYTE> last = sink->Record().lastSample;
    // At least 250 stereo frames, so that the mean below is taken over a real stretch of sound and
    // not over an empty buffer.
    ASSERT_GT(last.size(), 1000u);
    // A channel counts as loud when its mean absolute sample is above 1000 of 32767. For 4608
    // bytes, 1152 frames, the sum must exceed 1152000.
    const double loud = 1000.0 * static_cast<double>(last.size()) / 4;
    EXPECT_EQ(Energy(last, 0) > loud, test.leftLoud);
    EXPECT_EQ(Energy(last, 1) > loud, test.rightLoud);
  }
  TComPtr<IBaseFilter> mp3 = Add(CLSID_Mp3Decoder, u"Layer 3");
  EXPECT_FALSE(QueryAs<IMpegAudioDecoder>(mp3.Get(), IID_IMpegAudioDecoder)) << "only the MPEG audio decoder";
}

}  // namespace

namespace {

// Build is not used, since there is neither a decoder nor a recording sink: the compressed packets
// go straight into the renderer, and the completion event is the only evidence.
TEST_F(DecoderTest, TheNullRendererTakesWhatComesAndCompletes) {
  const std::string clip = UMediaClips::Clip("mp3.avi", "", "sample_rate=44100", 2, {"-c:a", "libmp3lame", "-ac", "2"});
  HRESULT hr = S_OK;
  auto* source = new CTestPacketSource(clip, AVMEDIA_TYPE_AUDIO, &hr);
  TComPtr<IBaseFilter> sourceRef(source);
  AddOwn(source, u"Source");
  TComPtr<IBaseFilter> renderer = Add(CLSID_NullRenderer, u"Null");
  ASSERT_EQ(Connect(source, renderer.Get()), S_OK) << "compressed audio as well";
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
}

}  // namespace
