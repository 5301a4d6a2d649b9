/*
 * Keeps a video codec's names, quality and as-is flag, and reads and writes them as one record.
 * Each setter validates its value and hands it to ChangeProperty with the property's own notice
 * code and side effect. SaveSelf and LoadSelf must visit the fields in the same order.
 */
#include "mediadata/CVideoCodec.h"

#include <algorithm>

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"

bool CVideoCodec::SetDisplayName(const char* name) {
  return ChangeProperty(mDisplayName, ValidateDisplayName(name), kVideoCodecDisplayNameCode,
                        &CVideoCodec::SideEffectDisplayNameChanged);
}

bool CVideoCodec::SetDeviceName(const char* name) {
  return ChangeProperty(mDeviceName, ValidateDeviceName(name), kVideoCodecDeviceNameCode,
                        &CVideoCodec::SideEffectDeviceNameChanged);
}

// Caps the quality at 100, so 250 is stored as 100.
unsigned char CVideoCodec::ValidateQuality(unsigned char quality) const {
  return std::min<unsigned char>(quality, 100);
}

bool CVideoCodec::SetQuality(unsigned char quality) {
  return ChangeProperty(mQuality, ValidateQuality(quality), kVideoCodecQualityCode,
                        &CVideoCodec::SideEffectQualityChanged);
}

bool CVideoCodec::SetAsIs(bool asIs) {
  return ChangeProperty(mAsIs, ValidateAsIs(asIs), kVideoCodecAsIsCode,
                        &CVideoCodec::SideEffectAsIsChanged);
}

void CVideoCodec::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  SaveText(storage, mDisplayName);
  SaveText(storage, mDeviceName);
  storage.Save(mQuality);
  storage.Save(mAsIs);
}

void CVideoCodec::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  if (GetVersion() > kLastOldRecordVersion) {
    UPersistUtils::Load(storage, mDisplayName);
    UPersistUtils::Load(storage, mDeviceName);
  } else {
    // Reading names here would take the type's bytes as text and shift the quality and flag that
    // follow.
    LoadEnum(storage, mStoredType);
  }
  storage.Load(mQuality);
  storage.Load(mAsIs);
}
