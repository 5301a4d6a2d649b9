/*
 * Registers or unregisters all classes listed in g_Templates, as the flag given to
 * AMovieDllRegisterServer2 says. Each class gets an in-process server entry, and those with filter
 * setup data also get a record through the filter mapper. Both directions stop at the first
 * failure and leave the entries already handled as they are.
 */
#include "com/InprocServer.h"
#include "com/Runtime.h"
#include "dshowbase/CFactoryTemplate.h"
#include "win32/Error.h"

namespace {

// The filters' setup records go to the process's filter mapper (the DirectShow layer under the
// base classes has one built in), which keeps them in the registry.
class CSetupRecords {
 public:
  CSetupRecords() = default;
  // A copy would hold the same mapper pointer and release it a second time.
  CSetupRecords(const CSetupRecords&) = delete;
  CSetupRecords& operator=(const CSetupRecords&) = delete;
  ~CSetupRecords() {
    if (mMapper) mMapper->Release();
  }

  HRESULT Register(const AMOVIESETUP_FILTER& setup) {
    if (const HRESULT hr = Open(); FAILED(hr)) return hr;
    // Version 1 of REGFILTER2 takes its pins as the AMOVIESETUP_PIN array that the setup already
    // has.
    const REGFILTER2 data{1, setup.dwMerit, setup.nPins, setup.lpPin};
    return mMapper->RegisterFilter(*setup.clsID, setup.strName, nullptr, nullptr, nullptr, &data);
  }

  HRESULT Unregister(const AMOVIESETUP_FILTER& setup) {
    if (const HRESULT hr = Open(); FAILED(hr)) return hr;
    const HRESULT hr = mMapper->UnregisterFilter(nullptr, nullptr, *setup.clsID);
    // A record that is already gone counts as removed, so unregistering can be repeated.
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : hr;
  }

 private:
  // The mapper is created on first use and then shared by later calls, so a module without filter
  // setups never needs one.
  HRESULT Open() {
    if (mMapper) return S_OK;
    return CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                            reinterpret_cast<void**>(&mMapper));
  }

  IFilterMapper2* mMapper = nullptr;
};

// An address inside the module that this library is linked into.
const void* ModuleAddress() { return reinterpret_cast<const void*>(&AMovieDllRegisterServer2); }

HRESULT RegisterAll() {
  for (int i = 0; i < g_cTemplates; ++i)
    if (const HRESULT hr = RegisterInprocServer(*g_Templates[i].m_ClsID, g_Templates[i].m_Name, ModuleAddress());
        FAILED(hr))
      return hr;
  CSetupRecords records;
  for (int i = 0; i < g_cTemplates; ++i)
    if (const AMOVIESETUP_FILTER* setup = g_Templates[i].m_pAMovieSetup_Filter)
      if (const HRESULT hr = records.Register(*setup); FAILED(hr)) return hr;
  return S_OK;
}

// Runs in the reverse order of RegisterAll: the filter records go first, while their servers are
// still registered.
HRESULT UnregisterAll() {
  CSetupRecords records;
  for (int i = 0; i < g_cTemplates; ++i)
    if (const AMOVIESETUP_FILTER* setup = g_Templates[i].m_pAMovieSetup_Filter)
      if (const HRESULT hr = records.Unregister(*setup); FAILED(hr)) return hr;
  for (int i = 0; i < g_cTemplates; ++i)
    if (const HRESULT hr = UnregisterInprocServer(*g_Templates[i].m_ClsID); FAILED(hr)) return hr;
  return S_OK;
}

}  // namespace

HRESULT AMovieDllRegisterServer2(BOOL bRegister) { return bRegister ? RegisterAll() : UnregisterAll(); }
