/*
 * Hands out a copied list of filters and compares versions on each Next; once the graph's version
 * has moved on, it refuses until Reset copies the list again.
 */
#include "CEnumFilters.h"

#include "dshow/Errors.h"

// Filters writes mVersion while mFilters is being built, so mVersion must stay declared first;
// otherwise its own initialiser would set it back to 0.
CEnumFilters::CEnumFilters(CFilterGraph* graph) : mGraph(graph), mFilters(graph->Filters(&mVersion)) {}

HRESULT CEnumFilters::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IEnumFilters ? this : nullptr, object);
}

HRESULT CEnumFilters::Next(ULONG count, IBaseFilter** filters, ULONG* fetched) {
  if (fetched) *fetched = 0;
  if (mGraph->FiltersVersion() != mVersion) return VFW_E_ENUM_OUT_OF_SYNC;
  return mFilters.Next(count, filters, fetched);
}

HRESULT CEnumFilters::Reset() {
  mFilters.Replace(mGraph->Filters(&mVersion));
  return S_OK;
}
