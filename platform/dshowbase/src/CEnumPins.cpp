/*
 * Hands out a filter's pins by index, each with a reference that the caller must release. The
 * filter's pin version is noted at construction, and Next refuses to go on once it has changed,
 * because an index may then mean another pin. Reset takes the new version and starts again from
 * the first pin.
 */
#include "dshowbase/CEnumPins.h"

#include "dshowbase/CBaseFilter.h"
#include "dshow/Errors.h"

CEnumPins::CEnumPins(CBaseFilter* filter)
    : CUnknown("pin enumerator", nullptr), mFilter(filter), mVersion(filter->GetPinVersion()) {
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
  if (fetched) *fetched = 0;
  if (mFilter->GetPinVersion() != mVersion) return VFW_E_ENUM_OUT_OF_SYNC;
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
  mVersion = mFilter->GetPinVersion();
  return S_OK;
}
