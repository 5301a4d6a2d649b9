#pragma once
// Seeking passed upstream over several input pins, for the output pin of a filter that takes
// several streams (a mux): the graph seeks the writer's upstream peer, which is this, and every
// stream the filter takes must move. Each call goes to the seeking of the pins connected to the
// inputs, gathered as one CSeekingGroup (media time only); inputs that are free or whose peer
// cannot seek are passed over, and with none left a call answers E_NOTIMPL.
#include <mutex>
#include <vector>

#include "dshow/CSeekingGroup.h"
#include "dshow/Pins.h"
#include "dshowbase/CUnknown.h"

class CMultiPinPosPassThru : public CUnknown, public IMediaSeeking {
 public:
  CMultiPinPosPassThru(LPCSTR name, LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The inputs to pass to, replacing the set before (a mux adds inputs as streams connect). They
  // are not held: they belong to the same filter. Any thread.
  HRESULT SetPins(const std::vector<IPin*>& inputs);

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
  // The seeking of the inputs' peers now.
  CSeekingGroup Peers();

  std::mutex mLock;
  std::vector<IPin*> mInputs;  // mLock
};
