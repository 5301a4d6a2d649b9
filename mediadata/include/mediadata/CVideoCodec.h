#pragma once
// The video encoder of an output and its quality. The encoder is chosen by its catalogue name;
// the stored type is what records of old versions named instead, and what an encoder is looked
// up by when the chosen one cannot be written.
#include "mediadata/CPersistClass.h"
#include "mediatypes/MediaTypes.h"

constexpr LONG kVideoCodecDisplayNameCode = MakeFourCharCode("vcoe");
constexpr LONG kVideoCodecDeviceNameCode = MakeFourCharCode("vcof");
constexpr LONG kVideoCodecQualityCode = MakeFourCharCode("vcog");
constexpr LONG kVideoCodecAsIsCode = MakeFourCharCode("vcoh");

class CVideoCodec : public CPersistClass<CVideoCodec, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vcod");
  static const CMetaClass sMetaClass;

  EVideoType GetTempVideoType() const { return mStoredType; }

  bool SetDisplayName(const char* name);
  CString GetDisplayName() const { return mDisplayName; }
  bool SetDeviceName(const char* name);
  CString GetDeviceName() const { return mDeviceName; }
  // 0 to 100; more becomes 100.
  bool SetQuality(unsigned char quality);
  unsigned char GetQuality() const { return mQuality; }
  bool SetAsIs(bool asIs);
  bool GetAsIs() const { return mAsIs; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual CString ValidateDisplayName(const char* name) const { return name; }
  virtual void SideEffectDisplayNameChanged() {}
  virtual CString ValidateDeviceName(const char* name) const { return name; }
  virtual void SideEffectDeviceNameChanged() {}
  virtual unsigned char ValidateQuality(unsigned char quality) const;
  virtual void SideEffectQualityChanged() {}
  virtual bool ValidateAsIs(bool asIs) const { return asIs; }
  virtual void SideEffectAsIsChanged() {}

 private:
  EVideoType mStoredType = kVideoMjpeg;
  CString mDisplayName;
  CString mDeviceName;
  unsigned char mQuality = 75;
  bool mAsIs = false;
};
