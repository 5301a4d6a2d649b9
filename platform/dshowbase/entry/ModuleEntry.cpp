// The entry points of a filter module over its class table; compiled into each module (they
// must be the module's own exported symbols, which a static library's cannot be).
#include "com/InprocServer.h"
#include "dshowbase/CFactoryTemplate.h"

HRESULT DllRegisterServer() { return AMovieDllRegisterServer2(TRUE); }

HRESULT DllUnregisterServer() { return AMovieDllRegisterServer2(FALSE); }

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  return CClassFactory::GetClassObject(clsid, iid, object);
}

HRESULT DllCanUnloadNow() { return CClassFactory::CanUnloadNow(); }
