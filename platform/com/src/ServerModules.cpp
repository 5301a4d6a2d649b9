#include "ServerModules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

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
  // The registry names the file, so only an absolute path is taken: a bare name would have
  // dlopen search the library path.
  const std::string canonical = path.starts_with('/') ? CanonicalModulePath(path.c_str()) : "";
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
