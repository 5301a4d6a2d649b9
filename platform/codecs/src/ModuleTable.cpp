// The module's classes and the setup records that registration writes: the splitters and the
// decoders of the system's tables, the colour space converter and the renderers, the AVI mux and
// the file writer, the test sources, under the class ids and names the system looks for. The DMO
// wrapper is a class without a record: graphs never pick it. The compressors have no record of
// their own either: registration lists them in the compressor categories under their friendly
// names (UCompressorRegistration). Nor has the class manager of the capture devices, which the
// capture categories name (CDeviceClassManager).
#include <algorithm>
#include <cstdlib>
#include <array>
#include <utility>

#include "CAudioRenderer.h"
#include "CAvDecoderFilter.h"
#include "CAvSplitterFilter.h"
#include "CColourSpaceConverter.h"
#include "CDmoWrapperFilter.h"
#include "CNullRenderer.h"
#include "CVideoRenderer.h"
#include "asfwriter/CWmAsfWriter.h"
#include "avlayer/UAvLog.h"
#include "avimux/CAviMux.h"
#include "filewriter/CFileWriterFilter.h"
#include "streammux/CAvStreamMux.h"
#include "tees/CTeeFilter.h"
#include "compressors/CAvAudioCompressor.h"
#include "devices/CAlsaCaptureFilter.h"
#include "devices/CAudioCdTrackSource.h"
#include "devices/CDeviceClassManager.h"
#include "devices/DeviceClassIds.h"
#include "compressors/CAvVideoCompressor.h"
#include "testsources/CAudioTestSource.h"
#include "testsources/CVideoTestSource.h"
#include "dshow/ClassIds.h"
#include "dshowbase/CFactoryTemplate.h"

namespace {

// FFmpeg's own messages are for diagnosing a file; LX_FFMPEG_LOG lets them through.
const bool kLogSet = (UAvLog::Install(), true);

// A null subtype is a wildcard in a setup record, so this stands for video in whatever format. Pin
// records keep pointers to these type arrays, which therefore need static storage.
const AMOVIESETUP_MEDIATYPE kAnyVideo[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kAnyAudio[] = {{&MEDIATYPE_Audio, &MEDIASUBTYPE_NULL}};
// The subtype is named outright, so that a graph builder can match the audio decoders' outputs to
// the audio renderer's input from the records alone.
const AMOVIESETUP_MEDIATYPE kPcm[] = {{&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM}};
// The major type is a wildcard too; the null renderer's input is the one record that uses it.
const AMOVIESETUP_MEDIATYPE kAny[] = {{&MEDIATYPE_NULL, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kStream[] = {{&MEDIATYPE_Stream, &MEDIASUBTYPE_NULL}};
// Two entries, so a pin record that points here must give 2 as its type count, as the splitter and
// reader outputs do.
const AMOVIESETUP_MEDIATYPE kStreams[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}, {&MEDIATYPE_Audio, &MEDIASUBTYPE_NULL}};

// Builds the plain pin record: not rendered, neither optional nor multiple, one media type. The
// count is fixed at 1, so of a longer array such as kStreams only the first entry would be
// registered; pins with other flags or counts are written out in full. The cast is there because
// the setup structure declares the name writable, yet it points at a literal that must never be
// written to.
constexpr AMOVIESETUP_PIN Pin(const WCHAR* name, BOOL output, const AMOVIESETUP_MEDIATYPE* type) {
  return {const_cast<LPWSTR>(name), FALSE, output, FALSE, FALSE, &CLSID_NULL, nullptr, 1, type};
}

// The colour space converter registers with these pins as well, so a change here alters its record
// too.
const AMOVIESETUP_PIN kVideoDecoderPins[] = {Pin(u"XForm In", FALSE, kAnyVideo), Pin(u"XForm Out", TRUE, kAnyVideo)};
const AMOVIESETUP_PIN kAudioDecoderPins[] = {Pin(u"XForm In", FALSE, kAnyAudio), Pin(u"XForm Out", TRUE, kPcm)};
// Written out instead of built by Pin because the first flag is TRUE: it marks an input whose data
// the filter itself renders, which is what a graph builder asks for when it looks for a renderer.
const AMOVIESETUP_PIN kRendererPins[] = {
    {const_cast<LPWSTR>(u"In"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAny}};
const AMOVIESETUP_PIN kVideoRendererPins[] = {
    {const_cast<LPWSTR>(u"In"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAnyVideo}};
const AMOVIESETUP_PIN kAudioRendererPins[] = {
    {const_cast<LPWSTR>(u"In"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kPcm}};
// Splitters make their outputs once they know the container: none to many of them.
const AMOVIESETUP_PIN kSplitterPins[] = {
    Pin(u"Input", FALSE, kStream),
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, TRUE, TRUE, &CLSID_NULL, nullptr, 2, kStreams}};
const AMOVIESETUP_PIN kVideoTestPins[] = {Pin(u"Video", TRUE, kAnyVideo)};
// The CD track source registers with this pin as well as the audio test source.
const AMOVIESETUP_PIN kAudioTestPins[] = {Pin(u"Audio", TRUE, kPcm)};
const AMOVIESETUP_PIN kCapturePins[] = {Pin(u"Capture", TRUE, kPcm)};
// The splitters' output without their input: a reader stands at the head of a graph, and its
// outputs too may be none or many.
const AMOVIESETUP_PIN kReaderPins[] = {
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, TRUE, TRUE, &CLSID_NULL, nullptr, 2, kStreams}};

using LPFNNewFilter = CUnknown* (*)(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

// One class of the module, from which Rows makes a factory template. Name and class id come from
// setup even when withoutRecord is set; the merit and the pins then go unread.
struct SModuleFilter {
  AMOVIESETUP_FILTER setup;
  // Gets the class id as a third argument, which the base classes' creation pointer does not have,
  // so that one function can serve many entries. CreateAt supplies it.
  LPFNNewFilter create;
  // Registered otherwise than by its setup record: in its compressor category, or as a class
  // manager.
  bool withoutRecord = false;
};

// This and the one-line functions below drop the class id, which the creators they call do not
// take, to fit LPFNNewFilter.
CUnknown* NewConverter(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CColourSpaceConverter::CreateInstance(outer, phr); }
CUnknown* NewNullRenderer(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CNullRenderer::CreateInstance(outer, phr); }
CUnknown* NewAsfWriter(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CWmAsfWriter::CreateInstance(outer, phr); }
CUnknown* NewAviMux(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CAviMux::CreateInstance(outer, phr); }
// One row for each class that NewStreamMux makes. A further mux needs a row here as well as its
// entry in kFilters; with the entry alone it would be registered, yet each attempt to create it
// would fail.
const SStreamMuxKind kStreamMuxes[] = {
    {&CLSID_WavMux, "wav", &MEDIASUBTYPE_WAVE, false},
    {&CLSID_Mp3Mux, "mp3", &MEDIASUBTYPE_MPEG1Audio, false},
    {&CLSID_OggMux, "ogg", &GUID_NULL, false},
    {&CLSID_DvMux, "dv", &GUID_NULL, true},
};
// Picks the row by class id and hands it to the shared mux class: for CLSID_OggMux the third row
// matches, and the mux is made with the "ogg" kind.
CUnknown* NewStreamMux(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  for (const SStreamMuxKind& kind : kStreamMuxes)
    if (*kind.clsid == clsid) return CAvStreamMux::CreateInstance(outer, phr, kind);
  *phr = CLASS_E_CLASSNOTAVAILABLE;
  // Null goes with the failure code set above, so the caller can tell an unknown class from a lack
  // of memory.
  return nullptr;
}
CUnknown* NewSmartTee(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CTeeFilter::CreateSmartTee(outer, phr); }
CUnknown* NewInfiniteTee(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CTeeFilter::CreateInfiniteTee(outer, phr); }
CUnknown* NewVideoTest(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CVideoTestSource::CreateInstance(outer, phr); }
CUnknown* NewAlsaCapture(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CAlsaCaptureFilter::CreateInstance(outer, phr); }
CUnknown* NewCdTrack(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CAudioCdTrackSource::CreateInstance(outer, phr); }
CUnknown* NewClassManager(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CDeviceClassManager::CreateInstance(outer, phr); }
CUnknown* NewAudioTest(LPUNKNOWN outer, HRESULT* phr, REFCLSID) { return CAudioTestSource::CreateInstance(outer, phr); }

// A decoder that graph building may pick by its merit. All the decoders share one creation
// function and differ by class id, so a new entry also needs a row in UDecoderKinds; without one,
// UDecoderKinds::Filter returns null for it. The pin count is written by hand and must match the
// array.
constexpr SModuleFilter Video(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_NORMAL, 2, kVideoDecoderPins}, CAvDecoderFilter::CreateInstance};
}
constexpr SModuleFilter Audio(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_NORMAL, 2, kAudioDecoderPins}, CAvDecoderFilter::CreateInstance};
}
// Container splitters share one class as the decoders do; the record offers a stream input, so a
// graph builder can put them behind a byte source.
constexpr SModuleFilter Splitter(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_NORMAL, 2, kSplitterPins}, CAvSplitterFilter::CreateInstance};
}
// Made by the same class as the splitters, but registered with one pin, the output, hence the
// count of 1.
constexpr SModuleFilter Reader(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_NORMAL, 1, kReaderPins}, CAvSplitterFilter::CreateInstance};
}

// The last value sets withoutRecord, so Rows passes on the id and name and leaves out the record.
// Merit and pin count only fill the structure; MERIT_DO_NOT_USE is the value that would keep
// automatic graph building away if the record were ever written.
constexpr SModuleFilter VideoCompressor(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_DO_NOT_USE, 0, nullptr}, CAvVideoCompressor::CreateInstance, true};
}
constexpr SModuleFilter AudioCompressor(const CLSID* clsid, const WCHAR* name) {
  return {{clsid, name, MERIT_DO_NOT_USE, 0, nullptr}, CAvAudioCompressor::CreateInstance, true};
}

// The one list to extend for a new class: the count, the creation functions and the templates
// follow from it. MERIT_NORMAL lets graph building choose a filter, while MERIT_DO_NOT_USE leaves
// it to callers that name its class id. An entry's position is its index in the templates.
constexpr SModuleFilter kFilters[] = {
    Splitter(&CLSID_AviSplitter, u"AVI Splitter"),
    Splitter(&CLSID_DvSplitter, u"DV Splitter"),
    Splitter(&CLSID_Mpeg1Splitter, u"MPEG-I Stream Splitter"),
    Splitter(&CLSID_Mpeg2Splitter, u"MPEG-2 Splitter"),
    Splitter(&CLSID_Mpeg2Demultiplexer, u"MPEG-2 Demultiplexer"),
    Splitter(&CLSID_WavParser, u"Wave Parser"),
    Splitter(&CLSID_OggSplitter, u"Ogg Splitter"),
    Splitter(&CLSID_Ac3Splitter, u"AC3 Parser Filter"),
    Reader(&CLSID_WMAsfReader, u"WM ASF Reader"),
    Reader(&CLSID_WMSourceFilter, u"Windows Media Source Filter"),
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
    {{&CLSID_ColorSpaceConverter, u"Color Space Converter", MERIT_NORMAL, 2, kVideoDecoderPins}, NewConverter},
    {{&CLSID_NullRenderer, u"Null Renderer", MERIT_DO_NOT_USE, 1, kRendererPins}, NewNullRenderer},
    {{&CLSID_VideoRenderer, u"Video Renderer", MERIT_NORMAL, 1, kVideoRendererPins}, CVideoRenderer::CreateInstance},
    {{&CLSID_VideoRendererDefault, u"Default Video Renderer", MERIT_NORMAL, 1, kVideoRendererPins},
     CVideoRenderer::CreateInstance},
    {{&CLSID_DSoundRender, u"Default DirectSound Device", MERIT_NORMAL, 1, kAudioRendererPins},
     CAudioRenderer::CreateInstance},
    // Its pins are the streams of the profile it is given.
    {{&CLSID_WMAsfWriter, u"WM ASF Writer", MERIT_DO_NOT_USE, 0, nullptr}, NewAsfWriter},
    {{&CLSID_AviMux, u"AVI Mux", MERIT_DO_NOT_USE, 0, nullptr}, NewAviMux},
    {{&CLSID_FileWriter, u"File writer", MERIT_DO_NOT_USE, 0, nullptr}, CFileWriterFilter::CreateInstance},
    {{&CLSID_FileSink, u"File Sink", MERIT_DO_NOT_USE, 0, nullptr}, CFileWriterFilter::CreateInstance},
    {{&CLSID_WavMux, u"Wav Mux", MERIT_DO_NOT_USE, 0, nullptr}, NewStreamMux},
    {{&CLSID_Mp3Mux, u"Mp3 Mux", MERIT_DO_NOT_USE, 0, nullptr}, NewStreamMux},
    {{&CLSID_OggMux, u"Ogg Mux", MERIT_DO_NOT_USE, 0, nullptr}, NewStreamMux},
    {{&CLSID_DvMux, u"DV Mux", MERIT_DO_NOT_USE, 0, nullptr}, NewStreamMux},
    {{&CLSID_SmartTee, u"Smart Tee", MERIT_DO_NOT_USE, 0, nullptr}, NewSmartTee},
    {{&CLSID_InfTee, u"Infinite Pin Tee Filter", MERIT_DO_NOT_USE, 0, nullptr}, NewInfiniteTee},
    {{&CLSID_VideoTestSource, u"Video Test", MERIT_DO_NOT_USE, 1, kVideoTestPins}, NewVideoTest},
    {{&CLSID_AudioTestSource, u"Audio Test", MERIT_DO_NOT_USE, 1, kAudioTestPins}, NewAudioTest},
    // Devices: bound from the monikers the class manager lists, never picked by graph building.
    {{&CLSID_LxAlsaCapture, u"Audio Capture", MERIT_DO_NOT_USE, 1, kCapturePins}, NewAlsaCapture},
    {{&CLSID_AudioCdTrackSource, u"CD Audio Track Source", MERIT_DO_NOT_USE, 1, kAudioTestPins}, NewCdTrack},
    {{&CLSID_LxDeviceClassManager, u"Capture Device Class Manager", MERIT_DO_NOT_USE, 0, nullptr}, NewClassManager, true},
    VideoCompressor(&CLSID_LxXvidCompressor, u"Xvid MPEG-4 Codec"),
    VideoCompressor(&CLSID_LxDivxCompressor, u"DivX MPEG-4 Codec"),
    VideoCompressor(&CLSID_LxMsMpeg4V2Compressor, u"Microsoft MPEG-4 Video Codec V2"),
    VideoCompressor(&CLSID_LxMsMpeg4V3Compressor, u"Microsoft MPEG-4 Video Codec V3"),
    VideoCompressor(&CLSID_LxMjpegCompressor, u"MJPEG Compressor"),
    VideoCompressor(&CLSID_LxDvCompressor, u"DV Video Encoder"),
    VideoCompressor(&CLSID_LxHuffyuvCompressor, u"HuffYUV Lossless Codec"),
    VideoCompressor(&CLSID_LxCinepakCompressor, u"Cinepak Codec by Radius"),
    VideoCompressor(&CLSID_LxMsVideo1Compressor, u"Microsoft Video 1"),
    AudioCompressor(&CLSID_LxPcmCompressor, u"PCM"),
    AudioCompressor(&CLSID_LxMp3Compressor, u"MPEG Layer-3"),
    AudioCompressor(&CLSID_LxImaAdpcmCompressor, u"IMA ADPCM"),
    AudioCompressor(&CLSID_LxMsAdpcmCompressor, u"Microsoft ADPCM"),
    AudioCompressor(&CLSID_LxALawCompressor, u"CCITT A-Law"),
    AudioCompressor(&CLSID_LxMuLawCompressor, u"CCITT u-Law"),
    AudioCompressor(&CLSID_LxWmaCompressor, u"Windows Media Audio V2"),
    AudioCompressor(&CLSID_LxVorbisCompressor, u"Vorbis Encoder"),
    AudioCompressor(&CLSID_LxAc3Compressor, u"AC3"),
};
// Taken from the array, so adding or removing an entry needs no number changed elsewhere.
constexpr size_t kFilterCount = sizeof kFilters / sizeof kFilters[0];

// The base classes' creation pointer takes an outer object and a result, with no class id, so each
// entry gets a function of its own with its index compiled in. CreateAt<0> makes a
// CAvSplitterFilter that is told it is CLSID_AviSplitter.
template <size_t Index>
CUnknown* CreateAt(LPUNKNOWN outer, HRESULT* phr) {
  return kFilters[Index].create(outer, phr, *kFilters[Index].setup.clsID);
}

// Expands to one row for each index in list order, then adds the DMO wrapper, whose creation
// function already has the two-argument form. With the 73 entries above, indices 0 to 72 come from
// the list and the wrapper is row 73, 74 in all.
template <size_t... Index>
constexpr std::array<CFactoryTemplate, kFilterCount + 1> Rows(std::index_sequence<Index...>) {
  // A null record makes the base classes register the COM class but no filter, so the class can be
  // created by id yet is not listed for graph building. The record is otherwise passed by address
  // into kFilters, which lives as long as the module.
  return {{{kFilters[Index].setup.strName, kFilters[Index].setup.clsID, CreateAt<Index>, nullptr,
            kFilters[Index].withoutRecord ? nullptr : &kFilters[Index].setup}...,
           {u"DMO Wrapper Filter", &CLSID_DMOWrapperFilter, CDmoWrapperFilter::CreateInstance, nullptr, nullptr}}};
}

// Held as a std::array because a function cannot return a built-in array, the form g_Templates
// must have.
const std::array<CFactoryTemplate, kFilterCount + 1> kRows = Rows(std::make_index_sequence<kFilterCount>());

}  // namespace

// The base classes find the class table by this name and the next, so neither can be renamed or
// moved into the namespace.
CFactoryTemplate g_Templates[kFilterCount + 1];
// Copies the rows before yielding their number. It must stay below kRows and g_Templates, since
// objects in one source file are initialised in order; until it has run the count is zero, so code
// that runs earlier in another file's static initialisation would see an empty table.
int g_cTemplates = (std::copy(kRows.begin(), kRows.end(), g_Templates), static_cast<int>(kRows.size()));
