// The module's classes and the setup records that registration writes: every decoder of the
// decoder tables, the colour space converter and the null renderer under the class ids and names
// the system looks for. The DMO wrapper is a class without a record: graphs never pick it.
#include <algorithm>
#include <cstdlib>
#include <array>
#include <utility>

#include "CAvDecoderFilter.h"
#include "CColourSpaceConverter.h"
#include "CDmoWrapperFilter.h"
#include "CNullRenderer.h"
#include "dshow/ClassIds.h"
#include "dshowbase/CFactoryTemplate.h"

namespace {

// FFmpeg's own messages are for diagnosing a file; LX_FFMPEG_LOG lets them through.
const bool kLogSet = (av_log_set_level(getenv("LX_FFMPEG_LOG") ? AV_LOG_INFO : AV_LOG_QUIET), true);

const AMOVIESETUP_MEDIATYPE kAnyVideo[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kAnyAudio[] = {{&MEDIATYPE_Audio, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kPcm[] = {{&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM}};
const AMOVIESETUP_MEDIATYPE kAny[] = {{&MEDIATYPE_NULL, &MEDIASUBTYPE_NULL}};

constexpr AMOVIESETUP_PIN Pin(const WCHAR* name, BOOL output, const AMOVIESETUP_MEDIATYPE* type) {
  return {const_cast<LPWSTR>(name), FALSE, output, FALSE, FALSE, &CLSID_NULL, nullptr, 1, type};
}

const AMOVIESETUP_PIN kVideoDecoderPins[] = {Pin(u"XForm In", FALSE, kAnyVideo), Pin(u"XForm Out", TRUE, kAnyVideo)};
const AMOVIESETUP_PIN kAudioDecoderPins[] = {Pin(u"XForm In", FALSE, kAnyAudio), Pin(u"XForm Out", TRUE, kPcm)};
const AMOVIESETUP_PIN kRendererPins[] = {
    {const_cast<LPWSTR>(u"In"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAny}};

constexpr AMOVIESETUP_FILTER Video(const CLSID* clsid, const WCHAR* name) {
  return {clsid, name, MERIT_NORMAL, 2, kVideoDecoderPins};
}
constexpr AMOVIESETUP_FILTER Audio(const CLSID* clsid, const WCHAR* name) {
  return {clsid, name, MERIT_NORMAL, 2, kAudioDecoderPins};
}

constexpr AMOVIESETUP_FILTER kDecoders[] = {
    Video(&CLSID_AviDecompressor, u"AVI Decompressor"),
    Video(&CLSID_DivxDecoder, u"DivX Decoder Filter"),
    Video(&CLSID_DvVideoDecoder, u"DV Video Decoder"),
    Video(&CLSID_IndeoDecoder, u"Indeo Video Decoder"),
    Video(&CLSID_Indeo5Decoder, u"Indeo Video 5 Decoder"),
    Video(&CLSID_MjpegDecompressor, u"MJPEG Decompressor"),
    Video(&CLSID_Mpeg1VideoDecoder, u"MPEG Video Decoder"),
    Video(&CLSID_Mpeg2VideoDecoder, u"MPEG-2 Video Decoder"),
    Video(&CLSID_Mpeg4Decoder, u"MPEG-4 Video Decoder"),
    Video(&CLSID_DivxMpeg4Decoder, u"DivX MPEG-4 Video Decoder"),
    Video(&CLSID_FfdMpeg4Decoder, u"ffdshow MPEG-4 Video Decoder"),
    Video(&CLSID_XvidDecoder, u"Xvid MPEG-4 Video Decoder"),
    Video(&CLSID_InterVideoVideoDecoder, u"InterVideo Video Decoder"),
    Video(&CLSID_WMVideoDecoder, u"WMVideo Decoder"),
    Video(&CLSID_WMVideoDecoder8, u"WMVideo8 Decoder"),
    Video(&CLSID_IcmHandler, u"ICM Handler"),
    Audio(&CLSID_AcmWrapper, u"ACM Wrapper"),
    Audio(&CLSID_Mp3Decoder, u"MPEG Layer-3 Decoder"),
    Audio(&CLSID_MpegAudioDecoder, u"MPEG Audio Decoder"),
    Audio(&CLSID_AceLpNetDecoder, u"ACELP.net Audio Decoder"),
    Audio(&CLSID_WMAudioDecoder, u"WMAudio Decoder"),
    Audio(&CLSID_VorbisDecoder, u"Vorbis Decoder"),
    Audio(&CLSID_Ac3Decoder, u"AC3 Decoder"),
    Audio(&CLSID_InterVideoAudioDecoder, u"InterVideo Audio Decoder"),
    Audio(&CLSID_AcmHandler, u"ACM Handler"),
};
constexpr size_t kDecoderCount = sizeof kDecoders / sizeof kDecoders[0];

const AMOVIESETUP_FILTER kConverter = {&CLSID_ColorSpaceConverter, u"Color Space Converter", MERIT_NORMAL, 2,
                                       kVideoDecoderPins};
const AMOVIESETUP_FILTER kNullRenderer = {&CLSID_NullRenderer, u"Null Renderer", MERIT_DO_NOT_USE, 1, kRendererPins};

template <size_t Index>
CUnknown* CreateDecoder(LPUNKNOWN outer, HRESULT* phr) {
  return CAvDecoderFilter::CreateInstance(outer, phr, *kDecoders[Index].clsID);
}

template <size_t... Index>
constexpr std::array<CFactoryTemplate, sizeof...(Index) + 3> Rows(std::index_sequence<Index...>) {
  return {{{kDecoders[Index].strName, kDecoders[Index].clsID, CreateDecoder<Index>, nullptr, &kDecoders[Index]}...,
           {kConverter.strName, kConverter.clsID, CColourSpaceConverter::CreateInstance, nullptr, &kConverter},
           {kNullRenderer.strName, kNullRenderer.clsID, CNullRenderer::CreateInstance, nullptr, &kNullRenderer},
           {u"DMO Wrapper Filter", &CLSID_DMOWrapperFilter, CDmoWrapperFilter::CreateInstance, nullptr, nullptr}}};
}

const std::array<CFactoryTemplate, kDecoderCount + 3> kRows = Rows(std::make_index_sequence<kDecoderCount>());

}  // namespace

CFactoryTemplate g_Templates[kDecoderCount + 3];
int g_cTemplates = (std::copy(kRows.begin(), kRows.end(), g_Templates), static_cast<int>(kRows.size()));
