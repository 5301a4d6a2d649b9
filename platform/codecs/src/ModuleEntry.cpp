// The module's entry points: the base classes' registration of the class table, and the
// compressors' instances in their categories.
#include "com/InprocServer.h"
#include "compressors/UCompressorRegistration.h"
#include "dshowbase/CFactoryTemplate.h"

HRESULT DllRegisterServer() {
  const HRESULT hr = AMovieDllRegisterServer2(TRUE);
  return FAILED(hr) ? hr : UCompressorRegistration::Register(TRUE);
}

HRESULT DllUnregisterServer() {
  const HRESULT hr = UCompressorRegistration::Register(FALSE);
  return FAILED(hr) ? hr : AMovieDllRegisterServer2(FALSE);
}

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  return CClassFactory::GetClassObject(clsid, iid, object);
}

HRESULT DllCanUnloadNow() { return CClassFactory::CanUnloadNow(); }
