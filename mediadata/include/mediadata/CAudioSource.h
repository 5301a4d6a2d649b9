#pragma once
// Where a recording's sound comes from: a sound input device, one of its input lines, and the
// recording level.
#include "mediadata/CPersistClass.h"

constexpr LONG kAudioSourceDeviceCode = MakeFourCharCode("asrd");
constexpr LONG kAudioSourceConnectorCode = MakeFourCharCode("asre");
constexpr LONG kAudioSourceAutoVolumeCode = MakeFourCharCode("asrf");
constexpr LONG kAudioSourceVolumeCode = MakeFourCharCode("asrg");

class CAudioSource : public CPersistClass<CAudioSource, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("asrc");
  static const CMetaClass sMetaClass;

  bool SetDevice(const char* device);
  const CString& GetDevice() const { return mDevice; }
  // The device's input line.
  bool SetConnector(const char* connector);
  const CString& GetConnector() const { return mConnector; }
  // The level is set automatically; true at first.
  bool SetAutoVolume(bool automatic);
  bool GetAutoVolume() const { return mAutoVolume; }
  // The manual level, 0 to 100 (more becomes 100); 50 at first.
  bool SetVolume(unsigned char volume);
  unsigned char GetVolume() const { return mVolume; }

  // Automatic level at 50.
  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  // A record of an old version ends after the connector; the level is then the one Clean set.
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual CString ValidateDevice(const char* device) const { return device; }
  virtual void SideEffectDeviceChanged() {}
  virtual CString ValidateConnector(const char* connector) const { return connector; }
  virtual void SideEffectConnectorChanged() {}
  virtual bool ValidateAutoVolume(bool automatic) const { return automatic; }
  virtual void SideEffectAutoVolumeChanged() {}
  virtual unsigned char ValidateVolume(unsigned char volume) const;
  virtual void SideEffectVolumeChanged() {}

 private:
  CString mDevice;
  CString mConnector;
  bool mAutoVolume = true;
  unsigned char mVolume = 50;
};
