/*
 * Adds a test status and a measured volume to an audio source. Both setters validate first and
 * then leave the storing to ChangeProperty, with the field's notify code and side effect. The
 * record is the source's part followed by these two values.
 */
#include "mediadata/CAudioCaptureDetection.h"

#include "PersistValues.h"

bool CAudioCaptureDetection::SetTestStatus(ETestStatus status) {
  return ChangeProperty(mTestStatus, ValidateTestStatus(status),
                        kAudioCaptureDetectionTestStatusCode,
                        &CAudioCaptureDetection::SideEffectTestStatusChanged);
}

bool CAudioCaptureDetection::SetAudioVolume(unsigned char volume) {
  return ChangeProperty(mAudioVolume, ValidateAudioVolume(volume),
                        kAudioCaptureDetectionAudioVolumeCode,
                        &CAudioCaptureDetection::SideEffectAudioVolumeChanged);
}

void CAudioCaptureDetection::Clean() {
  CAudioSource::Clean();
  // The value-initialised status is the enumeration's value 0, whatever name that has.
  mTestStatus = ETestStatus{};
  mAudioVolume = 0;
}

void CAudioCaptureDetection::SaveSelf(CPersistStorage& storage) const {
  CAudioSource::SaveSelf(storage);
  SaveEnum(storage, mTestStatus);
  storage.Save(mAudioVolume);
}

void CAudioCaptureDetection::LoadSelf(CPersistStorage& storage) {
  CAudioSource::LoadSelf(storage);
  // Same order as in SaveSelf, because the record is read in sequence.
  LoadEnum(storage, mTestStatus);
  storage.Load(mAudioVolume);
}
