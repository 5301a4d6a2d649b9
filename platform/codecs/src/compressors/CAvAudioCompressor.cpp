/*
 * Encodes PCM audio with an FFmpeg encoder and offers downstream just the formats that encoder was
 * found to open with. Accepting an input type builds mFormats, where each entry pairs a media type
 * with the settings that produce it; mSet and mOutput point into that list, so replacing it means
 * resetting both. While streaming, the base class drives OpenStream, EncodeSample and DrainStream,
 * and the framer between them hands its frames to the base's SendFrame.
 */
#include "CAvAudioCompressor.h"

#include <algorithm>
#include <cstdio>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

namespace {

// Rates a compressor takes at all; the encoder decides within them.
constexpr DWORD kLowestRate = 8000;
constexpr DWORD kHighestRate = 48000;

// The output pin, which carries the choice of format.
class CAudioCompressorPin final : public CTransformOutputPin, public IAMStreamConfig {
 public:
  CAudioCompressorPin(LPCSTR objectName, CAvAudioCompressor* filter, HRESULT* phr, LPCWSTR pinName)
      : CTransformOutputPin(objectName, filter, phr, pinName), mCompressor(filter) {}

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IAMStreamConfig) return GetInterface(static_cast<IAMStreamConfig*>(this), object);
    return CTransformOutputPin::NonDelegatingQueryInterface(iid, object);
  }

  HRESULT SetFormat(AM_MEDIA_TYPE* type) override { return mCompressor->SetFormat(type); }
  HRESULT GetFormat(AM_MEDIA_TYPE** type) override { return mCompressor->GetFormat(type); }

 private:
  CAvAudioCompressor* const mCompressor;
};

}  // namespace

CUnknown* CAvAudioCompressor::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  const SAudioCompressorKind* kind = UCompressorKinds::Audio(clsid);
  // An unknown class and a known one whose encoder is not installed get the same answer, class not
  // registered.
  if (!kind || !UCompressorKinds::Installed(*kind)) {
    *phr = REGDB_E_CLASSNOTREG;
    return nullptr;
  }
  return new (std::nothrow) CAvAudioCompressor(outer, clsid, kind);
}

// The false asks the base for no encoding threads: frames are encoded by mEncoder on the thread
// that delivers the samples.
CAvAudioCompressor::CAvAudioCompressor(LPUNKNOWN outer, REFCLSID clsid, const SAudioCompressorKind* kind)
    : CAvCompressorFilter("audio compressor", outer, clsid, false), mKind(kind) {}

CBasePin* CAvAudioCompressor::GetPin(int n) {
  if (!MakePins<CTransformInputPin, CAudioCompressorPin>(this, u"Input", u"Output")) return nullptr;
  return PinAt(n);
}

// Both rate limits are inclusive: 8000 and 48000 Hz pass, 96000 Hz does not. Use pcm only after
// true, since a type refused for its rate or sample size has already filled it in.
bool CAvAudioCompressor::ReadPcm(const CMediaType& type, SPcm* pcm) {
  return UAvMediaTypes::ReadPcmType(type, &pcm->rate, &pcm->channels, &pcm->bits) &&
         (pcm->bits == 8 || pcm->bits == 16) && (pcm->channels == 1 || pcm->channels == 2) &&
         pcm->rate >= kLowestRate && pcm->rate <= kHighestRate;
}

SAvAudioSettings CAvAudioCompressor::Settings(const SPcm& pcm, int bitrate) const {
  SAvAudioSettings settings;
  settings.codec = mKind->codec;
  // A kind that names no codec writes PCM, and the input's sample size picks which: 8 bits give
  // unsigned bytes, anything else signed 16-bit little endian.
  if (settings.codec == AV_CODEC_ID_NONE) settings.codec = pcm.bits == 8 ? AV_CODEC_ID_PCM_U8 : AV_CODEC_ID_PCM_S16LE;
  settings.sampleRate = static_cast<int>(pcm.rate);
  settings.channels = pcm.channels;
  settings.bitrate = bitrate;
  return settings;
}

std::vector<CAvAudioCompressor::SFormat> CAvAudioCompressor::FormatsOf(const SPcm& pcm) {
  // A kind without a bitrate list still gets one round of the loop, with bitrate 0.
  const std::vector<int> bitrates = mKind->bitrates ? mKind->bitrates(static_cast<int>(pcm.rate), pcm.channels)
                                                    : std::vector<int>{0};
  std::vector<SFormat> formats;
  for (int bitrate : bitrates) {
    SFormat format{CMediaType(), Settings(pcm, bitrate)};
    const AVCodec* encoder = avcodec_find_encoder(format.settings.codec);
    // The input's sample size is not a setting: the encoder takes its own sample format.
    char question[128];
    // The text is the key of the kept answer, for example "aac 44100 Hz 2 channels 128000 bps", so
    // whatever changes the encoder's answer has to appear in it.
    std::snprintf(question, sizeof question, "%s %d Hz %d channels %d bps", encoder ? encoder->name : "none",
                  format.settings.sampleRate, format.settings.channels, bitrate);
    SEncoderAnswer answer = mAnswers.Answer(question, [&] {
      SEncoderAnswer found;
      CAvEncoder trial;
      const int result = trial.OpenAudio(format.settings, false);
      // Running out of memory says nothing about what the encoder can do, so such an answer is
      // marked as passing, unlike a real refusal.
      found.passing = result == AVERROR(ENOMEM);
      // Opening is not enough: the encoder's output must also be expressible as a media type.
      found.opened = result >= 0 && UAvMediaTypes::EncodedType(*trial.Context(), &found.type);
      return found;
    }, [&](const SEncoderAnswer& kept) {
      return CEncoderAnswers::IsWaveAnswer(kept, format.settings.sampleRate, format.settings.channels, bitrate);
    });
    // A refused bitrate is left out and the others are still tried. If none is left the list is
    // empty, which the callers treat as an input they cannot take.
    if (!answer.opened) continue;
    format.type = std::move(answer.type);
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(format.type.Format());
    // The key holds no input sample size, so the size is written into this copy after the answer
    // is fetched, never into the kept one.
    if (mKind->inputBits) wave->wBitsPerSample = pcm.bits;
    formats.push_back(std::move(format));
  }
  return formats;
}

HRESULT CAvAudioCompressor::CheckInputType(const CMediaType* type) {
  SPcm pcm;
  return ReadPcm(*type, &pcm) && !FormatsOf(pcm).empty() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAvAudioCompressor::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  // A set format is the sole one offered. CheckTransform walks this list too, so no other output
  // type gets through while it is set.
  if (mSet) {
    if (position > 0) return VFW_S_NO_MORE_ITEMS;
    *type = mSet->type;
    return S_OK;
  }
  if (position >= static_cast<int>(mFormats.size())) return VFW_S_NO_MORE_ITEMS;
  *type = mFormats[position].type;
  return S_OK;
}

// The result points into mFormats and is valid until the input's type is set again or the input
// disconnects.
const CAvAudioCompressor::SFormat* CAvAudioCompressor::Find(const AM_MEDIA_TYPE& type) const {
  const CMediaType wanted(type);
  for (const SFormat& format : mFormats)
    if (format.type == wanted) return &format;
  return nullptr;
}

HRESULT CAvAudioCompressor::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  if (direction == PINDIR_OUTPUT) {
    mOutput = Find(*type);
    return mOutput ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  SPcm pcm;
  if (!ReadPcm(*type, &pcm)) return VFW_E_TYPE_NOT_ACCEPTED;
  // The new list is built in a local first, so a refused type leaves the current input, formats
  // and choices untouched.
  std::vector<SFormat> formats = FormatsOf(pcm);
  if (formats.empty()) return VFW_E_TYPE_NOT_ACCEPTED;
  mInput = pcm;
  mFormats = std::move(formats);
  // Both pointed into the list just replaced and would dangle.
  mSet = nullptr;
  mOutput = nullptr;
  return S_OK;
}

HRESULT CAvAudioCompressor::BreakConnect(PIN_DIRECTION direction) {
  // Losing the output keeps the list and the set format, so the choice holds for the next
  // connection. Losing the input clears everything derived from it.
  if (direction == PINDIR_OUTPUT) {
    mOutput = nullptr;
    return S_OK;
  }
  mSet = nullptr;
  mOutput = nullptr;
  mFormats.clear();
  mInput = SPcm();
  return S_OK;
}

HRESULT CAvAudioCompressor::SetFormat(const AM_MEDIA_TYPE* type) {
  const CAutoLock lock(&m_csFilter);
  if (!m_pInput || !m_pInput->IsConnected()) return VFW_E_NOT_CONNECTED;
  if (m_pOutput->IsConnected()) return VFW_E_ALREADY_CONNECTED;
  // A null type withdraws the choice, and all formats of the input are offered again.
  if (!type) {
    mSet = nullptr;
    return S_OK;
  }
  const SFormat* format = Find(*type);
  if (!format) return VFW_E_TYPE_NOT_ACCEPTED;
  mSet = format;
  return S_OK;
}

HRESULT CAvAudioCompressor::GetFormat(AM_MEDIA_TYPE** type) {
  if (!type) return E_POINTER;
  const CAutoLock lock(&m_csFilter);
  // The connected format wins over the set one, and that over the first in the list. With no input
  // type accepted the list is empty and there is nothing to report.
  const SFormat* format = mOutput ? mOutput : mSet ? mSet : mFormats.empty() ? nullptr : &mFormats.front();
  if (!format) return VFW_E_NOT_CONNECTED;
  *type = CreateMediaType(&format->type);
  return *type ? S_OK : E_OUTOFMEMORY;
}

int CAvAudioCompressor::OpenStream() {
  if (!mOutput) return AVERROR(EINVAL);
  // The encoder opens first because the framer is set up from its open context.
  const int result = mEncoder.OpenAudio(mOutput->settings, false);
  return result < 0 ? result : mFramer.Open(mInput.rate, mInput.channels, mInput.bits, *mEncoder.Context());
}

int CAvAudioCompressor::EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) {
  return mFramer.Feed(data, size, start, [this](AVFrame* frame) { return SendFrame(frame); });
}

// Passes on what the framer still holds; the base sends the null frame that ends the encoder's
// stream only after this.
int CAvAudioCompressor::DrainStream() {
  return mFramer.Drain([this](AVFrame* frame) { return SendFrame(frame); });
}

LONG CAvAudioCompressor::PacketBufferSize() const {
  // A frame of the framer (1024 samples for codecs without a frame size) or the codec's block.
  const WAVEFORMATEX* wave = mOutput ? reinterpret_cast<const WAVEFORMATEX*>(mOutput->type.Format()) : nullptr;
  const LONG block = wave ? wave->nBlockAlign : 0;
  // The block size matters only above 16384 bytes: a block of 2048 gives 8192, so 65536 stands,
  // while one of 20000 gives 80000.
  return std::max<LONG>(64 * 1024, block * 4);
}
