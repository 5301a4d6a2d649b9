#pragma once
// The Windows Media format version and the profile the Windows Media writer uses.
#include "mediadata/CPersistClass.h"

// The notify code of the version equals the class's type code: listeners check the sender too.
constexpr LONG kWmCodecVersionCode = MakeFourCharCode("wmcd");
constexpr LONG kWmCodecProfileCode = MakeFourCharCode("wmce");

class CWmCodec : public CPersistClass<CWmCodec, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("wmcd");
  static const CMetaClass sMetaClass;

  // The format version; it hides the record version, which is CPersistObject::GetVersion().
  bool SetVersion(unsigned short version);
  unsigned short GetVersion() const { return mVersion; }
  bool SetProfile(const char* profile);
  const CString& GetProfile() const { return mProfile; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual unsigned short ValidateVersion(unsigned short version) const { return version; }
  virtual void SideEffectVersionChanged() {}
  virtual CString ValidateProfile(const char* profile) const { return profile; }
  virtual void SideEffectProfileChanged() {}

 private:
  unsigned short mVersion = 8;
  CString mProfile;
};
