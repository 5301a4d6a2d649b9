/*
 * Offers a single PCM type built from the track's rate, channels and bits, accepts that type alone
 * and fills samples from the track under the pin's lock. CheckMediaType builds the offer anew
 * through GetMediaType, so what is offered and what is accepted cannot drift apart.
 */
#include "qtfilters/CQuickTimeAudioPin.h"

#include <cstring>

#include "dshow/Errors.h"
#include "mediatypes/UDirectShowUtils.h"

CQuickTimeAudioPin::CQuickTimeAudioPin(CQuickTimeSource* filter, HRESULT* phr, CQuickTimeAudioTrack* track)
    : CQuickTimeOutputPin(filter, phr, u"Audio Pin", track), mAudio(track) {}

HRESULT CQuickTimeAudioPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  if (!type) return E_POINTER;
  type->SetType(&MEDIATYPE_Audio);
  type->SetSubtype(&MEDIASUBTYPE_PCM);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  type->SetTemporalCompression(FALSE);
  UDirectShowUtils::MakeAudioInfo(type, mAudio->GetSampleRate(), static_cast<signed char>(mAudio->GetChannels()),
                                  static_cast<signed char>(mAudio->GetBitsPerSample()));
  // This is also the buffer size: DecideBufferSize asks the allocator for as many bytes as the
  // offered type's sample size.
  type->SetSampleSize(static_cast<ULONG>(mAudio->GetReadBufferSize()));
  return S_OK;
}

HRESULT CQuickTimeAudioPin::CheckMediaType(const CMediaType* type) {
  CMediaType offered;
  if (!type || GetMediaType(0, &offered) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  // The lengths are compared before the bytes, so memcmp stays inside both format blocks.
  const bool same = type->majortype == offered.majortype && type->subtype == offered.subtype &&
                    type->formattype == offered.formattype && type->FormatLength() == offered.FormatLength() &&
                    std::memcmp(type->Format(), offered.Format(), offered.FormatLength()) == 0;
  return same ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CQuickTimeAudioPin::FillBuffer(IMediaSample* sample) {
  const CAutoLock lock(&mLock);
  return FillFrom(sample, sample->GetSize(), true);
}
