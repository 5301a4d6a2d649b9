// The module's entry points: the base classes' registration of the class table, and the
// compressors' instances in their categories, and the class manager of the capture categories.
#include "com/InprocServer.h"
#include "compressors/UCompressorRegistration.h"
#include "devices/CDeviceClassManager.h"
#include "dshowbase/CFactoryTemplate.h"

HRESULT DllRegisterServer() {
  HRESULT hr = AMovieDllRegisterServer2(TRUE);
  if (SUCCEEDED(hr)) hr = UCompressorRegistration::Register(TRUE);
  return FAILED(hr) ? hr : CDeviceClassManager::Register(TRUE);
}

HRESULT DllUnregisterServer() {
  HRESULT hr = CDeviceClassManager::Register(FALSE);
  if (SUCCEEDED(hr)) hr = UCompressorRegistration::Register(FALSE);
  return FAILED(hr) ? hr : AMovieDllRegisterServer2(FALSE);
}

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  return CClassFactory::GetClassObject(clsid, iid, object);
}

HRESULT DllCanUnloadNow() { return CClassFactory::CanUnloadNow(); }
