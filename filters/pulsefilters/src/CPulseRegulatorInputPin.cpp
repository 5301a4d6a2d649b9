#include "pulsefilters/CPulseRegulatorInputPin.h"

#include "filterbase/UAllocatorRules.h"
#include "pulsefilters/CPulseRegulatorFilter.h"

CPulseRegulatorInputPin::CPulseRegulatorInputPin(LPCSTR objectName, CPulseRegulatorFilter* filter, HRESULT* phr,
                                                 LPCWSTR pinName)
    : CTransInPlaceInputPin(objectName, filter, phr, pinName), mRegulator(filter) {}

HRESULT CPulseRegulatorInputPin::CheckMediaType(const CMediaType* type) {
  if (const HRESULT hr = mRegulator->CheckInputType(type); hr != S_OK) return hr;
  CBasePin* output = mRegulator->m_pOutput;
  if (!output->IsConnected()) return S_OK;
  const CMediaType retimed = mRegulator->Retimed(*type);
  return output->GetConnected()->QueryAccept(&retimed);
}

HRESULT CPulseRegulatorInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  const HRESULT hr = CTransInPlaceInputPin::NotifyAllocator(allocator, readOnly);
  return FAILED(hr) ? hr : UAllocatorRules::AtLeastTwoBuffers(allocator);
}

HRESULT CPulseRegulatorInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  const HRESULT hr = CTransInPlaceInputPin::GetAllocatorRequirements(properties);
  if (SUCCEEDED(hr)) ++properties->cBuffers;
  return hr;
}
