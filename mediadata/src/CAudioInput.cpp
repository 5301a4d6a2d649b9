/*
 * Adds a duration and an audio format to the media info of a source. The duration's setter, saving
 * and loading are separate methods, so that a derived class can reuse them.
 */
#include "mediadata/CAudioInput.h"

#include "enginebase/CPersistStorage.h"

bool CAudioInput::SetDuration(double seconds) {
  return ChangeDuration(seconds, kAudioInputDurationCode);
}

// The caller names the notify code, which lets one stored duration be announced under the code of
// another class.
bool CAudioInput::ChangeDuration(double seconds, LONG code) {
  return ChangeProperty(mDuration, ValidateDuration(seconds), code,
                        &CAudioInput::SideEffectDurationChanged);
}

void CAudioInput::SaveDuration(CPersistStorage& storage) const { storage.Save(mDuration); }

void CAudioInput::LoadDuration(CPersistStorage& storage) { storage.Load(mDuration); }

void CAudioInput::Clean() {
  CMediaInfo::Clean();
  mAudioInfo.Clean();
}

void CAudioInput::SaveSelf(CPersistStorage& storage) const {
  CMediaInfo::SaveSelf(storage);
  SaveDuration(storage);
  mAudioInfo.Save(storage);
}

void CAudioInput::LoadSelf(CPersistStorage& storage) {
  CMediaInfo::LoadSelf(storage);
  LoadDuration(storage);
  mAudioInfo.Load(storage);
}
