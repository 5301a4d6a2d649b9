/*
 * Answers which codecs a decoder class takes, from one constant table. A row joins a class id and
 * a media type to a list of FFmpeg codec ids and, for a DMO, to its category. Filter and Dmo
 * search separate parts of the table, told apart by whether a row has a category, and Takes judges
 * one codec against a row. The pointers returned lead into the table, so nobody frees them.
 */
#include "UDecoderKinds.h"

#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"

namespace {

// Ends each codec list. Takes walks a list until it meets this value, so a list without it would
// be read past its end.
constexpr AVCodecID N = AV_CODEC_ID_NONE;
// Two rows share this list, those of CLSID_DivxDecoder and CLSID_DivxMpeg4Decoder, so a change
// reaches both.
const AVCodecID kDivx[] = {AV_CODEC_ID_MPEG4, AV_CODEC_ID_MSMPEG4V3, N};
const AVCodecID kMpeg4Family[] = {AV_CODEC_ID_MPEG4, AV_CODEC_ID_MSMPEG4V1, AV_CODEC_ID_MSMPEG4V2,
                                  AV_CODEC_ID_MSMPEG4V3, AV_CODEC_ID_H263, N};
const AVCodecID kMpeg4[] = {AV_CODEC_ID_MPEG4, N};
const AVCodecID kMsMpeg4[] = {AV_CODEC_ID_MSMPEG4V1, AV_CODEC_ID_MSMPEG4V2, AV_CODEC_ID_MSMPEG4V3, AV_CODEC_ID_MPEG4, N};
const AVCodecID kMsMpeg4V12[] = {AV_CODEC_ID_MSMPEG4V1, AV_CODEC_ID_MSMPEG4V2, N};
const AVCodecID kMsMpeg4V3[] = {AV_CODEC_ID_MSMPEG4V3, N};
const AVCodecID kDv[] = {AV_CODEC_ID_DVVIDEO, N};
const AVCodecID kIndeo[] = {AV_CODEC_ID_INDEO3, AV_CODEC_ID_INDEO4, N};
const AVCodecID kIndeo5[] = {AV_CODEC_ID_INDEO5, N};
const AVCodecID kMjpeg[] = {AV_CODEC_ID_MJPEG, AV_CODEC_ID_MJPEGB, N};
const AVCodecID kMpeg1[] = {AV_CODEC_ID_MPEG1VIDEO, N};
// MPEG-1 is listed too, so the MPEG-2 rows also take the older streams.
const AVCodecID kMpeg2[] = {AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MPEG1VIDEO, N};
const AVCodecID kWmv[] = {AV_CODEC_ID_WMV1, AV_CODEC_ID_WMV2, AV_CODEC_ID_WMV3, AV_CODEC_ID_VC1, N};
// Both WMVideo filters use this shorter list; kWmv belongs to the DMO. A WMV3 stream is therefore
// refused by the filter rows and taken by the DMO row.
const AVCodecID kWmv8[] = {AV_CODEC_ID_WMV1, AV_CODEC_ID_WMV2, N};
const AVCodecID kMp3[] = {AV_CODEC_ID_MP3, N};
const AVCodecID kMpegAudio[] = {AV_CODEC_ID_MP1, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, N};
const AVCodecID kAcelp[] = {AV_CODEC_ID_SIPR, N};
const AVCodecID kWma[] = {AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAV2, N};
// Adds the professional and lossless codecs to what the WMAudio filter's list, kWma, holds.
const AVCodecID kWmaDmo[] = {AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAV2, AV_CODEC_ID_WMAPRO, AV_CODEC_ID_WMALOSSLESS, N};
const AVCodecID kWmSpeech[] = {AV_CODEC_ID_WMAVOICE, N};
const AVCodecID kVorbis[] = {AV_CODEC_ID_VORBIS, N};
const AVCodecID kAc3[] = {AV_CODEC_ID_AC3, AV_CODEC_ID_EAC3, N};
const AVCodecID kDvdAudio[] = {AV_CODEC_ID_AC3, AV_CODEC_ID_MP2, AV_CODEC_ID_PCM_DVD, N};

constexpr AVMediaType V = AVMEDIA_TYPE_VIDEO;
constexpr AVMediaType A = AVMEDIA_TYPE_AUDIO;
// Pointers, so that null can mark a row as a filter instead of a DMO.
const GUID* const kVideoDmo = &DMOCATEGORY_VIDEO_DECODER;
const GUID* const kAudioDmo = &DMOCATEGORY_AUDIO_DECODER;

// A null codec list means every codec of the row's media type for which FFmpeg has a decoder.
// Lookups return the first match, so a second row with the same class id and category would never
// be reached.
const SDecoderKind kKinds[] = {
    {&CLSID_AviDecompressor, V, nullptr, nullptr, nullptr, nullptr, false, false},
    {&CLSID_DivxDecoder, V, kDivx, nullptr, nullptr, nullptr, false, false},
    {&CLSID_DvVideoDecoder, V, kDv, nullptr, nullptr, nullptr, false, false},
    {&CLSID_IndeoDecoder, V, kIndeo, nullptr, nullptr, nullptr, false, false},
    {&CLSID_Indeo5Decoder, V, kIndeo5, nullptr, nullptr, nullptr, false, false},
    {&CLSID_MjpegDecompressor, V, kMjpeg, nullptr, nullptr, nullptr, false, false},
    {&CLSID_Mpeg1VideoDecoder, V, kMpeg1, nullptr, nullptr, nullptr, false, false},
    {&CLSID_Mpeg2VideoDecoder, V, kMpeg2, nullptr, nullptr, nullptr, false, false},
    {&CLSID_Mpeg4Decoder, V, kMsMpeg4, nullptr, nullptr, nullptr, false, false},
    {&CLSID_DivxMpeg4Decoder, V, kDivx, nullptr, nullptr, nullptr, false, false},
    {&CLSID_FfdMpeg4Decoder, V, kMpeg4Family, nullptr, nullptr, nullptr, false,
     false},
    {&CLSID_XvidDecoder, V, kMpeg4, nullptr, nullptr, nullptr, false, false},
    {&CLSID_InterVideoVideoDecoder, V, kMpeg2, nullptr, u"Video In", u"Video Out",
     false, false},
    {&CLSID_WMVideoDecoder, V, kWmv8, nullptr, nullptr, nullptr, false, false},
    {&CLSID_WMVideoDecoder8, V, kWmv8, nullptr, nullptr, nullptr, false, false},
    {&CLSID_IcmHandler, V, nullptr, nullptr, u"In", u"Out", false, false},
    {&CLSID_WMVideoDecoderDmo, V, kWmv, kVideoDmo, nullptr, nullptr, false, false},
    {&CLSID_Mpeg4DecoderDmo, V, kMsMpeg4V12, kVideoDmo, nullptr, nullptr, false, false},
    {&CLSID_Mpeg43DecoderDmo, V, kMsMpeg4V3, kVideoDmo, nullptr, nullptr, false, false},
    {&CLSID_Mpeg4sDecoderDmo, V, kMpeg4, kVideoDmo, nullptr, nullptr, false, false},

    {&CLSID_AcmWrapper, A, nullptr, nullptr, nullptr, nullptr, true, false},
    {&CLSID_Mp3Decoder, A, kMp3, nullptr, nullptr, nullptr, false, false},
    {&CLSID_MpegAudioDecoder, A, kMpegAudio, nullptr, nullptr, nullptr, false, true},
    {&CLSID_AceLpNetDecoder, A, kAcelp, nullptr, nullptr, nullptr, false, false},
    {&CLSID_WMAudioDecoder, A, kWma, nullptr, nullptr, nullptr, false, false},
    {&CLSID_VorbisDecoder, A, kVorbis, nullptr, nullptr, nullptr, false, false},
    {&CLSID_Ac3Decoder, A, kAc3, nullptr, nullptr, nullptr, false, false},
    {&CLSID_InterVideoAudioDecoder, A, kDvdAudio, nullptr, nullptr, nullptr, false,
     false},
    {&CLSID_AcmHandler, A, nullptr, nullptr, u"In", u"Out", false, false},
    {&CLSID_WMAudioDecoderDmo, A, kWmaDmo, kAudioDmo, nullptr, nullptr, false, false},
    {&CLSID_WMSpeechDecoderDmo, A, kWmSpeech, kAudioDmo, nullptr, nullptr, false, false},
};

}  // namespace

const SDecoderKind* UDecoderKinds::Begin() { return kKinds; }

const SDecoderKind* UDecoderKinds::End() { return kKinds + sizeof kKinds / sizeof kKinds[0]; }

// Skips DMO rows even when the id matches: CLSID_WMVideoDecoderDmo gives null here and is found by
// Dmo.
const SDecoderKind* UDecoderKinds::Filter(REFCLSID clsid) {
  for (const SDecoderKind* kind = Begin(); kind != End(); ++kind)
    if (*kind->clsid == clsid && !kind->dmoCategory) return kind;
  return nullptr;
}

// Id and category must both match, so a video decoder's id asked for under the audio category
// gives null. The category pointer is tested before it is read, since filter rows have none.
const SDecoderKind* UDecoderKinds::Dmo(REFCLSID clsid, REFGUID category) {
  for (const SDecoderKind* kind = Begin(); kind != End(); ++kind)
    if (*kind->clsid == clsid && kind->dmoCategory && *kind->dmoCategory == category) return kind;
  return nullptr;
}

bool UDecoderKinds::Takes(const SDecoderKind& kind, AVCodecID codec) {
  // Null when the FFmpeg in use was built without this decoder, so a codec in the list can still
  // be refused.
  const AVCodec* decoder = avcodec_find_decoder(codec);
  // The type check is what bounds the rows without a list: the ACM wrapper's takes MP3 but not
  // MPEG-4 video.
  if (!decoder || decoder->type != kind.media) return false;
  // PCM in too: the ACM wrapper converts PCM into the rate, channels and size asked for.
  if (!kind.codecs) return true;
  // For kIndeo, INDEO4 matches at the second entry, while INDEO5 reaches the end mark and is
  // refused.
  for (const AVCodecID* taken = kind.codecs; *taken != AV_CODEC_ID_NONE; ++taken)
    if (*taken == codec) return true;
  return false;
}
