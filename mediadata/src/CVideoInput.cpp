/*
 * Adds a duration and video info to an audio input; cleaning, saving and loading handle the audio
 * part first, then the video info.
 */
#include "mediadata/CVideoInput.h"

bool CVideoInput::SetDuration(double seconds) {
  return ChangeDuration(seconds, kVideoInputDurationCode);
}

void CVideoInput::Clean() {
  CAudioInput::Clean();
  mVideoInfo.Clean();
}

void CVideoInput::SaveSelf(CPersistStorage& storage) const {
  CAudioInput::SaveSelf(storage);
  SaveDuration(storage);
  mVideoInfo.Save(storage);
}

void CVideoInput::LoadSelf(CPersistStorage& storage) {
  CAudioInput::LoadSelf(storage);
  LoadDuration(storage);
  mVideoInfo.Load(storage);
}
