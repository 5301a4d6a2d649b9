#pragma once
// Media types of compressed streams: what a splitter offers for a stream (VIDEOINFOHEADER, or
// VIDEOINFOHEADER2 with the picture's aspect where its pixels are not square, or WAVEFORMATEX,
// with the codec's extradata after the header) and what a decoder reads back.
#include "avlayer/TAvPtr.h"
#include "dshow/Formats.h"
#include "dshowbase/CMediaType.h"

class UAvMediaTypes {
 public:
  // No sound device or encoder takes a higher sample rate: a higher one is a broken header.
  static constexpr int kMaxSampleRate = 768000;

  // The type of a video or audio stream; false for other streams and codecs without a tag, for
  // pictures beyond UPixelLayouts::IsPictureSize and for sample rates above kMaxSampleRate.
  // `avgTimePerFrame` comes from the stream's average rate (0 when unknown). A picture whose
  // sample aspect is not 1:1 (PAL DV, an MPEG-2 sequence header's 4:3 or 16:9) is described with
  // VIDEOINFOHEADER2 and its display aspect in dwPictAspectRatioX : dwPictAspectRatioY.
  static bool StreamType(const AVStream& stream, CMediaType* type);
  // The type of what an open encoder writes, in the same form (its codec tag, else FFmpeg's).
  static bool EncodedType(const AVCodecContext& encoder, CMediaType* type);
  // The codec parameters of a compressed video or audio type (codec, size, rate, channels,
  // block align, extradata); false for a type that names no codec FFmpeg decodes, and for the
  // sizes and rates StreamType refuses.
  static bool CodecParameters(const AM_MEDIA_TYPE& type, AVCodecParameters* parameters);
  // The bitmap header and the frame time of a VIDEOINFOHEADER or VIDEOINFOHEADER2 type; null
  // and 0 for any other type.
  static const BITMAPINFOHEADER* BitmapHeader(const AM_MEDIA_TYPE& type);
  static REFERENCE_TIME FrameTime(const AM_MEDIA_TYPE& type);
  // A PCM type: WAVEFORMATEX, or WAVEFORMATEXTENSIBLE with the usual channel mask for more than
  // two channels, more than 16 bits or more than 48 kHz.
  static void BuildPcmType(DWORD sampleRate, WORD channels, WORD bits, CMediaType* type);
  // The sample rate, channels and bits of a PCM type (either form); false for any other type
  // and for rates above kMaxSampleRate.
  static bool ReadPcmType(const AM_MEDIA_TYPE& type, DWORD* sampleRate, WORD* channels, WORD* bits);
};
