// From a clip's packets through media types and the decoder to pictures and PCM: what the
// splitters and decoders of the module are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "AvFixtures.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/CAvDecoder.h"
#include "avlayer/CAvDemuxer.h"
#include "avlayer/CAvPictureConverter.h"
#include "avlayer/CAvSampleConverter.h"
#include "avlayer/CFrameTimes.h"
#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UPixelLayouts.h"
#include "dshow/Formats.h"

namespace {

int StreamOf(const CAvDemuxer& demuxer, AVMediaType kind) {
  for (int i = 0; i < demuxer.StreamCount(); ++i)
    if (demuxer.Stream(i)->codecpar->codec_type == kind) return i;
  return -1;
}

// The clip's first stream of a kind with a decoder opened from the media type a splitter offers
// for it, as a decoder filter opens one.
struct SDecodedStream {
  SDecodedStream(const std::string& path, AVMediaType kind) : bytes(path), demuxer(bytes) {
    if (demuxer.Open("avi") != 0 || (index = StreamOf(demuxer, kind)) < 0) return;
    CMediaType type;
    TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
    opened = UAvMediaTypes::StreamType(*demuxer.Stream(index), &type) &&
             UAvMediaTypes::CodecParameters(type, parameters.get()) && decoder.Open(*parameters) == 0;
  }
  CAvFileSource bytes;
  CAvDemuxer demuxer;
  CAvDecoder decoder;
  int index = -1;
  bool opened = false;
};

TEST(UAvMediaTypesTest, AStreamsTypeCarriesItsCodeSizeRateAndSetup) {
  CAvFileSource bytes(AvFixtures::XvidAvi());
  CAvDemuxer demuxer(bytes);
  ASSERT_EQ(demuxer.Open("avi"), 0);
  CMediaType video;
  ASSERT_TRUE(UAvMediaTypes::StreamType(*demuxer.Stream(StreamOf(demuxer, AVMEDIA_TYPE_VIDEO)), &video));
  EXPECT_EQ(video.majortype, MEDIATYPE_Video);
  EXPECT_EQ(video.subtype, FourCCGuid("XVID"));
  ASSERT_EQ(video.formattype, FORMAT_VideoInfo);
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(video.Format());
  EXPECT_EQ(info->bmiHeader.biCompression, FourCC("XVID"));
  EXPECT_EQ(info->bmiHeader.biWidth, 320);
  EXPECT_EQ(info->bmiHeader.biHeight, 240);
  EXPECT_EQ(info->AvgTimePerFrame, 400000);
  EXPECT_EQ(info->bmiHeader.biSize, video.FormatLength() - offsetof(VIDEOINFOHEADER, bmiHeader))
      << "the setup data follows the header and counts in biSize";

  CMediaType audio;
  ASSERT_TRUE(UAvMediaTypes::StreamType(*demuxer.Stream(StreamOf(demuxer, AVMEDIA_TYPE_AUDIO)), &audio));
  EXPECT_EQ(audio.subtype, FourCCGuid(0x0055));
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(audio.Format());
  EXPECT_EQ(wave->wFormatTag, 0x0055);
  EXPECT_EQ(wave->nSamplesPerSec, 44100u);
  EXPECT_EQ(wave->nChannels, 2);
  EXPECT_EQ(wave->cbSize, audio.FormatLength() - sizeof(WAVEFORMATEX));
}

TEST(UAvMediaTypesTest, WidePcmIsExtensibleBothWays) {
  struct SCase {
    DWORD rate;
    WORD channels, bits;
    bool extensible;
  };
  for (const SCase test : {SCase{44100, 2, 16, false}, SCase{48000, 6, 16, true}, SCase{96000, 2, 16, true},
                           SCase{48000, 2, 24, true}, SCase{8000, 1, 8, false}}) {
    SCOPED_TRACE(test.channels);
    CMediaType type;
    UAvMediaTypes::BuildPcmType(test.rate, test.channels, test.bits, &type);
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.Format());
    EXPECT_EQ(format->wFormatTag, test.extensible ? WAVE_FORMAT_EXTENSIBLE : WAVE_FORMAT_PCM);
    if (test.extensible) {
      ASSERT_EQ(type.FormatLength(), sizeof(WAVEFORMATEXTENSIBLE));
      const auto* wide = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(type.Format());
      EXPECT_EQ(wide->SubFormat, KSDATAFORMAT_SUBTYPE_PCM);
      EXPECT_EQ(__builtin_popcount(wide->dwChannelMask), test.channels) << "a speaker per channel";
    }
    // The decoders' outputs are read back (8 and 16 bits); every size opens a decoder.
    DWORD rate = 0;
    WORD channels = 0, bits = 0;
    EXPECT_EQ(UAvMediaTypes::ReadPcmType(type, &rate, &channels, &bits), test.bits <= 16);
    if (test.bits <= 16) {
      EXPECT_EQ(rate, test.rate);
      EXPECT_EQ(channels, test.channels);
      EXPECT_EQ(bits, test.bits);
    }
    TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
    ASSERT_TRUE(UAvMediaTypes::CodecParameters(type, parameters.get()));
    EXPECT_EQ(parameters->codec_id, test.bits == 8    ? AV_CODEC_ID_PCM_U8
                                    : test.bits == 24 ? AV_CODEC_ID_PCM_S24LE
                                                      : AV_CODEC_ID_PCM_S16LE);
    EXPECT_EQ(parameters->ch_layout.nb_channels, test.channels);
  }
}

TEST(UAvMediaTypesTest, BrokenFormatBlocksGiveNoParameters) {
  CMediaType type;
  type.SetType(&MEDIATYPE_Video);
  const GUID xvid = FourCCGuid("XVID");
  type.SetSubtype(&xvid);
  type.SetFormatType(&FORMAT_VideoInfo);
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  EXPECT_FALSE(UAvMediaTypes::CodecParameters(type, parameters.get())) << "no block";
  type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER) - 1);
  EXPECT_FALSE(UAvMediaTypes::CodecParameters(type, parameters.get())) << "a short block";
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  info->bmiHeader = {0xFFFFFFFF, 320, 240, 1, 24, FourCC("XVID"), 0, 0, 0, 0, 0};
  ASSERT_TRUE(UAvMediaTypes::CodecParameters(type, parameters.get())) << "biSize beyond the block";
  EXPECT_EQ(parameters->extradata_size, 0) << "nothing read past the block";
  EXPECT_EQ(parameters->codec_id, AV_CODEC_ID_MPEG4);
}

// Frames out of a decoder, as (tag, B-frame) in output order, and the starts they get.
std::vector<REFERENCE_TIME> Starts(CFrameTimes& times, const std::vector<std::pair<int64_t, bool>>& frames) {
  std::vector<REFERENCE_TIME> starts;
  for (const auto& [tag, bidirectional] : frames) {
    REFERENCE_TIME start = 0, stop = 0;
    times.Next(tag, bidirectional, &start, &stop);
    starts.push_back(start / 400000);
  }
  return starts;
}

TEST(CFrameTimesTest, FramesTakeTheirTimesInPresentationOrder) {
  CFrameTimes times(400000);
  // Decoding order I P B B with presentation times 0, 3, 1, 2 frames: tags 0 to 3.
  for (REFERENCE_TIME frame : {0, 3, 1, 2}) times.Push(frame * 400000);
  EXPECT_EQ(Starts(times, {{0, false}, {2, true}, {3, true}, {1, false}}), (std::vector<REFERENCE_TIME>{0, 1, 2, 3}));
  REFERENCE_TIME start = 0, stop = 0;
  times.Next(-1, false, &start, &stop);
  EXPECT_EQ(start, 1600000) << "a frame without a time starts at the previous stop";
  // A variable rate keeps its lengths: the next held time ends the frame.
  times.Reset(0);
  times.Push(0);
  times.Push(1000000);
  times.Next(0, false, &start, &stop);
  EXPECT_EQ(stop, 1000000);
}

TEST(CFrameTimesTest, PicturesWhosePacketsHaveNoTimeFollowTheOneBefore) {
  // An MPEG program stream leaves out the times of small pictures: I0, then P1 and P2 without
  // a time, then P3, into a decoder that holds one picture back (P3 is in before P2 is out).
  CFrameTimes times(400000);
  const std::optional<REFERENCE_TIME> none;
  std::vector<REFERENCE_TIME> starts;
  int64_t held = times.Push(0);
  for (const std::optional<REFERENCE_TIME>& start : {none, none, std::optional<REFERENCE_TIME>(1200000)}) {
    const int64_t tag = times.Push(start);
    starts.push_back(Starts(times, {{held, false}})[0]);
    held = tag;
  }
  starts.push_back(Starts(times, {{held, false}})[0]);
  EXPECT_EQ(starts, (std::vector<REFERENCE_TIME>{0, 1, 2, 3}));
}

TEST(CFrameTimesTest, PacketsThatGiveNoFrameTakeTheirTimesWithThem) {
  // After a seek to a key frame of an open group (AVI times, decoding order): I22, B23 and B24
  // (which refer to the group before and give nothing), P25, B26, B27, P28.
  CFrameTimes times(400000);
  for (REFERENCE_TIME frame = 22; frame <= 28; ++frame) times.Push(frame * 400000);
  // Shown: I22, B26, B27, P25 (B23 and B24 would have come first); the frames after the lost
  // ones keep their own places.
  EXPECT_EQ(Starts(times, {{0, false}, {4, true}, {5, true}, {3, false}}), (std::vector<REFERENCE_TIME>{22, 25, 26, 27}));
  // A corrupt P-frame in a stream without B-frames: the frame after it keeps its time.
  times.Reset(0);
  std::vector<int64_t> tags;
  for (REFERENCE_TIME frame = 0; frame < 4; ++frame) tags.push_back(times.Push(frame * 400000));
  EXPECT_EQ(Starts(times, {{tags[0], false}, {tags[2], false}, {tags[3], false}}),
            (std::vector<REFERENCE_TIME>{0, 2, 3}));
}

TEST(CAvDecoderTest, DecodesEveryFrameOfTheClipInOrderAndIntoEachLayout) {
  SDecodedStream stream(AvFixtures::XvidAvi(), AVMEDIA_TYPE_VIDEO);
  ASSERT_TRUE(stream.opened);
  CAvDemuxer& demuxer = stream.demuxer;
  CAvDecoder& decoder = stream.decoder;
  const int index = stream.index;
  CFrameTimes times(400000);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  TAvPtr<AVFrame> frame(av_frame_alloc());
  int frames = 0;
  REFERENCE_TIME previous = -1;
  bool increasing = true;
  std::vector<BYTE> yv12(UPixelLayouts::ImageSize(*UPixelLayouts::Find(MEDIASUBTYPE_YV12), 320, 240));
  std::vector<BYTE> rgb(UPixelLayouts::ImageSize(*UPixelLayouts::Find(MEDIASUBTYPE_RGB24), 320, 240));
  CAvPictureConverter converter;
  auto take = [&] {
    while (decoder.Receive(frame.get()) == 0) {
      REFERENCE_TIME start = 0, stop = 0;
      times.Next(frame->pts, frame->pict_type == AV_PICTURE_TYPE_B, &start, &stop);
      increasing = increasing && start > previous;
      previous = start;
      SPicturePlanes source;
      for (int plane = 0; plane < 4; ++plane) {
        source.data[plane] = frame->data[plane];
        source.stride[plane] = frame->linesize[plane];
      }
      const SPixelLayout& yuv = *UPixelLayouts::Find(MEDIASUBTYPE_YV12);
      const SPixelLayout& bgr = *UPixelLayouts::Find(MEDIASUBTYPE_RGB24);
      const auto format = static_cast<AVPixelFormat>(frame->format);
      EXPECT_TRUE(converter.Convert(format, source, 320, 240, yuv.format,
                                    UPixelLayouts::Planes(yuv, 320, 240, yv12.data()), 320, 240));
      EXPECT_TRUE(converter.Convert(format, source, 320, 240, bgr.format,
                                    UPixelLayouts::Planes(bgr, 320, 240, rgb.data()), 320, 240));
      // The decoder's own layout is copied plane by plane: YV12 holds luma, then V, then U.
      ASSERT_EQ(format, AV_PIX_FMT_YUV420P);
      EXPECT_EQ(std::memcmp(yv12.data() + 320 * 100, frame->data[0] + frame->linesize[0] * 100, 320), 0) << "luma";
      EXPECT_EQ(std::memcmp(yv12.data() + 320 * 240 + 160 * 50, frame->data[2] + frame->linesize[2] * 50, 160), 0)
          << "V first";
      EXPECT_EQ(std::memcmp(yv12.data() + 320 * 240 * 5 / 4 + 160 * 50, frame->data[1] + frame->linesize[1] * 50, 160),
                0)
          << "then U";
      ++frames;
      av_frame_unref(frame.get());
    }
  };
  while (demuxer.ReadPacket(packet.get()) == 0) {
    if (packet->stream_index == index) decoder.Send(packet->data, packet->size, times.Push(demuxer.PacketStart(*packet)));
    av_packet_unref(packet.get());
    take();
  }
  decoder.Send(nullptr, 0);
  take();
  EXPECT_EQ(frames, std::stoi(UMediaCommands::Probe(AvFixtures::XvidAvi(), "v:0", true)["nb_read_frames"]));
  EXPECT_TRUE(increasing) << "B-frames read from AVI leave in presentation order with rising times";
  EXPECT_EQ(previous, (frames - 1) * 400000);
  // testsrc2's picture is not flat: both layouts hold it, the RGB one bottom-up.
  EXPECT_NE(yv12[0], yv12[320 * 120]);
  EXPECT_NE(rgb[0], rgb[rgb.size() / 2]);
}

// Every picture of the clip's video in the layout (from the frames as decoded, plane by plane),
// decoded into blocks of the layout when `inPlace`, by a decoder opened again with `threads`
// frame threads after that when not 0; the count of frames that came in such a block.
std::vector<std::vector<BYTE>> PicturesOf(const std::string& clip, const SPixelLayout& layout, int width, int height,
                                          bool inPlace, int* inBlocks, int threads = 0) {
  SDecodedStream stream(clip, AVMEDIA_TYPE_VIDEO);
  std::vector<std::vector<BYTE>> pictures;
  if (!stream.opened) return pictures;
  if (inPlace) stream.decoder.DecodeInto(&layout, width, height);
  if (threads > 0) {
    EXPECT_EQ(stream.decoder.SetFrameThreads(threads), 0);
    EXPECT_EQ(stream.decoder.FrameThreads(), threads);
  }
  TAvPtr<AVPacket> packet(av_packet_alloc());
  TAvPtr<AVFrame> frame(av_frame_alloc());
  *inBlocks = 0;
  auto take = [&] {
    while (stream.decoder.Receive(frame.get()) == 0) {
      if (CAvDecoder::IsLaidOutAs(*frame, layout, width, height)) ++*inBlocks;
      std::vector<BYTE> picture(UPixelLayouts::ImageSize(layout, width, height));
      const SPicturePlanes planes = UPixelLayouts::Planes(layout, width, height, picture.data());
      for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? height : height / 2, bytes = plane == 0 ? width : width / 2;
        for (int row = 0; row < rows; ++row)
          std::memcpy(planes.data[plane] + row * planes.stride[plane], frame->data[plane] + row * frame->linesize[plane],
                      static_cast<std::size_t>(bytes));
      }
      pictures.push_back(std::move(picture));
      av_frame_unref(frame.get());
    }
  };
  while (stream.demuxer.ReadPacket(packet.get()) == 0) {
    if (packet->stream_index == stream.index) stream.decoder.Send(packet->data, packet->size);
    av_packet_unref(packet.get());
    take();
  }
  stream.decoder.Send(nullptr, 0);
  take();
  return pictures;
}

TEST(CAvDecoderTest, PicturesOfWholeMacroblocksDecodeIntoBlocksOfTheSampleLayoutAsFfmpegDecodesThem) {
  struct SCase {
    const char* name;
    int width, height;
    std::vector<std::string> codec;
    bool inPlace;
  };
  const std::vector<std::string> mpeg4 = {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "2"};
  const SCase cases[] = {
      {"MPEG-4 on FFmpeg's line alignment, B-frames", 256, 144, mpeg4, true},
      {"MS-MPEG-4 v3", 256, 144, {"-c:v", "msmpeg4", "-vtag", "DIV3"}, true},
      {"lines of 320 bytes, chroma of 160", 320, 240, mpeg4, false},
      {"a height of half a macroblock more", 256, 136, mpeg4, false},
      {"Motion JPEG, which FFmpeg's own buffers serve", 256, 144, {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}, false},
  };
  const SPixelLayout& yv12 = *UPixelLayouts::Find(MEDIASUBTYPE_YV12);
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string size = std::to_string(test.width) + "x" + std::to_string(test.height);
    const std::string clip =
        UMediaClips::Clip("blocks-" + test.codec[1] + "-" + size + ".avi", size + ":rate=25", "", 1, test.codec);
    SDecodedStream stream(clip, AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(stream.opened);
    EXPECT_EQ(stream.decoder.CanDecodeInto(yv12, test.width, test.height), test.inPlace);
    EXPECT_FALSE(stream.decoder.CanDecodeInto(*UPixelLayouts::Find(MEDIASUBTYPE_YUY2), test.width, test.height))
        << "4:2:0 layouts only";
    if (!test.inPlace) continue;
    int ownBlocks = 0, inBlocks = 0;
    const std::vector<std::vector<BYTE>> own = PicturesOf(clip, yv12, test.width, test.height, false, &ownBlocks);
    const std::vector<std::vector<BYTE>> decoded = PicturesOf(clip, yv12, test.width, test.height, true, &inBlocks);
    EXPECT_EQ(ownBlocks, 0) << "FFmpeg's own buffers hold a plane each";
    ASSERT_EQ(decoded.size(), own.size());
    EXPECT_EQ(inBlocks, static_cast<int>(decoded.size())) << "every picture in one block of the layout";
    for (std::size_t i = 0; i < decoded.size(); ++i) EXPECT_EQ(decoded[i], own[i]) << "picture " << i;
    // Opened again with other frame threads (a decoder before an encoder), it keeps its blocks.
    int reopenedBlocks = 0;
    const std::vector<std::vector<BYTE>> reopened = PicturesOf(clip, yv12, test.width, test.height, true, &reopenedBlocks, 3);
    EXPECT_EQ(reopenedBlocks, static_cast<int>(own.size()));
    EXPECT_EQ(reopened, own);
  }
}

// The first picture of the clip, at the size, in an FFmpeg frame of its own.
TAvPtr<AVFrame> FirstPictureAt(int width, int height) {
  SDecodedStream stream(AvFixtures::XvidAvi(), AVMEDIA_TYPE_VIDEO);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  TAvPtr<AVFrame> decoded(av_frame_alloc());
  while (stream.opened && stream.demuxer.ReadPacket(packet.get()) == 0 && stream.decoder.Receive(decoded.get()) != 0) {
    if (packet->stream_index == stream.index) stream.decoder.Send(packet->data, packet->size);
    av_packet_unref(packet.get());
  }
  TAvPtr<AVFrame> sized(av_frame_alloc());
  sized->format = AV_PIX_FMT_YUV420P;
  sized->width = width;
  sized->height = height;
  if (decoded->width == 0 || av_frame_get_buffer(sized.get(), 0) < 0) return nullptr;
  TAvPtr<SwsContext> scaler(sws_getContext(decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                                           width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
  sws_scale(scaler.get(), decoded->data, decoded->linesize, 0, decoded->height, sized->data, sized->linesize);
  return sized;
}

// swscale writes whole blocks of pixels, past a row whose width is not a multiple of them: a
// picture of such a width converted to each layout leaves the bytes after its buffer alone, and
// its bottom-up rows are its top-down ones in reverse.
TEST(CAvPictureConverterTest, EveryWidthStaysWithinItsBufferAndItsRows) {
  constexpr size_t kGuard = 256;
  for (const auto& [width, height] : {std::pair{2, 2}, {24, 18}, {200, 150}, {360, 240}, {320, 240}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const TAvPtr<AVFrame> picture = FirstPictureAt(width, height);
    ASSERT_NE(picture, nullptr);
    SPicturePlanes source;
    for (int plane = 0; plane < 4; ++plane) {
      source.data[plane] = picture->data[plane];
      source.stride[plane] = picture->linesize[plane];
    }
    for (const GUID* subtype : {&MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_YUY2}) {
      const SPixelLayout& layout = *UPixelLayouts::Find(*subtype);
      SCOPED_TRACE(layout.bitCount);
      const size_t size = UPixelLayouts::ImageSize(layout, width, height);
      std::vector<BYTE> bottomUp(size + kGuard, 0xAA), topDown(size + kGuard, 0xAA);
      CAvPictureConverter converter;
      ASSERT_TRUE(converter.Convert(AV_PIX_FMT_YUV420P, source, width, height, layout.format,
                                    UPixelLayouts::Planes(layout, width, height, bottomUp.data()), width, height));
      ASSERT_TRUE(converter.Convert(AV_PIX_FMT_YUV420P, source, width, height, layout.format,
                                    UPixelLayouts::Planes(layout, width, -height, topDown.data()), width, height));
      EXPECT_EQ(std::count(bottomUp.begin() + size, bottomUp.end(), 0xAA), kGuard);
      EXPECT_EQ(std::count(topDown.begin() + size, topDown.end(), 0xAA), kGuard);
      if (!layout.rgb) continue;  // YUV rows are top-down either way
      const size_t stride = size / height;
      for (int row = 0; row < height; ++row)
        ASSERT_EQ(std::memcmp(bottomUp.data() + row * stride, topDown.data() + (height - 1 - row) * stride, stride), 0)
            << "row " << row;
    }
  }
}

TEST(CAvSampleConverterTest, MpegAudioBecomesPcmWithCountedTimes) {
  SDecodedStream stream(AvFixtures::XvidAvi(), AVMEDIA_TYPE_AUDIO);
  ASSERT_TRUE(stream.opened);
  CAvDemuxer& demuxer = stream.demuxer;
  CAvDecoder& decoder = stream.decoder;
  const int index = stream.index;
  CAvSampleConverter converter;
  converter.SetOutput(22050, 1, 8);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  TAvPtr<AVFrame> frame(av_frame_alloc());
  std::vector<BYTE> pcm;
  REFERENCE_TIME expected = -1, first = -1, last = 0;
  bool continuous = true;
  while (demuxer.ReadPacket(packet.get()) == 0) {
    if (packet->stream_index == index && decoder.Send(packet->data, packet->size) == 0) {
      const std::optional<REFERENCE_TIME> packetStart = demuxer.PacketStart(*packet);
      while (decoder.Receive(frame.get()) == 0) {
        std::vector<BYTE> out(converter.MaxOutputBytes(*frame));
        REFERENCE_TIME start = 0, stop = 0;
        const int written = converter.Convert(*frame, packetStart, out.data(), static_cast<int>(out.size()), &start, &stop);
        ASSERT_GE(written, 0);
        if (first < 0) first = start;
        if (expected >= 0 && written > 0) continuous = continuous && start == expected;
        if (written > 0) expected = stop;
        last = stop;
        pcm.insert(pcm.end(), out.begin(), out.begin() + written);
        av_frame_unref(frame.get());
      }
    }
    av_packet_unref(packet.get());
  }
  EXPECT_TRUE(continuous) << "each output starts where the last stopped";
  EXPECT_LT(first, 1000000) << "the audio starts at the clip's start";
  EXPECT_NEAR(static_cast<double>(pcm.size()), 2 * 22050.0, 22050 * 0.1) << "2 s of mono 8-bit";
  EXPECT_NEAR(static_cast<double>(last), 2e7, 1e6);
}

}  // namespace
