#pragma once
// "Audio Pin": the PCM of a sound track, in one type of the track's channels, sample size and
// rate. Asking for the type changes nothing: its sample size is the track's read buffer.
#include "qtfilters/CQuickTimeAudioTrack.h"
#include "qtfilters/CQuickTimeOutputPin.h"

class CQuickTimeAudioPin : public CQuickTimeOutputPin {
 public:
  CQuickTimeAudioPin(CQuickTimeSource* filter, HRESULT* phr, CQuickTimeAudioTrack* track);

  // Position 0 only (VFW_S_NO_MORE_ITEMS past it).
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // That type exactly; VFW_E_TYPE_NOT_ACCEPTED otherwise.
  HRESULT CheckMediaType(const CMediaType* type) override;

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;

 private:
  CQuickTimeAudioTrack* const mAudio;
};
