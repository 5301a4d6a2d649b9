#pragma once
// Enumerates a filter's pins by GetPin index, in order, from 0. Once the filter's pin version
// moves on (pins added or removed), Next answers VFW_E_ENUM_OUT_OF_SYNC until Reset.
#include "dshowbase/CUnknown.h"
#include "dshow/Pins.h"

class CBaseFilter;

class CEnumPins final : public CUnknown, public IEnumPins {
 public:
  // Holds the filter while it lives.
  explicit CEnumPins(CBaseFilter* filter);
  ~CEnumPins() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) override;
  HRESULT Reset() override;

 private:
  CBaseFilter* const mFilter;
  int mPosition = 0;
  LONG mVersion;  // the filter's pin version at the start
};
