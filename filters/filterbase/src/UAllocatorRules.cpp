#include "filterbase/UAllocatorRules.h"

HRESULT UAllocatorRules::AtLeastBuffers(IMemAllocator* allocator, LONG count) {
  ALLOCATOR_PROPERTIES properties{};
  if (const HRESULT hr = allocator->GetProperties(&properties); FAILED(hr)) return hr;
  // An allocator without a size yet is sized by its owner.
  if (properties.cBuffers < 1 || properties.cBuffers >= count) return S_OK;
  properties.cBuffers = count;
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(&properties, &granted);
}
