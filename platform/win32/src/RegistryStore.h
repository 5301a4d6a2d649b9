#pragma once
// One registry hive in memory, and its text form:
//   key "Software" "Zelkin" "Lustrex"
//   value "Running" dword 0x00000001
//   value "Name" sz "text"          (REG_SZ with one terminating NUL)
//   value "Blob" hex 3 0a0b0c       (any other type and data)
// Names are quoted with \\ \" and \xHH escapes for control bytes.
#include <map>
#include <string>
#include <vector>

#include "win32/Types.h"

using RegistryPath = std::vector<std::string>;

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::string data;
};

class RegistryStore {
 public:
  // Lines that cannot be read are skipped.
  static RegistryStore Parse(const std::string& text);
  std::string Serialize() const;

  bool HasKey(const RegistryPath& path) const;
  // Creates the key and its missing parents; true when it was missing.
  bool CreateKey(const RegistryPath& path);
  // The names of the key's direct sub-keys, sorted by their case-folded form.
  std::vector<std::string> SubKeyNames(const RegistryPath& path) const;
  // ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, or ERROR_ACCESS_DENIED for a key with sub-keys.
  LONG DeleteKey(const RegistryPath& path);

  const RegistryValue* FindValue(const RegistryPath& path, const std::string& name) const;
  // The key must exist.
  void SetValue(const RegistryPath& path, const RegistryValue& value);
  bool DeleteValue(const RegistryPath& path, const std::string& name);

 private:
  struct Key {
    RegistryPath path;
    std::vector<RegistryValue> values;
  };

  static std::string Id(const RegistryPath& path);
  Key* Find(const RegistryPath& path);
  const Key* Find(const RegistryPath& path) const;

  std::map<std::string, Key> mKeys;  // by case-folded path; the root is always present
};
