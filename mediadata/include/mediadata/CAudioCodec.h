#pragma once
// The audio encoder of an output and the audio format it writes. The encoder is chosen by its
// catalogue name; the stored type is what records of old versions named instead, and what an
// encoder is looked up by when the chosen one does not suit the container.
#include "mediadata/CAudioInfo.h"

constexpr LONG kAudioCodecDisplayNameCode = MakeFourCharCode("acod");
constexpr LONG kAudioCodecDeviceNameCode = MakeFourCharCode("acoe");
constexpr LONG kAudioCodecBitrateCode = MakeFourCharCode("acof");
constexpr LONG kAudioCodecAsIsCode = MakeFourCharCode("acog");
constexpr LONG kAudioCodecKeepInfoCode = MakeFourCharCode("acoh");

class CAudioCodec : public CPersistClass<CAudioCodec, CAudioInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("acoc");
  static const CMetaClass sMetaClass;

  // 44100 Hz, 2 channels, 16 bits, 1048576 bits per second, PCM as the stored type.
  CAudioCodec();

  EAudioType GetTempAudioType() const { return mStoredType; }

  bool SetDisplayName(const char* name);
  CString GetDisplayName() const { return mDisplayName; }
  bool SetDeviceName(const char* name);
  CString GetDeviceName() const { return mDeviceName; }
  // Bits per second.
  bool SetBitrate(ULONG bitrate);
  ULONG GetBitrate() const { return mBitrate; }
  bool SetAsIs(bool asIs);
  bool GetAsIs() const { return mAsIs; }
  // Keep the input's audio format.
  bool SetKeepInfo(bool keepInfo);
  bool GetKeepInfo() const { return mKeepInfo; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual CString ValidateDisplayName(const char* name) const { return name; }
  virtual void SideEffectDisplayNameChanged() {}
  virtual CString ValidateDeviceName(const char* name) const { return name; }
  virtual void SideEffectDeviceNameChanged() {}
  virtual ULONG ValidateBitrate(ULONG bitrate) const { return bitrate; }
  virtual void SideEffectBitrateChanged() {}
  virtual bool ValidateAsIs(bool asIs) const { return asIs; }
  virtual void SideEffectAsIsChanged() {}
  virtual bool ValidateKeepInfo(bool keepInfo) const { return keepInfo; }
  virtual void SideEffectKeepInfoChanged() {}

 private:
  EAudioType mStoredType = kAudioPcm;
  CString mDisplayName;
  CString mDeviceName;
  ULONG mBitrate = 0x100000;
  bool mAsIs = false;
  bool mKeepInfo = false;
};
