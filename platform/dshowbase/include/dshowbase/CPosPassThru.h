#pragma once
// Seeking passed upstream: an output pin answers IMediaSeeking by asking the pin connected to its
// filter's input pin, so that a graph's seek reaches the source.
#include "dshow/Pins.h"
#include "dshow/Seeking.h"
#include "dshowbase/CUnknown.h"

class CPosPassThru : public CUnknown, public IMediaSeeking {
 public:
  // `pin` is the input pin whose upstream peer is asked; the pass-through does not hold it (it is
  // part of the same filter).
  CPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // Every call is the peer's: VFW_E_NOT_CONNECTED while the input pin is free, E_NOTIMPL when
  // the peer cannot seek.
  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                            const GUID* sourceFormat) override;
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  HRESULT SetRate(double rate) override;
  HRESULT GetRate(double* rate) override;
  HRESULT GetPreroll(LONGLONG* preroll) override;

 private:
  template <typename Call>
  HRESULT Forward(Call call);

  IPin* const mPin;
};

// A pass-through over `pin`, aggregated by `outer`: *passThrough is its non-delegating IUnknown
// (one reference), which the outer object asks for IMediaSeeking.
HRESULT CreatePosPassThru(LPUNKNOWN outer, IPin* pin, IUnknown** passThrough);
