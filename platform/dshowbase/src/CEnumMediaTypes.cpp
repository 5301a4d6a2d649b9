/*
 * Hands out a pin's media types by asking the pin for the type at mPosition and giving the caller
 * a separate copy. The pin stays referenced for the enumerator's whole life.
 */
#include "dshowbase/CEnumMediaTypes.h"

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin) : CUnknown("media type enumerator", nullptr), mPin(pin) {
  mPin->AddRef();
}

CEnumMediaTypes::~CEnumMediaTypes() { mPin->Release(); }

HRESULT CEnumMediaTypes::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IEnumMediaTypes) return GetInterface(static_cast<IEnumMediaTypes*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) {
  if (!types) return E_POINTER;
  if (count > 1 && !fetched) return E_INVALIDARG;
  ULONG handed = 0;
  while (handed < count) {
    CMediaType type;
    if (mPin->GetMediaType(mPosition, &type) != S_OK) break;
    AM_MEDIA_TYPE* copy = CreateMediaType(&type);
    if (!copy) break;
    types[handed++] = copy;
    // Moves on only after a successful copy, so a type that could not be copied is offered again
    // next time.
    ++mPosition;
  }
  if (fetched) *fetched = handed;
  return handed == count ? S_OK : S_FALSE;
}

HRESULT CEnumMediaTypes::Reset() {
  mPosition = 0;
  return S_OK;
}
