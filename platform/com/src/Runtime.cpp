/*
 * Creates objects by class id, and supplies task memory and the per-thread initialisation count.
 * CoCreateInstance asks the built-in classes first; only when none matches does it go from
 * registry path to module entry to class factory. A built-in factory's failure is final and does
 * not fall back to a registered server.
 */
#include "com/Runtime.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "BuiltInClasses.h"
#include "ServerModules.h"
#include "ServerRegistration.h"

namespace {

thread_local unsigned sInitializations = 0;

HRESULT CreateFromServer(REFCLSID clsid, LPUNKNOWN outer, REFIID iid, LPVOID* object) {
  const std::optional<std::string> path = RegisteredServerPath(clsid);
  if (!path) return REGDB_E_CLASSNOTREG;
  DllGetClassObjectFunction getClassObject = nullptr;
  if (const HRESULT result = GetServerEntry(*path, &getClassObject); FAILED(result)) return result;
  IClassFactory* factory = nullptr;
  const HRESULT found = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(found)) return found;
  // A server that reports success without a factory is treated as faulty, because the next call
  // would go through a null pointer.
  if (!factory) return CO_E_ERRORINDLL;
  const HRESULT created = factory->CreateInstance(outer, iid, object);
  // The factory was needed for one call only, and its reference goes back whether or not creation
  // worked.
  factory->Release();
  return created;
}

}  // namespace

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD) { return sInitializations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // Surplus calls stop at zero; the unsigned count would otherwise wrap and the next first
  // initialisation would answer S_FALSE.
  if (sInitializations > 0) --sInitializations;
}

LPVOID CoTaskMemAlloc(std::size_t size) { return std::malloc(size); }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const BuiltInClassFactory builtIn = FindBuiltInClass(clsid);
  const HRESULT result = builtIn ? builtIn(outer, iid, object) : CreateFromServer(clsid, outer, iid, object);
  // Clears whatever a failing factory may have left behind.
  if (FAILED(result)) *object = nullptr;
  return result;
}
