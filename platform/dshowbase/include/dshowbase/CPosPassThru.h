#pragma once
// Seeking passed upstream: an output pin answers IMediaSeeking (and the older IMediaPosition, in
// seconds) by asking the pin connected to its filter's input pin, so that a graph's seek reaches
// the source.
#include "dshow/Pins.h"
#include "dshow/Seeking.h"
#include "dshowbase/CUnknown.h"

class CPosPassThru : public CUnknown, public IMediaSeeking, public IMediaPosition {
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

  // IMediaPosition over the calls above, seconds to and from 100 ns units. The preroll cannot
  // be set (E_NOTIMPL); CanSeek* answer from the capabilities.
  HRESULT get_Duration(REFTIME* length) override;
  HRESULT put_CurrentPosition(REFTIME time) override;
  HRESULT get_CurrentPosition(REFTIME* time) override;
  HRESULT get_StopTime(REFTIME* time) override;
  HRESULT put_StopTime(REFTIME time) override;
  HRESULT get_PrerollTime(REFTIME* time) override;
  HRESULT put_PrerollTime(REFTIME) override { return E_NOTIMPL; }
  HRESULT put_Rate(double rate) override { return SetRate(rate); }
  HRESULT get_Rate(double* rate) override { return GetRate(rate); }
  HRESULT CanSeekForward(LONG* canSeek) override;
  HRESULT CanSeekBackward(LONG* canSeek) override;

 private:
  using Reader = HRESULT (CPosPassThru::*)(LONGLONG*);
  // A time read through `read`, in seconds.
  HRESULT Seconds(Reader read, REFTIME* time);
  HRESULT Can(DWORD capability, LONG* can);

  template <typename Call>
  HRESULT Forward(Call call);

  IPin* const mPin;
};

// A pass-through over `pin`, aggregated by `outer`: *passThrough is its non-delegating IUnknown
// (one reference), which the outer object asks for IMediaSeeking.
HRESULT CreatePosPassThru(LPUNKNOWN outer, IPin* pin, IUnknown** passThrough);
