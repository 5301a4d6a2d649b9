/*
 * Carries sound from a source pin into a file, through an optional ACM converter, compressor and
 * multiplexer. Connect drives the work: ConnectAudio links the stages up to the multiplexer, and
 * ConnectWriter links the last one to the file writer. FindAudioType picks offered types that fit
 * the audio settings; it returns null when the original sound is wanted, so those links name no
 * type.
 */
#include "mediaruntime/CAudioOutputFilters.h"

#include "OfferedTypes.h"
#include "OutputChains.h"

namespace {

// Rates tried are k x the set's rate for k up to this many.
constexpr ULONG kRateMultiples = 12;
// A multiple k is skipped once (k - 1) x the rate passes this.
constexpr ULONG kHighestRateStep = 96000;

// Whether the wanted sample size asks for one: other values take any.
bool IsExactSampleSize(USHORT bits) { return bits == 8 || bits == 16; }

}  // namespace

CAudioOutputFilters::CAudioOutputFilters(CDirectShowGraph* graph)
    : CFileOutputFilters(graph), mAcmConverter(graph, "Acm Converter") {}

CAudioOutputFilters::~CAudioOutputFilters() = default;

bool CAudioOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  if (videoPin && mPreview) ConnectPreview(videoPin);
  // Original sound is first connected as it comes. If that is refused, the second try goes through
  // the ACM converter, because FindAudioType finds nothing in this mode and InsertAcmConverter
  // takes that as a need to convert.
  if (mAudio.useOriginal && ConnectAudio(audioPin)) return ConnectWriter();
  return ConnectAudio(PrepareAudio(audioPin)) && ConnectWriter();
}

void CAudioOutputFilters::Release() {
  CFileOutputFilters::Release();
  mPreviewRenderer.reset();
  mPreviewScaler.reset();
  mAcmConverter.Release();
}

void CAudioOutputFilters::Disconnect() {
  CFileOutputFilters::Disconnect();
  mAcmConverter.GetInputPin()->Disconnect();
  if (mPreviewRenderer) mPreviewRenderer->GetInputPin()->Disconnect();
  if (mPreviewScaler) mPreviewScaler->GetInputPin()->Disconnect();
}

bool CAudioOutputFilters::ConnectAudio(CFilterPin* pin) {
  if (!pin) return false;
  // Without a compressor the sound goes straight into the multiplexer, so one must exist.
  if (!mAudioCompressor) {
    if (!mMultiplexer) return false;
    const TOwnedMediaType type = FindAudioType(pin, false, true);
    return pin->Connect(mMultiplexer->GetAudioInPin(), type.get());
  }
  const TOwnedMediaType input = FindAudioType(pin, false, false);
  if (!pin->Connect(mAudioCompressor->GetInputPin(), input.get())) return false;
  // The compressor's output stays open here; ConnectWriter links it to the file writer.
  if (!mMultiplexer) return true;
  CFilterPin* output = mAudioCompressor->GetOutputPin();
  // The format has to be set before the pin connects. Without a match the compressor keeps its own
  // format.
  if (const TOwnedMediaType format = FindAudioType(output, true, true)) SetStreamFormat(output, format.get());
  return output->Connect(mMultiplexer->GetAudioInPin());
}

bool CAudioOutputFilters::ConnectWriter() {
  if (!mFileWriter) return false;
  if (mMultiplexer) return mMultiplexer->GetOutputPin()->Connect(mFileWriter->GetInputPin());
  if (!mAudioCompressor) return false;
  CFilterPin* output = mAudioCompressor->GetOutputPin();
  const TOwnedMediaType type = FindAudioType(output, true, true);
  return output->Connect(mFileWriter->GetInputPin(), type.get());
}

CFilterPin* CAudioOutputFilters::PrepareAudio(CFilterPin* pin) { return InsertAcmConverter(pin); }

CFilterPin* CAudioOutputFilters::InsertAcmConverter(CFilterPin* pin) {
  // A pin that already offers the wanted format needs no converter. If the converter can't be
  // created or connected, the pin itself is returned and the caller still tries it.
  if (!pin || FindAudioType(pin, false, true)) return pin;
  if (mAcmConverter.Create() && pin->Connect(mAcmConverter.GetInputPin())) return mAcmConverter.GetOutputPin();
  return pin;
}

// Tries the wanted rate first, then multiples of it unless firstOnly is set. For 44100 it tries
// 44100, 88200 and 132300; k = 4 is skipped because 3 x 44100 is above 96000.
TOwnedMediaType CAudioOutputFilters::FindAudioType(CFilterPin* pin, bool useBitrate, bool firstOnly) {
  if (mAudio.useOriginal || !pin) return nullptr;
  const ULONG multiples = firstOnly ? 1 : kRateMultiples;
  for (ULONG k = 1; k <= multiples; ++k) {
    if (static_cast<ULONGLONG>(k - 1) * mAudio.sampleRate > kHighestRateStep) continue;
    if (TOwnedMediaType type = FindAudioTypeAt(pin, k * mAudio.sampleRate, useBitrate)) return type;
  }
  return nullptr;
}

TOwnedMediaType CAudioOutputFilters::FindAudioTypeAt(CFilterPin* pin, ULONG rate, bool useBitrate) {
  TOwnedMediaType found;
  VisitOfferedTypes(pin->GetPin(), [&](AM_MEDIA_TYPE*& type) {
    const WAVEFORMATEX* wave = GetWaveFormat(*type);
    if (!wave || wave->nSamplesPerSec != rate || wave->nChannels != mAudio.channelCount) return false;
    if (IsExactSampleSize(mAudio.bitsPerSample) && wave->wBitsPerSample != mAudio.bitsPerSample) return false;
    // A type that states no byte rate is accepted. Otherwise bytes are turned into bits: 16000 per
    // second fits a wanted 128000.
    if (useBitrate && wave->nAvgBytesPerSec != 0 && static_cast<ULONGLONG>(wave->nAvgBytesPerSec) * 8 != mAudio.bitrate)
      return false;
    // Takes ownership of the type and leaves null in its place, so it isn't freed twice.
    found.reset(std::exchange(type, nullptr));
    return true;
  });
  return found;
}

// Cuts both places where the sound can enter, since the converter may or may not be in the path.
void CAudioOutputFilters::DropAudio() {
  mAcmConverter.GetInputPin()->Disconnect();
  if (CFilterPin* pin = GetAudioCompressorInPin()) pin->Disconnect();
}

void CAudioOutputFilters::ConnectPreview(CFilterPin* videoPin) {
  // The renderer is kept for later connections. If it can't be created it is dropped, so the next
  // call tries again, and the file is still written without a preview.
  if (!mPreviewRenderer) {
    mPreviewRenderer = std::make_unique<CVideoRenderer>(mGraph, "Video Renderer");
    if (!mPreviewRenderer->Create()) {
      mPreviewRenderer.reset();
      return;
    }
  }
  ConnectRendererOrScale(mGraph, videoPin, mPreviewRenderer->GetInputPin(), mPreviewScaler);
}
