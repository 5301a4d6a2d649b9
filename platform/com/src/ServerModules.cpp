#include "ServerModules.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <mutex>

namespace {

// The registry names the file, so only an absolute path of a regular file is taken: a bare
// name would make dlopen search the library path, a device or folder is no module.
bool IsModuleFile(const std::string& path) {
  struct stat status {};
  return !path.empty() && path[0] == '/' && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string CanonicalPath(const std::string& path) {
  char* canonical = realpath(path.c_str(), nullptr);
  if (!canonical) return "";
  std::string result(canonical);
  free(canonical);
  return result;
}

// Modules are never closed: their objects, vtables and static destructors must outlive every
// reference the process may still hold. A module that fails to load is tried again next time.
// The lock is recursive because a module's static initialisation may itself create objects.
struct ServerModuleTable {
  std::recursive_mutex lock;
  std::map<std::string, DllGetClassObjectFunction> entries;  // by canonical path
};

ServerModuleTable& Table() {
  static ServerModuleTable table;
  return table;
}

HRESULT Load(const std::string& path, DllGetClassObjectFunction* entry) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return CO_E_ERRORINDLL;
  *entry = reinterpret_cast<DllGetClassObjectFunction>(dlsym(module, "DllGetClassObject"));
  return *entry ? S_OK : CO_E_ERRORINDLL;
}

}  // namespace

HRESULT GetServerEntry(const std::string& path, DllGetClassObjectFunction* entry) {
  *entry = nullptr;
  const std::string canonical = IsModuleFile(path) ? CanonicalPath(path) : "";
  if (canonical.empty()) return CO_E_DLLNOTFOUND;
  ServerModuleTable& table = Table();
  const std::lock_guard<std::recursive_mutex> locked(table.lock);
  const auto known = table.entries.find(canonical);
  if (known != table.entries.end()) {
    *entry = known->second;
    return S_OK;
  }
  const HRESULT result = Load(canonical, entry);
  if (SUCCEEDED(result)) table.entries.emplace(canonical, *entry);
  return result;
}
