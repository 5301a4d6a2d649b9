/*
 * Holds the device, connector and recording level of a sound source. Setters validate and hand
 * over to ChangeProperty, and only the volume is restricted here. The record gained the level
 * later, so loading depends on its version.
 */
#include "mediadata/CAudioSource.h"

#include <algorithm>

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"

bool CAudioSource::SetDevice(const char* device) {
  return ChangeProperty(mDevice, ValidateDevice(device), kAudioSourceDeviceCode,
                        &CAudioSource::SideEffectDeviceChanged);
}

bool CAudioSource::SetConnector(const char* connector) {
  return ChangeProperty(mConnector, ValidateConnector(connector), kAudioSourceConnectorCode,
                        &CAudioSource::SideEffectConnectorChanged);
}

bool CAudioSource::SetAutoVolume(bool automatic) {
  return ChangeProperty(mAutoVolume, ValidateAutoVolume(automatic), kAudioSourceAutoVolumeCode,
                        &CAudioSource::SideEffectAutoVolumeChanged);
}

unsigned char CAudioSource::ValidateVolume(unsigned char volume) const {
  // 150 becomes 100 and 0 stays 0. The explicit type is needed because the literal 100 is an int
  // and std::min wants both arguments alike.
  return std::min<unsigned char>(volume, 100);
}

bool CAudioSource::SetVolume(unsigned char volume) {
  return ChangeProperty(mVolume, ValidateVolume(volume), kAudioSourceVolumeCode,
                        &CAudioSource::SideEffectVolumeChanged);
}

void CAudioSource::Clean() {
  CPersistObject::Clean();
  // Only the level is reset, to automatic and 50; device and connector are not touched here.
  mAutoVolume = true;
  mVolume = 50;
}

void CAudioSource::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  SaveText(storage, mDevice);
  SaveText(storage, mConnector);
  storage.Save(mAutoVolume);
  storage.Save(mVolume);
}

// Old records knew no level.
void CAudioSource::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mDevice);
  UPersistUtils::Load(storage, mConnector);
  // Reading on would take bytes that belong to whatever follows in the storage. Both level values
  // then stay as they were before the load.
  if (GetVersion() <= kLastOldRecordVersion) return;
  storage.Load(mAutoVolume);
  storage.Load(mVolume);
}
