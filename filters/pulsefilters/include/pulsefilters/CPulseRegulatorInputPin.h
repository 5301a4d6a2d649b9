#pragma once
// The regulator's input ("Input"): the in-place input with one buffer more than downstream
// needs, and at least two, so a held or delivered sample does not starve the upstream.
#include "dshowbase/CTransInPlaceFilter.h"

class CPulseRegulatorFilter;

class CPulseRegulatorInputPin : public CTransInPlaceInputPin {
 public:
  CPulseRegulatorInputPin(LPCSTR objectName, CPulseRegulatorFilter* filter, HRESULT* phr, LPCWSTR pinName);

  // The filter's input check, and with the output connected the downstream pin's QueryAccept of
  // the type re-timed to the target rate (the two sides differ only in the frame time).
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The in-place answer; an allocator of one buffer is given two.
  HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  // The downstream requirements with one buffer more.
  HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;

 private:
  CPulseRegulatorFilter* const mRegulator;
};
