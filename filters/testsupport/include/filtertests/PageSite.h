#pragma once
// The page site for the property pages' tests: it keeps the status changes a page reports.
#include <vector>

#include "dshowbase/CBasePropertyPage.h"

class CPageSite final : public IPropertyPageSite {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT OnStatusChange(DWORD flags) override {
    changes.push_back(flags);
    return S_OK;
  }
  std::vector<DWORD> changes;
};
