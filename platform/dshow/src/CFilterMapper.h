#pragma once
// The filter mapper: registers filters for graph building and the device enumerator
// (UFilterRegistration keeps the records).
#include "com/TComObject.h"
#include "dshow/FilterMapper.h"

class CFilterMapper final : public TComObject<IFilterMapper2> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID filter) override;
  HRESULT RegisterFilter(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                         LPCOLESTR instance, const REGFILTER2* data) override;
};
