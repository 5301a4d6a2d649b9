/*
 * Holds the basic audio format: type, sample rate, channels and bits per sample. A setter passes
 * its value through a virtual Validate method, so a derived class can restrict it, and
 * ChangeProperty gets the result with the notify code and side effect.
 */
#include "mediadata/CAudioInfo.h"

#include "PersistValues.h"

bool CAudioInfo::SetAudioType(EAudioType type) {
  return ChangeProperty(mAudioType, ValidateAudioType(type), kAudioInfoAudioTypeCode,
                        &CAudioInfo::SideEffectAudioTypeChanged);
}

bool CAudioInfo::SetSampleRate(ULONG rate) {
  return ChangeProperty(mSampleRate, ValidateSampleRate(rate), kAudioInfoSampleRateCode,
                        &CAudioInfo::SideEffectSampleRateChanged);
}

bool CAudioInfo::SetChannelCount(unsigned short count) {
  return ChangeProperty(mChannelCount, ValidateChannelCount(count), kAudioInfoChannelCountCode,
                        &CAudioInfo::SideEffectChannelCountChanged);
}

bool CAudioInfo::SetBitsPerSample(unsigned short bits) {
  return ChangeProperty(mBitsPerSample, ValidateBitsPerSample(bits), kAudioInfoBitsPerSampleCode,
                        &CAudioInfo::SideEffectBitsPerSampleChanged);
}

void CAudioInfo::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  // This block also opens the record of CAudioCodec, so a field added here shifts everything that
  // follows there. LoadSelf has to change with it.
  SaveEnum(storage, mAudioType);
  storage.Save(mSampleRate);
  storage.Save(mChannelCount);
  storage.Save(mBitsPerSample);
}

void CAudioInfo::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  LoadEnum(storage, mAudioType);
  storage.Load(mSampleRate);
  storage.Load(mChannelCount);
  storage.Load(mBitsPerSample);
}
