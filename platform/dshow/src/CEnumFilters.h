#pragma once
// The filters of a graph as they were at the start or the last Reset. The enumerator keeps the
// graph alive.
#include "CFilterGraph.h"
#include "TEnumerator.h"

class CEnumFilters final : public TComObject<IEnumFilters> {
 public:
  explicit CEnumFilters(CFilterGraph* graph);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT Next(ULONG count, IBaseFilter** filters, ULONG* fetched) override;
  HRESULT Reset() override;

 private:
  TComPtr<CFilterGraph> mGraph;
  unsigned mVersion = 0;
  TEnumeratorItems<IBaseFilter> mFilters;
};
