#pragma once
// Allocator rules that pass-through filters share.
#include "dshow/Samples.h"

class UAllocatorRules {
 public:
  UAllocatorRules() = delete;

  // An allocator of one buffer is given two, so a sample held or in delivery leaves one for the
  // upstream; S_OK (or the allocator's failure).
  static HRESULT AtLeastTwoBuffers(IMemAllocator* allocator);
};
