#pragma once
// The filter mapper's record of one registered filter. It lives in HKEY_CLASSES_ROOT under
// "CLSID\{category}\Instance\<instance>" as "FriendlyName" (REG_SZ, UTF-8), "CLSID" (REG_SZ, the
// filter's class id in registry form) and "FilterData" (REG_BINARY: merit, pins and their media
// types; docs/dshow.md gives the layout). The filter mapper and the base classes' self-registration
// write it; graph building and the device enumerator read it.
#include <optional>
#include <string>
#include <vector>

#include "dshow/FilterMapper.h"

// GUID_NULL stands for any type.
struct SRegisteredMediaType {
  GUID majorType;
  GUID subType;
};

struct SRegisteredPin {
  std::u16string name;
  bool rendered = false;
  bool output = false;
  bool zero = false;
  bool many = false;
  CLSID connectsToFilter{};
  std::u16string connectsToPin;
  std::vector<SRegisteredMediaType> mediaTypes;
};

struct SFilterData {
  DWORD merit = 0;
  std::vector<SRegisteredPin> pins;
};

struct SRegisteredFilter {
  std::string instance;  // the key name below "Instance"
  CLSID clsid{};
  std::u16string friendlyName;
  SFilterData data;
};

class UFilterRegistration {
 public:
  // Writes the record, replacing one of the same instance. A null category is
  // CLSID_LegacyAmFilterCategory and a null instance the filter's class id. E_INVALIDARG for an
  // empty instance or one holding a '\' (it would name another key), and for a record whose
  // version is not 1.
  static HRESULT Register(const CLSID* category, LPCOLESTR instance, REFCLSID filter, LPCWSTR name,
                          const REGFILTER2& data);
  // Removes the record; one that is not there is no error.
  static HRESULT Unregister(const CLSID* category, LPCOLESTR instance, REFCLSID filter);

  // The instance names of the category in the registry's order (sorted, case folded).
  static std::vector<std::string> Instances(REFCLSID category);
  // Every record of the category whose class id and filter data can be read, in that order.
  static std::vector<SRegisteredFilter> ReadCategory(REFCLSID category);

  // "CLSID\{category}\Instance\<instance>".
  static std::string InstanceKey(REFCLSID category, const std::string& instance);
  // The category and the instance's key name that a registration of these arguments uses; no name
  // for an instance that is refused.
  static REFCLSID Category(const CLSID* category);
  static std::optional<std::string> InstanceName(LPCOLESTR instance, REFCLSID filter);

  // The FilterData bytes of a record, and back; none for bytes that are not one whole record.
  static std::string EncodeFilterData(const REGFILTER2& data);
  static std::optional<SFilterData> DecodeFilterData(const std::string& bytes);
};
