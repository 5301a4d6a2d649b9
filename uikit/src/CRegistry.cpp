/*
 * Reads and writes one value, a text or a 32-bit number, in an INI file or in the registry. A
 * CIniProfile pointer decides: with one, section and key address its file; without one, the calls
 * go to the registry methods. Those walk from "software" through company and application to the
 * section, use its key and close it. The profile is borrowed and must stay alive as long as it is
 * used.
 */
#include "uikit/CRegistry.h"

#include <cstring>
#include <vector>

#include "NumberText.h"
#include "enginebase/StApplicationId.h"
#include "uikit/UApplicationUtils.h"
#include "win32/Profile.h"

namespace {

// Write access is requested even for reading, since missing keys are created along the way. Where
// it is refused, reads return their default and writes do nothing.
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
constexpr DWORD kIniTextLimit = 1023;  // of a 1,024-byte buffer: at most 1,022 characters
constexpr const char* kDefaultCompany = "Zelkin";

// Opens the key, or creates it if missing. A null parent gives null, so a chain of calls needs no
// check in between: the first failure carries through to the end.
HKEY CreateKey(HKEY parent, const char* name) {
  HKEY key = nullptr;
  if (!parent || RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key,
                                 nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

void Close(HKEY key) {
  if (key) RegCloseKey(key);
}

}  // namespace

CRegistry::CRegistry(const char* section, const char* key, CIniProfile* ini)
    : mIniProfile(ini), mSection(section), mKey(key) {}

CString CRegistry::GetCompanyKey() const { return mCompany.IsEmpty() ? CString(kDefaultCompany) : mCompany; }

CString CRegistry::GetApplicationKey() const {
  return mApplication.IsEmpty() ? UApplicationUtils::GetRegistryName(StApplicationId::Id()) : mApplication;
}

// Returns an open key that the caller must close, or null. The parent keys can be closed at once,
// because a subkey's handle does not depend on them.
HKEY CRegistry::GetAppRegistryKey() const {
  HKEY software = nullptr;
  if (RegOpenKeyExA(mCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, "software", 0, kAccess, &software) !=
      ERROR_SUCCESS)
    return nullptr;
  HKEY company = CreateKey(software, GetCompanyKey());
  HKEY application = CreateKey(company, GetApplicationKey());
  Close(software);
  Close(company);
  return application;
}

HKEY CRegistry::GetSectionKey() const {
  HKEY application = GetAppRegistryKey();
  HKEY section = CreateKey(application, mSection);
  Close(application);
  return section;
}

const char* CRegistry::IniFile() const { return mIniProfile->GetInitFile(); }

CString CRegistry::GetTextValue(const char* defaultValue) {
  if (!mIniProfile) return GetTextValueInRegistry(defaultValue);
  char text[kIniTextLimit + 1];
  GetPrivateProfileStringA(mSection, mKey, defaultValue ? defaultValue : "", text, kIniTextLimit, IniFile());
  return text;
}

ULONG CRegistry::GetValue(ULONG defaultValue) {
  if (!mIniProfile) return GetValueInRegistry(defaultValue);
  return GetPrivateProfileIntA(mSection, mKey, static_cast<INT>(defaultValue), IniFile());
}

void CRegistry::SetTextValue(const char* text) {
  if (!mIniProfile) return SetTextValueInRegistry(text);
  WritePrivateProfileStringA(mSection, mKey, text ? text : "", IniFile());
}

void CRegistry::SetValue(ULONG value) {
  if (!mIniProfile) return SetValueInRegistry(value);
  // Stored as signed decimal: 4294967295 is written as -1.
  WritePrivateProfileStringA(mSection, mKey, DecimalText(static_cast<LONG>(value)).c_str(),
                             IniFile());
}

CString CRegistry::GetTextValueInRegistry(const char* defaultValue) {
  HKEY key = GetSectionKey();
  DWORD size = 0;
  CString result = defaultValue;
  // This first query has no buffer and just asks for the size in bytes; the second one fetches the
  // text.
  if (key && RegQueryValueExA(key, mKey, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
    // Registry text may be stored without a terminator, so one zero byte is added: five bytes of
    // "hello" get a buffer of six.
    std::vector<char> text(size + 1, '\0');
    if (RegQueryValueExA(key, mKey, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS)
      result = text.data();
  }
  Close(key);
  return result;
}

ULONG CRegistry::GetValueInRegistry(ULONG defaultValue) {
  HKEY key = GetSectionKey();
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  // The stored type is not checked. Up to four bytes are taken as they are, so the text "1" reads
  // as 0x31, which is 49; anything longer fails and yields the default.
  const bool found = key && RegQueryValueExA(key, mKey, nullptr, nullptr, bytes, &size) == ERROR_SUCCESS;
  Close(key);
  if (!found) return defaultValue;
  // The lowest byte comes first, as SetValueInRegistry writes it: 10 27 00 00 in hex gives 0x2710,
  // which is 10000.
  return ULONG(bytes[0]) | ULONG(bytes[1]) << 8 | ULONG(bytes[2]) << 16 | ULONG(bytes[3]) << 24;
}

void CRegistry::SetTextValueInRegistry(const char* text) {
  HKEY key = GetSectionKey();
  const char* value = text ? text : "";
  // The size of a REG_SZ value includes the terminator: "ab" is stored as 3 bytes.
  if (key)
    RegSetValueExA(key, mKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(std::strlen(value) + 1));
  Close(key);
}

void CRegistry::SetValueInRegistry(ULONG value) {
  HKEY key = GetSectionKey();
  const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  if (key) RegSetValueExA(key, mKey, 0, REG_DWORD, bytes, sizeof bytes);
  Close(key);
}
