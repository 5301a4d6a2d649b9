/*
 * Holds a codec version and a profile name, both changed through validation and ChangeProperty.
 * The record has the version before the profile, and loading depends on that order.
 */
#include "mediadata/CWmCodec.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"

bool CWmCodec::SetVersion(unsigned short version) {
  return ChangeProperty(mVersion, ValidateVersion(version), kWmCodecVersionCode,
                        &CWmCodec::SideEffectVersionChanged);
}

bool CWmCodec::SetProfile(const char* profile) {
  return ChangeProperty(mProfile, ValidateProfile(profile), kWmCodecProfileCode,
                        &CWmCodec::SideEffectProfileChanged);
}

void CWmCodec::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  storage.Save(mVersion);
  SaveText(storage, mProfile);
}

void CWmCodec::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  // The codec's own value, separate from what the base part reads.
  storage.Load(mVersion);
  UPersistUtils::Load(storage, mProfile);
}
