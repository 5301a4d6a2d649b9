/*
 * Extends the audio format with the choice of an encoder, its bitrate and two flags. Setters
 * validate and then pass the notify code and side effect to ChangeProperty. Records are written
 * with the encoder's names, while loading also understands older ones that hold a type instead.
 */
#include "mediadata/CAudioCodec.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"

CAudioCodec::CAudioCodec() {
  // The starting format is CD quality: 44100 Hz, stereo, 16 bits.
  SetSampleRate(44100);
  SetChannelCount(2);
  SetBitsPerSample(16);
}

bool CAudioCodec::SetDisplayName(const char* name) {
  return ChangeProperty(mDisplayName, ValidateDisplayName(name), kAudioCodecDisplayNameCode,
                        &CAudioCodec::SideEffectDisplayNameChanged);
}

bool CAudioCodec::SetDeviceName(const char* name) {
  return ChangeProperty(mDeviceName, ValidateDeviceName(name), kAudioCodecDeviceNameCode,
                        &CAudioCodec::SideEffectDeviceNameChanged);
}

bool CAudioCodec::SetBitrate(ULONG bitrate) {
  return ChangeProperty(mBitrate, ValidateBitrate(bitrate), kAudioCodecBitrateCode,
                        &CAudioCodec::SideEffectBitrateChanged);
}

bool CAudioCodec::SetAsIs(bool asIs) {
  return ChangeProperty(mAsIs, ValidateAsIs(asIs), kAudioCodecAsIsCode,
                        &CAudioCodec::SideEffectAsIsChanged);
}

bool CAudioCodec::SetKeepInfo(bool keepInfo) {
  return ChangeProperty(mKeepInfo, ValidateKeepInfo(keepInfo), kAudioCodecKeepInfoCode,
                        &CAudioCodec::SideEffectKeepInfoChanged);
}

void CAudioCodec::SaveSelf(CPersistStorage& storage) const {
  CAudioInfo::SaveSelf(storage);
  SaveText(storage, mDisplayName);
  SaveText(storage, mDeviceName);
  storage.Save(mBitrate);
  storage.Save(mAsIs);
  storage.Save(mKeepInfo);
}

void CAudioCodec::LoadSelf(CPersistStorage& storage) {
  CAudioInfo::LoadSelf(storage);
  // The two layouts differ only here. Each branch must read exactly what its version stored, or
  // the bitrate and flags after it would be read from the wrong place. An old record leaves both
  // names as they were and fills only the stored type.
  if (GetVersion() > kLastOldRecordVersion) {
    UPersistUtils::Load(storage, mDisplayName);
    UPersistUtils::Load(storage, mDeviceName);
  } else {
    LoadEnum(storage, mStoredType);
  }
  storage.Load(mBitrate);
  storage.Load(mAsIs);
  storage.Load(mKeepInfo);
}
