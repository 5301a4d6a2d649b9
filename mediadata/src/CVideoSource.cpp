/*
 * Holds the capture device name and whether sound is captured with it. The setters go through
 * validation and ChangeProperty, whereas loading fills the fields directly.
 */
#include "mediadata/CVideoSource.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"

bool CVideoSource::SetDevice(const char* device) {
  return ChangeProperty(mDevice, ValidateDevice(device), kVideoSourceDeviceCode,
                        &CVideoSource::SideEffectDeviceChanged);
}

bool CVideoSource::SetCaptureAudio(bool capture) {
  return ChangeProperty(mCaptureAudio, ValidateCaptureAudio(capture), kVideoSourceCaptureAudioCode,
                        &CVideoSource::SideEffectCaptureAudioChanged);
}

void CVideoSource::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  SaveText(storage, mDevice);
  storage.Save(mCaptureAudio);
}

void CVideoSource::LoadSelf(CPersistStorage& storage) {
  // Base part, device and flag must be read in the order SaveSelf wrote them.
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mDevice);
  storage.Load(mCaptureAudio);
}
