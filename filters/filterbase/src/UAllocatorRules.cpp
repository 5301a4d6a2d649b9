#include "filterbase/UAllocatorRules.h"

HRESULT UAllocatorRules::AtLeastTwoBuffers(IMemAllocator* allocator) {
  ALLOCATOR_PROPERTIES properties{};
  if (const HRESULT hr = allocator->GetProperties(&properties); FAILED(hr)) return hr;
  if (properties.cBuffers != 1) return S_OK;
  properties.cBuffers = 2;
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(&properties, &granted);
}
