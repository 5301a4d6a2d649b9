#pragma once
// Seeking of a source filter as a whole, in media time, or in frames (TIME_FORMAT_FRAME) for a
// source that counts them (SetFrameTime): frame n starts at n frame times, and a time given out
// in frames is the frame nearest to it. Every output pin of the filter answers
// IMediaSeeking with this one object, so a seek through any pin moves every stream: the graph
// seeks a filter through one of its pins only. It is part of the filter (its references are the
// filter's).
//
// Locks, outermost first: m_SeekLock serialises the callers that change positions and is held
// while the streams restart (never taken by a streaming thread); then the filter's state lock
// (taken by the restart, so no state change runs in between); m_PositionLock guards the
// positions and the time format, in short sections, from any thread (streaming threads read the
// start and stop).
#include "dshow/Seeking.h"
#include "dshowbase/CCritSec.h"
#include "dshowbase/CUnknown.h"

class CSource;

class CSourceSeeking : public CUnknown, public IMediaSeeking {
 public:
  // Joins `filter`, whose pins then answer with this object.
  CSourceSeeking(LPCSTR name, CSource* filter, HRESULT* phr);
  // For a filter that is no CSource (a splitter with one thread for all its pins): `owner` is
  // the filter, whose pins hand out this object themselves, and ChangeStart and ChangeRate are
  // to be overridden (RestartStreams has no streams to restart and fails).
  CSourceSeeking(LPCSTR name, LPUNKNOWN owner, HRESULT* phr);
  ~CSourceSeeking() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  // Media time, and frames while the source has a frame time.
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  // Positions given and handed out from now on are in this format (E_INVALIDARG: not supported).
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  // The start the streams were last sent from: what is presented is known downstream only.
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  // Between the supported formats; a null format is the current one.
  HRESULT ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                            const GUID* sourceFormat) override;
  // Absolute, relative (to the current start or stop) and incremental (to the start, for the
  // stop) positions; a start before 0 or a stop before the start is E_INVALIDARG.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  // Positive rates only.
  HRESULT SetRate(double rate) override;
  HRESULT GetRate(double* rate) override;
  HRESULT GetPreroll(LONGLONG* preroll) override;

  // For the streams, any thread.
  REFERENCE_TIME StartTime();
  REFERENCE_TIME StopTime();
  double Rate();
  // The length of the source; a stop at the old length follows it.
  void SetDuration(REFERENCE_TIME duration);
  // The length of a frame for a source that counts frames, 0 for one that does not (the time
  // format falls back to media time).
  void SetFrameTime(REFERENCE_TIME frameTime);

 protected:
  // Hooks, optional, on the seeking caller's thread with m_SeekLock held (not the position
  // lock): a new start or rate was stored (default: RestartStreams), a new stop was stored
  // (default: nothing, the streams read the stop as they go).
  virtual HRESULT ChangeStart();
  virtual HRESULT ChangeStop() { return S_OK; }
  virtual HRESULT ChangeRate();
  // While the filter is active: every connected pin's downstream is flushed, its worker stopped,
  // the flush ended, a new segment (start, stop, rate) sent and the worker run again, so each
  // stream starts over from the new start. While stopped, nothing: the next pause starts there.
  HRESULT RestartStreams();

  CSource* const m_pFilter;  // null for a filter that is no CSource
  DWORD m_dwSeekingCaps;
  CCritSec m_SeekLock;
  CCritSec m_PositionLock;
  REFERENCE_TIME m_rtDuration = 0;  // m_PositionLock, as are the three below
  REFERENCE_TIME m_rtStart = 0;
  REFERENCE_TIME m_rtStop = 0;
  double m_dRateSeeking = 1.0;
  REFERENCE_TIME m_rtFrameTime = 0;
  bool m_bInFrames = false;  // positions cross the interface in frames

 private:
  // A position in the current format as media time, and back; m_PositionLock held.
  LONGLONG ToMediaTime(LONGLONG position) const;
  LONGLONG FromMediaTime(LONGLONG time) const;
  LONGLONG NearestFrame(LONGLONG time) const;
  // Whether `format` (null: the current one) counts frames; false for an unsupported one.
  bool CountsFrames(const GUID* format, bool* frames);
};
