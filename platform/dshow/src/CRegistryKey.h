#pragma once
// A key of HKEY_CLASSES_ROOT, opened or created for the call's duration and closed on scope exit.
#include <optional>
#include <string>
#include <vector>

#include "win32/Registry.h"

// A value's type and bytes as stored.
struct SRegistryValue {
  DWORD type = REG_NONE;
  std::string bytes;
};

class CRegistryKey {
 public:
  // An invalid key (false) when it does not exist or cannot be made.
  static CRegistryKey Open(const std::string& path);
  static CRegistryKey Create(const std::string& path);

  CRegistryKey(CRegistryKey&& other) noexcept;
  CRegistryKey& operator=(CRegistryKey&&) = delete;
  CRegistryKey(const CRegistryKey&) = delete;
  ~CRegistryKey();

  explicit operator bool() const { return mKey != nullptr; }
  // The error of the open or create that made the key.
  LONG Error() const { return mError; }

  // A REG_SZ holding the UTF-8 text and its NUL.
  LONG SetText(const char* name, const std::string& text);
  LONG SetBinary(const char* name, const std::string& bytes);
  std::optional<SRegistryValue> Query(const char* name) const;
  // A REG_SZ value without its terminating NUL; none for another type.
  std::optional<std::string> QueryText(const char* name) const;
  std::vector<std::string> SubKeyNames() const;

 private:
  CRegistryKey(HKEY key, LONG error) : mKey(key), mError(error) {}

  HKEY mKey;
  LONG mError;
};
