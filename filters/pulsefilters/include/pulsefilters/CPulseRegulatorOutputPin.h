#pragma once
// The regulator's output ("Output"): offers exactly the upstream's types, re-timed to the
// target rate.
#include "dshowbase/CTransInPlaceFilter.h"

class CPulseRegulatorFilter;

class CPulseRegulatorOutputPin : public CTransInPlaceOutputPin {
 public:
  CPulseRegulatorOutputPin(LPCSTR objectName, CPulseRegulatorFilter* filter, HRESULT* phr, LPCWSTR pinName);

  // The in-place rule, except that the upstream is asked about the type with its own frame
  // time (the type it offered); then the filter's transform check.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The upstream type at `position`, re-timed: E_INVALIDARG below 0, VFW_S_NO_MORE_ITEMS past
  // the last (always, while the input is free).
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // The generic enumerator over GetMediaType (not the upstream's own).
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;

 private:
  CPulseRegulatorFilter* const mRegulator;
};
