/*
 * Makes the wrapper objects for splitters, multiplexers, decoders and encoders, and answers
 * questions about installed video codecs. The first four kinds come from tables that map a type to
 * a name and a constructor, while encoders are made from a friendly name. The dialog calls build a
 * temporary codec outside any graph, and the block size comes from the media catalogue instead.
 * The factories only construct: Create is called here just for the temporary codec.
 */
#include "mediaruntime/UFilterUtils.h"

#include <functional>
#include <new>

#include "mediaruntime/AudioDecoderWrappers.h"
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/CMpegAudioDecoder.h"
#include "mediaruntime/MultiplexerWrappers.h"
#include "mediaruntime/SplitterWrappers.h"
#include "mediaruntime/VideoDecoderWrappers.h"

namespace {

// One row of a factory table: the type, the name, and the wrapper made.
template <typename Type, typename Wrapper>
struct SRow {
  Type type;
  const char* name;
  // An instance of Make, so a row costs one function pointer and nothing is constructed until it
  // is called.
  Wrapper* (*make)(CDirectShowGraph* graph, const char* name);
};

// Returns the concrete wrapper as its base, which gives all rows of a table the same function
// type. It returns null when memory runs out.
template <typename Base, typename Concrete>
Base* Make(CDirectShowGraph* graph, const char* name) {
  return new (std::nothrow) Concrete(graph, name);
}

template <typename Type, typename Wrapper, std::size_t Count>
Wrapper* MakeFrom(const SRow<Type, Wrapper> (&table)[Count], CDirectShowGraph* graph, Type type, USHORT reserved) {
  // Only 0 is accepted for the reserved argument; any other value gives null, just as a type
  // missing from the table does.
  if (reserved != 0) return nullptr;
  for (const auto& row : table)
    if (row.type == type) return row.make(graph, row.name);
  return nullptr;
}

using SSplitterRow = SRow<ESplitterType, CSplitterFilter>;
// One row for each type. The search stops at the first match, so a second row for the same type
// would never be used.
const SSplitterRow kSplitters[] = {
    {kSplitterAvi, "AVI Splitter", Make<CSplitterFilter, CAviSplitter>},
    {kSplitterMpeg1, "MPEG-1 Splitter", Make<CSplitterFilter, CMpeg1Splitter>},
    {kSplitterMpeg2, "MPEG-2 Splitter", Make<CSplitterFilter, CMpeg2Splitter>},
    {kSplitterWav, "WAV Parser", Make<CSplitterFilter, CWavParser>},
    {kSplitterDv, "DV Splitter", Make<CSplitterFilter, CDvLiveSplitter>},
    {kSplitterMpeg2Demux, "MPEG-2 Demux", Make<CSplitterFilter, CMpeg2Demuxer>},
    {kSplitterOgg, "OGG Vorbis Splitter", Make<CSplitterFilter, COggVorbisSplitter>},
    {kSplitterAc3, "AC3 Splitter", Make<CSplitterFilter, CAc3Splitter>},
    {kSplitterOpenMg, "OpenMG Splitter", Make<CSplitterFilter, COpenMgSplitter>},
    {kSplitterPixela, "Pixela MPEG-2 Splitter", Make<CSplitterFilter, CMpeg2PixelaSplitter>},
};

using SMuxRow = SRow<ESplitterType, CMultiplexerFilter>;
// Shares ESplitterType with the splitters but covers fewer of its values: kSplitterMpeg1, for one,
// can be split but gives null here.
const SMuxRow kMultiplexers[] = {
    {kSplitterAvi, "AVI Mux", Make<CMultiplexerFilter, CAviMux>},
    {kSplitterWav, "WAV Muax", Make<CMultiplexerFilter, CWavMux>},
    {kSplitterDv, "DV Mux", Make<CMultiplexerFilter, CDvMux>},
    {kSplitterOgg, "OGG Vorbis Mux", Make<CMultiplexerFilter, COggVorbisMux>},
};

using SVideoRow = SRow<EVideoType, CVideoDecoderFilter>;
// To add a decoder, give it a row here; CreateVideoDecoder needs no change.
const SVideoRow kVideoDecoders[] = {
    {kVideoAvi, "Avi Decoder", Make<CVideoDecoderFilter, CAviDecoder>},
    {kVideoDivx, "Divx Decoder", Make<CVideoDecoderFilter, CDivxDecoder>},
    {kVideoDv, "DV Decoder", Make<CVideoDecoderFilter, CDvDecoder>},
    {kVideoIndeo32, "Indeo 32 Decoder", Make<CVideoDecoderFilter, CIndeo32Decoder>},
    {kVideoIndeo4, "Indeo 44 Decoder", Make<CVideoDecoderFilter, CIndeo44Decoder>},
    {kVideoIndeo5, "Indeo 51 Decoder", Make<CVideoDecoderFilter, CIndeo51Decoder>},
    {kVideoMjpeg, "Mjpeg Decoder", Make<CVideoDecoderFilter, CMjpegDecoder>},
    {kVideoMpeg1, "MPEG-1 Decoder", Make<CVideoDecoderFilter, CMpeg1Decoder>},
    {kVideoMpeg2, "MPEG-2 Decoder", Make<CVideoDecoderFilter, CMpeg2Decoder>},
    {kVideoMpeg4, "MPEG-4 Decoder", Make<CVideoDecoderFilter, CMpeg4Decoder>},
    {kVideoWindowsMedia, "WM Video Decoder DMO", Make<CVideoDecoderFilter, CWMVideoDecoderDmo>},
    {kVideoMpeg4Dmo, "MPEG-4 Decoder DMO", Make<CVideoDecoderFilter, CMpeg4DecoderDmo>},
    {kVideoMpeg43Dmo, "MPEG-43 Decoder DMO", Make<CVideoDecoderFilter, CMpeg43DecoderDmo>},
    {kVideoMpeg4sDmo, "MPEG-4s Decoder DMO", Make<CVideoDecoderFilter, CMpeg4sDecoderDmo>},
    {kVideoInterVideo, "InterVideo Video Decoder", Make<CVideoDecoderFilter, CInterVideoVideoDecoder>},
    {kVideoFfdMpeg4, "ffd MPEG-4 Decoder", Make<CVideoDecoderFilter, CffdMpeg4Decoder>},
    {kVideoDivxMpeg4, "Divx MPEG-4 Decoder", Make<CVideoDecoderFilter, CDivxMpeg4Decoder>},
    {kVideoXvid, "Xvid MPEG-4 Decoder", Make<CVideoDecoderFilter, CXvidMpeg4Decoder>},
};

using SAudioRow = SRow<EAudioType, CAudioDecoderFilter>;
// kAudioAcm and kAudioAcm2 are separate types that lead to the same converter under the same name.
const SAudioRow kAudioDecoders[] = {
    {kAudioAcm, "ACM Converter", Make<CAudioDecoderFilter, CAcmConverter>},
    {kAudioMp3, "MP3 Decoder", Make<CAudioDecoderFilter, CMp3AudioDecoder>},
    {kAudioMpeg, "MPEG Audio Decoder", Make<CAudioDecoderFilter, CMpegAudioDecoder>},
    {kAudioWindowsMedia, "WM Audio Decoder DMO", Make<CAudioDecoderFilter, CWMAudioDecoderDmo>},
    {kAudioWmSpeech, "WM Speech Decoder DMO", Make<CAudioDecoderFilter, CWMSpeechDecoderDmo>},
    {kAudioAcm2, "ACM Converter", Make<CAudioDecoderFilter, CAcmConverter>},
    {kAudioAcelp, "ACELP.Net Decoder", Make<CAudioDecoderFilter, CAceLpNetAudioDecoder>},
    {kAudioVorbis, "OGG Vorbis Decoder", Make<CAudioDecoderFilter, COggVorbisDecoder>},
    {kAudioAc3, "AC3 Decoder", Make<CAudioDecoderFilter, CAc3Decoder>},
    {kAudioInterVideo, "InterVideo Audio Decoder", Make<CAudioDecoderFilter, CInterVideoAudioDecoder>},
};

// The name serves twice, as the wrapper's own name and as the friendly name of the codec. Null
// comes back when memory runs out.
template <typename Compressor>
Compressor* MakeCompressor(CDirectShowGraph* graph, const char* name) {
  auto* compressor = new (std::nothrow) Compressor(graph, name);
  if (compressor) compressor->SetFriendlyName(name);
  return compressor;
}

// Makes the named codec on no graph and asks it; false when it is not installed.
bool AskCodec(const char* name, const std::function<bool(CVideoCompressorFilter&)>& ask) {
  // The friendly name has to be set before Create, as it tells which codec is meant. The object
  // lives on the stack, so the question must not keep a reference to it.
  CVideoCompressorFilter codec(nullptr, name);
  codec.SetFriendlyName(name);
  if (!codec.Create()) return false;
  const bool answer = ask(codec);
  // Released after the answer is taken, since the question needs the codec still created.
  codec.Release();
  return answer;
}

}  // namespace

CSplitterFilter* UFilterUtils::CreateSplitter(CDirectShowGraph* graph, ESplitterType type, USHORT reserved) {
  // The table's element type picks the wrapper type, and its length is deduced, so rows can be
  // added without touching this call.
  return MakeFrom(kSplitters, graph, type, reserved);
}

CMultiplexerFilter* UFilterUtils::CreateMultiplexer(CDirectShowGraph* graph, ESplitterType type, USHORT reserved) {
  return MakeFrom(kMultiplexers, graph, type, reserved);
}

CVideoDecoderFilter* UFilterUtils::CreateVideoDecoder(CDirectShowGraph* graph, EVideoType type, USHORT reserved) {
  return MakeFrom(kVideoDecoders, graph, type, reserved);
}

CAudioDecoderFilter* UFilterUtils::CreateAudioDecoder(CDirectShowGraph* graph, EAudioType type, USHORT reserved) {
  return MakeFrom(kAudioDecoders, graph, type, reserved);
}

CVideoCompressorFilter* UFilterUtils::CreateVideoEncoder(CDirectShowGraph* graph, const char* name, USHORT) {
  // The last argument is ignored here and for audio encoders, unlike the table factories, which
  // refuse anything but 0. A wrapper also comes back for a codec that is not installed, as nothing
  // is created yet.
  return MakeCompressor<CVideoCompressorFilter>(graph, name);
}

CAudioCompressorFilter* UFilterUtils::CreateAudioEncoder(CDirectShowGraph* graph, const char* name, USHORT) {
  return MakeCompressor<CAudioCompressorFilter>(graph, name);
}

bool UFilterUtils::HasAboutDialog(const char* name) {
  // False means either that the codec has no such dialog or that it could not be created.
  return AskCodec(name, [](CVideoCompressorFilter& codec) { return codec.HasAboutDialog(); });
}

bool UFilterUtils::HasSettingDialog(const char* name) {
  return AskCodec(name, [](CVideoCompressorFilter& codec) { return codec.HasSettingDialog(); });
}

void UFilterUtils::PromptVideoAbout(const char* name) {
  // The answer is dropped, so the caller does not learn whether a dialog was shown; for a codec
  // that cannot be created nothing happens.
  AskCodec(name, [](CVideoCompressorFilter& codec) { return codec.PromptAboutDialog(nullptr); });
}

void UFilterUtils::PromptVideoSetting(const char* name) {
  AskCodec(name, [](CVideoCompressorFilter& codec) { return codec.PromptSettingDialog(nullptr); });
}

USHORT UFilterUtils::GetVideoEncoderBlockSize(const char* name) {
  CMediaCatalogue* catalogue = CMediaCatalogue::Get();
  const CCatalogueCompressor* compressor = catalogue ? catalogue->FindVideoCompressor(name) : nullptr;
  // Without a catalogue or a matching compressor the size is 1, which divides every width and
  // height and so puts no limit on them.
  return compressor ? compressor->GetBlockSize() : 1;
}
