#pragma once
// Enumerates a pin's GetMediaType positions, in order, from 0.
#include "dshowbase/CBasePin.h"

class CEnumMediaTypes final : public CUnknown, public IEnumMediaTypes {
 public:
  // Holds the pin (its filter) while it lives.
  explicit CEnumMediaTypes(CBasePin* pin);
  ~CEnumMediaTypes() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
  HRESULT Reset() override;

 private:
  CBasePin* const mPin;
  int mPosition = 0;
};
