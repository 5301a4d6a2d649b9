#pragma once
// In-process servers: plug-in modules (.so) that serve COM classes. A module exports exactly
// these four functions (build it with lx_filter_module, which hides everything else) and
// registers its classes with RegisterInprocServer from DllRegisterServer.
#include <string>

#include "com/Unknown.h"

#define LX_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

// Writes the module's classes into the registry (lx-regsvr calls it) and removes them again.
LX_SERVER_EXPORT HRESULT DllRegisterServer();
LX_SERVER_EXPORT HRESULT DllUnregisterServer();
// The class factory of a class the module serves: IClassFactory for `iid`;
// CLASS_E_CLASSNOTAVAILABLE for a class it does not serve.
LX_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object);
// S_OK when no object of the module is alive and no factory locks it, else S_FALSE. Modules are
// never unloaded here; the answer is for the module's own bookkeeping.
LX_SERVER_EXPORT HRESULT DllCanUnloadNow();

using DllRegisterServerFunction = HRESULT (*)();
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, LPVOID*);

// Registers the class as served by the module that holds `addressInModule` (the caller passes one
// of its own functions): HKEY_CLASSES_ROOT "CLSID\{clsid}" with the name as default value, and its
// "InprocServer32" with the module's canonical absolute path and ThreadingModel "Both".
HRESULT RegisterInprocServer(REFCLSID clsid, LPCWSTR name, const void* addressInModule);
// Removes both keys; a class that is not registered is no error.
HRESULT UnregisterInprocServer(REFCLSID clsid);

// The canonical absolute path of the regular file that `path` names (a relative path from the
// current folder); empty when it names none.
std::string CanonicalModulePath(const char* path);
