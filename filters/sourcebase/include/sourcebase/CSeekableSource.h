#pragma once
// A source filter that answers IMediaSeeking over five position operations in seconds, which
// the concrete source supplies (and locks as it needs: the seeking calls take no lock and run on
// the caller's thread). Times cross the interface as reference time: seconds x 10^7 rounded,
// reference time x 10^-7.
#include "dshow/Seeking.h"
#include "dshowbase/CSource.h"

class CSeekableSource : public CSource, public IMediaSeeking {
 public:
  CSeekableSource(LPCSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr);

  DECLARE_IUNKNOWN
  // IMediaSeeking, then the filter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // Length, current position and stop position of the source, in seconds.
  virtual double GetDuration() = 0;
  virtual double GetCurrentPosition() = 0;
  virtual double GetStopPosition() = 0;
  // False when the source cannot go there.
  virtual bool SetStartPosition(double seconds) = 0;
  virtual bool SetStopPosition(double seconds) = 0;
  // After a start position was taken.
  virtual void OnSeek() {}

  // Absolute seeking both ways, current and stop positions and the duration.
  HRESULT GetCapabilities(DWORD* capabilities) override;
  // S_OK when every bit asked is among them, else E_FAIL; the argument is left as it is.
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  // Media time only (E_FAIL for another format).
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  // Absolute positions are taken (a failed start still lets the stop be set; either failure
  // gives E_FAIL); relative and incremental ones give E_NOTIMPL; no positioning leaves that
  // position alone.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  // From 0 to the duration.
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  HRESULT SetRate(double rate) override { return E_NOTIMPL; }
  HRESULT GetRate(double* rate) override;
  HRESULT GetPreroll(LONGLONG* preroll) override { return E_NOTIMPL; }

  static REFERENCE_TIME ToReferenceTime(double seconds);
  static double ToSeconds(REFERENCE_TIME time);
};
