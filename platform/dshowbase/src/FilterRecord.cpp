/*
 * Turns a filter's setup into a byte record and stores it under the filter's key in the registry.
 * EncodeFilterData walks the pins and their media types through CRecordWriter, which appends
 * fields with no padding. WriteFilterRecord puts those bytes beside the name and class id, and
 * EraseFilterRecord deletes the same key, which both find through InstanceKey.
 */
#include "FilterRecord.h"

#include <initializer_list>
#include <utility>

#include "win32/CodePage.h"
#include "win32/Registry.h"

namespace {

constexpr DWORD kLayoutVersion = 1;

// Pin flags of the layout.
constexpr DWORD kRendered = 0x1;
constexpr DWORD kOutput = 0x2;
constexpr DWORD kZero = 0x4;
constexpr DWORD kMany = 0x8;

std::string InstanceKey(REFCLSID clsid) {
  return "CLSID\\" + GuidToString(CLSID_LegacyAmFilterCategory) + "\\Instance\\" + GuidToString(clsid);
}

std::string Utf8(LPCWSTR text) {
  if (!text) return "";
  // A length of -1 makes the size include the terminating NUL: "Out" gives 4, and the NUL is
  // popped below to leave 3 bytes. Size 1 is an empty text and 0 a failed conversion; both give an
  // empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string converted(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
  converted.pop_back();
  return converted;
}

// Little-endian fields, as the layout lists them.
class CRecordWriter {
 public:
  void Put32(DWORD value) { PutBytes(value, 4); }
  void PutGuid(const GUID& guid) {
    PutBytes(guid.Data1, 4);
    PutBytes(guid.Data2, 2);
    PutBytes(guid.Data3, 2);
    for (const BYTE byte : guid.Data4) mBytes.push_back(static_cast<char>(byte));
  }
  // A null pointer is written as GUID_NULL, so the field takes 16 bytes either way.
  void PutGuid(const GUID* guid) { PutGuid(guid ? *guid : GUID_NULL); }
  // The length counts UTF-8 bytes without a NUL; a null text is written as length 0.
  void PutText(LPCWSTR text) {
    const std::string utf8 = Utf8(text);
    Put32(static_cast<DWORD>(utf8.size()));
    mBytes += utf8;
  }
  const std::string& Bytes() const { return mBytes; }

 private:
  void PutBytes(DWORD value, int count) {
    // Lowest byte first: 0x12345678 with count 4 becomes 78 56 34 12.
    for (int i = 0; i < count; ++i) mBytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }

  std::string mBytes;
};

DWORD PinFlags(const AMOVIESETUP_PIN& pin) {
  return (pin.bRendered ? kRendered : 0) | (pin.bOutput ? kOutput : 0) | (pin.bZero ? kZero : 0) |
         (pin.bMany ? kMany : 0);
}

LONG SetValue(HKEY key, const char* name, DWORD type, const std::string& bytes) {
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

// A text value with its terminating NUL.
std::string Text(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }

}  // namespace

// Fields have no offsets, so a reader depends on this exact order and on the counts and lengths.
// One pin named "In" with no connection hints and one media type takes 4 + 6 + 16 + 4 + 4 + 32 =
// 66 bytes after the 12-byte header, 78 in all.
std::string EncodeFilterData(const AMOVIESETUP_FILTER& setup) {
  CRecordWriter record;
  record.Put32(kLayoutVersion);
  record.Put32(setup.dwMerit);
  record.Put32(setup.nPins);
  for (UINT p = 0; p < setup.nPins; ++p) {
    const AMOVIESETUP_PIN& pin = setup.lpPin[p];
    record.Put32(PinFlags(pin));
    record.PutText(pin.strName);
    record.PutGuid(pin.clsConnectsToFilter);
    record.PutText(pin.strConnectsToPin);
    record.Put32(pin.nMediaTypes);
    for (UINT t = 0; t < pin.nMediaTypes; ++t) {
      record.PutGuid(pin.lpMediaType[t].clsMajorType);
      record.PutGuid(pin.lpMediaType[t].clsMinorType);
    }
  }
  return record.Bytes();
}

HRESULT WriteFilterRecord(const AMOVIESETUP_FILTER& setup) {
  HKEY key = nullptr;
  LONG error = RegCreateKeyExA(HKEY_CLASSES_ROOT, InstanceKey(*setup.clsID).c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
  if (error) return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
  const std::initializer_list<std::pair<const char*, std::pair<DWORD, std::string>>> values = {
      {"FriendlyName", {REG_SZ, Text(Utf8(setup.strName))}},
      {"CLSID", {REG_SZ, Text(GuidToString(*setup.clsID))}},
      {"FilterData", {REG_BINARY, EncodeFilterData(setup)}}};
  // The first failure ends the loop and stays in error; the key is closed either way, and an error
  // of 0 becomes S_OK.
  for (const auto& [name, value] : values)
    if ((error = SetValue(key, name, value.first, value.second))) break;
  RegCloseKey(key);
  return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}

HRESULT EraseFilterRecord(REFCLSID clsid) {
  const LONG error = RegDeleteKeyA(HKEY_CLASSES_ROOT, InstanceKey(clsid).c_str());
  return error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}
