/*
 * Ties class ids to module files through the registry. Registering resolves an address in the
 * calling module to a file path and stores it under the class's server key, where
 * RegisteredServerPath reads it back when an object is to be created. The helpers pass Win32 error
 * codes among themselves, and the public functions turn these into HRESULTs at the last step.
 * Nothing is cached here, so each call sees the registry as it is at that moment.
 */
#include "com/InprocServer.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ServerRegistration.h"
#include "win32/CodePage.h"
#include "win32/Registry.h"

namespace {

constexpr const char* kServerKey = "InprocServer32";

std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + GuidToString(clsid); }
std::string ServerKey(REFCLSID clsid) { return ClassKey(clsid) + "\\" + kServerKey; }

// Lets unique_ptr own a registry key, so that each early return closes it; a null key is never
// passed in.
struct KeyCloser {
  void operator()(HKEY__* key) const { RegCloseKey(key); }
};
using ScopedKey = std::unique_ptr<HKEY__, KeyCloser>;

// The stored size counts the terminating NUL: "Both" goes in as 5 bytes.
LONG SetText(HKEY key, const char* valueName, const std::string& text) {
  return RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

// Creates the key and writes its text values; the first failure wins.
LONG WriteKey(const std::string& path, std::initializer_list<std::pair<const char*, std::string>> values) {
  HKEY created = nullptr;
  if (const LONG error = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_WRITE, nullptr, &created, nullptr))
    return error;
  const ScopedKey key(created);
  // Values are written in list order, and those written before a failure stay in the key.
  for (const auto& [name, text] : values)
    if (const LONG error = SetText(key.get(), name, text)) return error;
  return ERROR_SUCCESS;
}

std::string Utf8(LPCWSTR text) {
  if (!text) return "";
  // The length -1 makes the conversion run to the terminating NUL and count it: "Aé" measures 1 +
  // 2 + 1 = 4 bytes.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // A failed measurement still gets one character, so that pop_back below has something to remove
  // and the result is empty. Otherwise pop_back takes off the converted NUL.
  std::string converted(size > 0 ? size : 1, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
  converted.pop_back();
  return converted;
}

// The canonical path of the loaded module that holds the address; empty when there is none.
std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname) return "";
  return CanonicalModulePath(info.dli_fname);
}

LONG DeleteKeyIfPresent(const std::string& path) {
  const LONG error = RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
  // A missing key counts as deleted, which lets a class be unregistered twice.
  return error == ERROR_FILE_NOT_FOUND ? LONG(ERROR_SUCCESS) : error;
}

}  // namespace

HRESULT RegisterInprocServer(REFCLSID clsid, LPCWSTR name, const void* addressInModule) {
  const std::string module = ModulePathOf(addressInModule);
  // The path is settled before the first write, so an address that belongs to no module file
  // leaves the registry untouched.
  if (module.empty()) return E_FAIL;
  if (const LONG error = WriteKey(ClassKey(clsid), {{"", Utf8(name)}})) return HRESULT_FROM_WIN32(error);
  return HRESULT_FROM_WIN32(WriteKey(ServerKey(clsid), {{"", module}, {"ThreadingModel", "Both"}}));
}

std::string CanonicalModulePath(const char* path) {
  // With a null buffer realpath allocates the result itself, hence the free below. It fails for a
  // path that does not exist.
  char* canonical = path ? realpath(path, nullptr) : nullptr;
  if (!canonical) return "";
  std::string result(canonical);
  free(canonical);
  struct stat status {};
  return stat(result.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? result : "";
}

HRESULT UnregisterInprocServer(REFCLSID clsid) {
  // The server key lies beneath the class key and goes first; if that fails, the class key is left
  // alone.
  if (const LONG error = DeleteKeyIfPresent(ServerKey(clsid))) return HRESULT_FROM_WIN32(error);
  return HRESULT_FROM_WIN32(DeleteKeyIfPresent(ClassKey(clsid)));
}

std::optional<std::string> RegisteredServerPath(REFCLSID clsid) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ServerKey(clsid).c_str(), 0, KEY_QUERY_VALUE, &opened) !=
      ERROR_SUCCESS)
    return std::nullopt;
  const ScopedKey key(opened);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // This first query fetches only type and size, and a value that is not REG_SZ counts as no
  // registration.
  if (RegQueryValueExA(key.get(), "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::string text(size, '\0');
  if (RegQueryValueExA(key.get(), "", nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // Cuts the text at its first NUL, since the stored size includes the terminator: "/a.so" is read
  // as 6 bytes and returned as 5 characters.
  return std::string(text.c_str());
}
