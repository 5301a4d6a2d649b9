#pragma once
// One registry hive in memory, and its text form:
//   key "Software" "Zelkin" "Lustrex"
//   value "Running" dword 0x00000001
//   value "Name" sz "text"          (REG_SZ with one terminating NUL)
//   value "Blob" hex 3 0a0b0c       (any other type and data)
// Names are quoted with \\ \" and \xHH escapes for control bytes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/Types.h"

using RegistryPath = std::vector<std::string>;

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::string data;
};

// Keys form a tree, each holding its own name only, so a key costs its own name whatever its
// depth. A key that has neither values nor sub-keys is written as its own line; other keys that
// hold no values are implied by the lines of their sub-keys.
class RegistryStore {
 public:
  // The bounds of a key path, as on Windows: deeper paths and longer names are refused.
  static constexpr std::size_t kMaxDepth = 512;
  static constexpr std::size_t kMaxNameLength = 255;
  // Within the length, and without '\\' or NUL (it could not be named through the calls).
  static bool IsValidName(const std::string& name);

  RegistryStore();

  // Lines that cannot be read are skipped, and so are keys beyond the bounds, with their values.
  static RegistryStore Parse(const std::string& text);
  std::string Serialize() const;

  bool HasKey(const RegistryPath& path) const;
  // Creates the key and its missing parents; true when it was missing. The path is within the
  // bounds.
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
    std::string name;  // as created
    std::vector<RegistryValue> values;
    std::map<std::string, std::unique_ptr<Key>> children;  // by case-folded name
  };

  Key* Find(const RegistryPath& path);
  const Key* Find(const RegistryPath& path) const;
  Key& Create(const RegistryPath& path, bool& created);
  // A value of the same name takes the new type and data, keeping its name's case.
  static void Set(Key& key, const RegistryValue& value);
  static void Serialize(const Key& key, std::vector<const std::string*>& path, std::string& text);

  std::unique_ptr<Key> mRoot;
};
