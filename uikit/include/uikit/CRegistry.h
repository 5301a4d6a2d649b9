#pragma once
// The accessor of one named setting: a value of a section below the maker's registry key
// (hive \ "software" \ company \ application \ section), or a key of a section of an ini file
// when it is given an ini profile. Made where a value is needed, used once and dropped; it keeps
// no key open. Nothing is reported: reads fall back to their default, failed writes change nothing.
#include "mfc/CString.h"
#include "uikit/CIniProfile.h"
#include "win32/Registry.h"

class CRegistry {
 public:
  CRegistry(const char* section, const char* key, CIniProfile* ini = nullptr);
  CRegistry(const CRegistry&) = default;  // the ini profile is shared, not copied
  CRegistry& operator=(const CRegistry&) = default;
  virtual ~CRegistry() = default;

  void SetIniFile(CIniProfile* ini) { mIniProfile = ini; }
  void SetSection(const char* section) { mSection = section; }
  void SetKey(const char* key) { mKey = key; }
  void SetCompany(const char* company) { mCompany = company; }
  void SetApplication(const char* application) { mApplication = application; }
  // HKEY_CURRENT_USER when true (the default), else HKEY_LOCAL_MACHINE.
  void SetCurrentUser(bool currentUser) { mCurrentUser = currentUser; }

  // The stored names, or "Zelkin" and the running application's registry name when empty.
  CString GetCompanyKey() const;
  CString GetApplicationKey() const;

  // Open keys of hive \ "software" \ company \ application, and of its section, created when
  // missing (reads create them too); null on failure. The caller closes them.
  HKEY GetAppRegistryKey() const;
  HKEY GetSectionKey() const;

  // The ini file when there is a profile, else the registry.
  virtual CString GetTextValue(const char* defaultValue);
  virtual ULONG GetValue(ULONG defaultValue);
  virtual void SetTextValue(const char* text);
  virtual void SetValue(ULONG value);

  // Always the registry. Texts are REG_SZ; numbers are REG_DWORD, and any value of at most four
  // bytes reads as a little-endian number whatever its type.
  virtual CString GetTextValueInRegistry(const char* defaultValue);
  virtual ULONG GetValueInRegistry(ULONG defaultValue);
  virtual void SetTextValueInRegistry(const char* text);
  virtual void SetValueInRegistry(ULONG value);

 private:
  const char* IniFile() const;

  CIniProfile* mIniProfile;
  CString mCompany;
  CString mApplication;
  CString mSection;
  CString mKey;
  bool mCurrentUser = true;
};
