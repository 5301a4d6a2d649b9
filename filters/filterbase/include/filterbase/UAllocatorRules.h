#pragma once
// Allocator rules that pass-through filters share.
#include "dshow/Samples.h"

class UAllocatorRules {
 public:
  UAllocatorRules() = delete;

  // An allocator of fewer buffers is given `count`, so the samples a filter holds or delivers
  // leave one for the upstream; S_OK (or the allocator's failure).
  static HRESULT AtLeastBuffers(IMemAllocator* allocator, LONG count);
};
