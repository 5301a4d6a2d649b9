/*
 * Describes one track of an audio CD and keeps dependent values in step through side effects. The
 * audio flag decides whether the track can be checked, and the block count gives the duration.
 * Cleaning and loading write the fields directly, so neither side effect runs then.
 */
#include "mediadata/CAudioCdTrack.h"

#include "enginebase/CPersistStorage.h"

CAudioCdTrack::CAudioCdTrack() {
  // The CD audio format: 44100 samples a second x 2 channels x 2 bytes are 176400 bytes a second.
  CAudioInfo& format = GetAudioInfo();
  format.SetAudioType(kAudioPcm);
  format.SetBitsPerSample(16);
  format.SetChannelCount(2);
  format.SetSampleRate(44100);
}

bool CAudioCdTrack::SetTrackNumber(unsigned char number) {
  return ChangeProperty(mTrackNumber, ValidateTrackNumber(number), kAudioCdTrackTrackNumberCode,
                        &CAudioCdTrack::SideEffectTrackNumberChanged);
}

bool CAudioCdTrack::SetIsAudioTrack(bool audio) {
  return ChangeProperty(mIsAudioTrack, ValidateIsAudioTrack(audio), kAudioCdTrackIsAudioTrackCode,
                        &CAudioCdTrack::SideEffectIsAudioTrackChanged);
}

// A track that becomes an audio track is checked at once, and one that stops being one is
// unchecked. ValidateChecked reads the flag, so it has to be stored before this runs.
void CAudioCdTrack::SideEffectIsAudioTrackChanged() { SetChecked(mIsAudioTrack); }

bool CAudioCdTrack::SetStartAddress(ULONG block) {
  return ChangeProperty(mStartAddress, ValidateStartAddress(block), kAudioCdTrackStartAddressCode,
                        &CAudioCdTrack::SideEffectStartAddressChanged);
}

bool CAudioCdTrack::SetBlockCount(ULONG count) {
  return ChangeProperty(mBlockCount, ValidateBlockCount(count), kAudioCdTrackBlockCountCode,
                        &CAudioCdTrack::SideEffectBlockCountChanged);
}

void CAudioCdTrack::SideEffectBlockCountChanged() {
  // At the 75 blocks a second of a CD, 13500 blocks last 180 s.
  CAudioInput::SetDuration(mBlockCount / kBlocksPerSecond);
}

// SetChecked(true) on a data track therefore stores false.
bool CAudioCdTrack::ValidateChecked(bool checked) const { return checked && mIsAudioTrack; }

bool CAudioCdTrack::SetChecked(bool checked) {
  return ChangeProperty(mChecked, ValidateChecked(checked), kAudioCdTrackCheckedCode,
                        &CAudioCdTrack::SideEffectCheckedChanged);
}

void CAudioCdTrack::Clean() {
  CAudioInput::Clean();
  mTrackNumber = 0;
  mIsAudioTrack = false;
  mStartAddress = 0;
  mBlockCount = 0;
  mChecked = false;
}

void CAudioCdTrack::SaveSelf(CPersistStorage& storage) const {
  // Goes past CAudioInput to CPersistObject, so the media info, duration and audio format are not
  // in the record. LoadSelf skips the same part.
  CPersistObject::SaveSelf(storage);
  storage.Save(mTrackNumber);
  storage.Save(mIsAudioTrack);
  storage.Save(mStartAddress);
  storage.Save(mBlockCount);
  storage.Save(mChecked);
}

void CAudioCdTrack::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  storage.Load(mTrackNumber);
  storage.Load(mIsAudioTrack);
  storage.Load(mStartAddress);
  storage.Load(mBlockCount);
  storage.Load(mChecked);
}
