#include "dshowbase/CEnumPins.h"

#include "dshowbase/CBaseFilter.h"

CEnumPins::CEnumPins(CBaseFilter* filter) : CUnknown("pin enumerator", nullptr), mFilter(filter) {
  mFilter->AddRef();
}

CEnumPins::~CEnumPins() { mFilter->Release(); }

HRESULT CEnumPins::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IEnumPins) return GetInterface(static_cast<IEnumPins*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched) {
  if (!pins) return E_POINTER;
  if (count > 1 && !fetched) return E_INVALIDARG;
  ULONG handed = 0;
  while (handed < count) {
    CBasePin* pin = mFilter->GetPin(mPosition);
    if (!pin) break;
    pin->AddRef();
    pins[handed++] = pin;
    ++mPosition;
  }
  if (fetched) *fetched = handed;
  return handed == count ? S_OK : S_FALSE;
}

HRESULT CEnumPins::Reset() {
  mPosition = 0;
  return S_OK;
}
