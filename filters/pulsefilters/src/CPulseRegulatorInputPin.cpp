#include "pulsefilters/CPulseRegulatorInputPin.h"

#include "filterbase/UAllocatorRules.h"
#include "pulsefilters/CPulseRegulatorFilter.h"

namespace {

// While it fills slots the regulator holds three buffers of the pool it shares with the
// upstream (the sample, the copy for the last slot, a copy of that for a slot between), and the
// upstream fills the next frame in a fourth meanwhile.
constexpr LONG kBuffersHeld = 4;

}  // namespace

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
  return FAILED(hr) ? hr : UAllocatorRules::AtLeastBuffers(allocator, kBuffersHeld);
}

HRESULT CPulseRegulatorInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  const HRESULT hr = CTransInPlaceInputPin::GetAllocatorRequirements(properties);
  if (SUCCEEDED(hr)) ++properties->cBuffers;
  return hr;
}
