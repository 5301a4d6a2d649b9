#pragma once
// A filter module's table of classes (g_Templates, g_cTemplates, defined by each module), the
// class factory over it and the module's registration. The module's four entry points come with
// the dshowbase_entry target (entry/ModuleEntry.cpp).
#include <atomic>

#include "dshow/FilterMapper.h"
#include "dshowbase/CUnknown.h"

// Makes a new object for `outer` (null: not aggregated); sets *result on failure, and returns
// null when it cannot make one.
using LPFNNewCOMObject = CUnknown* (*)(LPUNKNOWN outer, HRESULT* result);
using LPFNInitRoutine = void (*)(BOOL loading, const CLSID* clsid);

// One class of the module. The fields are listed as the tables write them.
class CFactoryTemplate {
 public:
  const WCHAR* m_Name;
  const CLSID* m_ClsID;
  LPFNNewCOMObject m_lpfnNew;
  LPFNInitRoutine m_lpfnInit;  // not called: a module has no load-time hook here
  const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;  // null for a class that is no filter

  BOOL IsClassID(REFCLSID clsid) const { return *m_ClsID == clsid ? TRUE : FALSE; }
  CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result) const { return m_lpfnNew(outer, result); }
};

extern CFactoryTemplate g_Templates[];
extern int g_cTemplates;

// Makes objects of one template. Factories count as live objects of the module.
class CClassFactory final : public IClassFactory, public CBaseObject {
 public:
  explicit CClassFactory(const CFactoryTemplate* factoryTemplate);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // Aggregation hands out IUnknown only (E_NOINTERFACE otherwise). The template's failure is the
  // result; a creation function that fails without saying why gives E_OUTOFMEMORY.
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

  static BOOL IsLocked();

  // DllGetClassObject over g_Templates: a factory for the class, CLASS_E_CLASSNOTAVAILABLE for a
  // class the table does not hold.
  static HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
  // DllCanUnloadNow: S_OK with no live object and no lock, else S_FALSE.
  static HRESULT CanUnloadNow();

 private:
  const CFactoryTemplate* const mTemplate;
  std::atomic<ULONG> mReferences{0};
};

// With TRUE: every class of g_Templates gets its COM registration (RegisterInprocServer), and
// every filter its setup record through IFilterMapper2 (the registry layout is in docs/dshow.md).
// With FALSE both are removed; what is not registered is no error. The first failure is the
// result.
HRESULT AMovieDllRegisterServer2(BOOL bRegister);
