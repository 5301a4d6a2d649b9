/*
 * Serves a ready-made list of monikers through COM enumeration; the position and the handing out
 * are left to TEnumeratorItems.
 */
#pragma once
// The monikers of one category, as they were when the enumerator was made.
#include "com/TComObject.h"
#include "TEnumerator.h"
#include "com/Moniker.h"

class CEnumMoniker final : public TComObject<IEnumMoniker> {
 public:
  explicit CEnumMoniker(std::vector<TComPtr<IMoniker>> monikers) : mMonikers(std::move(monikers)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IEnumMoniker ? this : nullptr, object);
  }
  HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) override {
    return mMonikers.Next(count, monikers, fetched);
  }
  // Only rewinds: unlike the filter enumerator it does not read its source again, so later
  // registrations need a new enumerator.
  HRESULT Reset() override {
    mMonikers.Reset();
    return S_OK;
  }

 private:
  TEnumeratorItems<IMoniker> mMonikers;
};
