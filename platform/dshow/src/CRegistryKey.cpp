/*
 * Wraps a registry handle so that it is closed exactly once, and reads and writes values through
 * it. Open and Create return an object even on failure, with a null handle and the error kept, so
 * callers test it before using the other methods. Values are held as raw bytes with their type,
 * and QueryText interprets those of type REG_SZ.
 */
#include "CRegistryKey.h"

#include <utility>

CRegistryKey CRegistryKey::Open(const std::string& path) {
  HKEY key = nullptr;
  const LONG error = RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key);
  return CRegistryKey(error == ERROR_SUCCESS ? key : nullptr, error);
}

CRegistryKey CRegistryKey::Create(const std::string& path) {
  HKEY key = nullptr;
  const LONG error = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  return CRegistryKey(error == ERROR_SUCCESS ? key : nullptr, error);
}

// The source loses its handle, so its destructor does not close the key that now belongs to this
// object.
CRegistryKey::CRegistryKey(CRegistryKey&& other) noexcept
    : mKey(std::exchange(other.mKey, nullptr)), mError(other.mError) {}

CRegistryKey::~CRegistryKey() {
  if (mKey) RegCloseKey(mKey);
}

LONG CRegistryKey::SetText(const char* name, const std::string& text) {
  // The size counts the NUL, which c_str() guarantees: "abc" is stored as 4 bytes.
  return RegSetValueExA(mKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

LONG CRegistryKey::SetBinary(const char* name, const std::string& bytes) {
  return RegSetValueExA(mKey, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

std::optional<SRegistryValue> CRegistryKey::Query(const char* name) const {
  SRegistryValue value;
  DWORD size = 0;
  // The first call, without a buffer, only asks for the size. If the value grows before the second
  // call, that call fails and the answer is none.
  if (RegQueryValueExA(mKey, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  value.bytes.resize(size);
  if (RegQueryValueExA(mKey, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The second call sets size to the bytes it really wrote, which can be fewer if the value shrank
  // in between.
  value.bytes.resize(size);
  return value;
}

std::optional<std::string> CRegistryKey::QueryText(const char* name) const {
  const std::optional<SRegistryValue> value = Query(name);
  if (!value || value->type != REG_SZ) return std::nullopt;
  // Building from c_str() stops at the first NUL, and also works for a value stored without one.
  return std::string(value->bytes.c_str());
}

std::vector<std::string> CRegistryKey::SubKeyNames() const {
  std::vector<std::string> names;
  std::string name(256, '\0');
  DWORD index = 0;
  for (;;) {
    // The call overwrites size with the name's length, so the full buffer size is set again each
    // time round.
    DWORD size = static_cast<DWORD>(name.size());
    const LONG error = RegEnumKeyExA(mKey, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_MORE_DATA) {
      // The index stays, so the same key is asked for again with twice the room.
      name.resize(name.size() * 2);
    } else if (error == ERROR_SUCCESS) {
      names.emplace_back(name.c_str(), size);
      ++index;
    } else {
      // The end of the list and any other error both finish here, with the names gathered so far.
      return names;
    }
  }
}
