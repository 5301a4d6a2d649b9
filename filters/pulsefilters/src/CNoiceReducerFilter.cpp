/*
 * Runs the noise reducer over samples in place: SetMediaType sets the frame layout that Transform
 * then uses for its size check and for the reduction.
 */
#include "pulsefilters/CNoiceReducerFilter.h"

#include <new>

#include "enginebase/CVideoConverter.h"
#include "filterbase/UProcessorSetup.h"
#include "filters/PulseFilters.h"

CUnknown* CNoiceReducerFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CNoiceReducerFilter(outer, phr);
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CNoiceReducerFilter::CNoiceReducerFilter(LPUNKNOWN outer, HRESULT* phr)
    : CPassThroughFilter("noise reducer", outer, CLSID_NoiceReducerFilter, phr) {}

HRESULT CNoiceReducerFilter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  const HRESULT hr = CPassThroughFilter::SetMediaType(direction, type);
  // A type the base refuses does not reach the reducer, which keeps its earlier frame.
  if (SUCCEEDED(hr) && type) UProcessorSetup::Apply(mReducer, *type);
  return hr;
}

HRESULT CNoiceReducerFilter::Transform(IMediaSample* sample) {
  BYTE* data = nullptr;
  // A buffer shorter than the frame its type describes is left alone rather than overrun.
  const ULONG frameBytes = CVideoConverter::GetBufferSize(mReducer.GetInputColor(), mReducer.GetOriginalWidth(),
                                                          mReducer.GetOriginalHeight());
  if (SUCCEEDED(sample->GetPointer(&data)) && data && static_cast<ULONG>(sample->GetSize()) >= frameBytes) {
    mReducer.SetInputData(data);
    mReducer.Process();
  }
  // S_OK also when nothing was reduced, so the sample still goes on downstream, unchanged in that
  // case.
  return S_OK;
}
