#pragma once
// Renderers: a filter with one input pin ("In", id "In") that presents each sample when the
// graph's clock reaches its start time, and reports EC_COMPLETE once the clock reaches the end
// of the last sample after end of stream. Without a clock, or for a sample without a time, a
// running renderer presents at once. While paused it holds the first sample it gets (the graph's
// pause is complete, "cued", only then) and presents it when the graph runs.
//
// Locks, outermost first:
//   m_InterfaceLock  the filter's lock: state changes, connections, SetSyncSource.
//   m_ReceiveLock    held by the streaming thread for the whole of a Receive or EndOfStream (its
//                    wait included); Stop and BeginFlush take it to wait until the streaming
//                    thread has left, so when they return no sample is held any more.
//   m_RendererLock   the fields below; held for short sections only, never while waiting or
//                    presenting.
// Guarded by m_RendererLock: m_pMediaSample, m_bAbort, m_bEOS, m_bEOSDelivered, m_tEOSTime,
// m_dwAdvise. Streaming threads (Receive, EndOfStream, BeginFlush/EndFlush from upstream) never
// take m_InterfaceLock; they read m_State and m_tStart (atomic) and the clock (which changes only
// while stopped, under m_RendererLock too).
//
// The stream states this base moves through, and what wakes a waiting streaming thread, are
// written down in docs/dshowbase.md ("Renderers").
#include <atomic>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CRendererPosPassThru.h"

class CBaseRenderer;

class CRendererInputPin : public CBaseInputPin {
 public:
  CRendererInputPin(CBaseRenderer* renderer, HRESULT* phr, LPCWSTR pinName);

  HRESULT QueryId(LPWSTR* id) override;
  // The renderer's CheckMediaType.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT BreakConnect() override;

  // The base pin's checks, then the renderer's Receive: blocks until the sample is presented or
  // a stop or flush lets it go.
  HRESULT Receive(IMediaSample* sample) override;
  // Blocks until the end of the last sample is due (or a stop or flush), then EC_COMPLETE.
  HRESULT EndOfStream() override;
  // Without the filter's lock: a flush may come from an upstream streaming thread.
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;

  // The start of the current segment, which stream times count from.
  REFERENCE_TIME SegmentStart() const { return m_tStart; }
  void SetFlushing(bool flushing) { m_bFlushing = flushing; }

 private:
  CBaseRenderer* const m_pRenderer;
};

class CBaseRenderer : public CBaseFilter {
  friend class CRendererInputPin;

 public:
  CBaseRenderer(REFCLSID clsid, LPCSTR name, LPUNKNOWN outer, HRESULT* phr);
  ~CBaseRenderer() override;

  // IMediaSeeking through the renderer's position pass-through.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override;
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;

  // Lets a waiting Receive go, then waits until it has left; the held sample is released.
  HRESULT Stop() override;
  // From stopped: a new stream, not cued (S_FALSE while connected). From running: a waiting
  // Receive goes back to holding its sample.
  HRESULT Pause() override;
  // A held sample is presented at its time from `start`.
  HRESULT Run(REFERENCE_TIME start) override;
  // Paused and connected without a sample or end of stream: waits up to `timeout` for one, then
  // VFW_S_STATE_INTERMEDIATE.
  HRESULT GetState(DWORD timeout, FILTER_STATE* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;

  // Hook, required: whether the input takes the type. Application thread at connection (filter
  // lock held), or the streaming thread for a type that changes with a sample.
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  // Hook, required: presents the sample. Streaming thread, receive lock held, at the sample's
  // time; a failure aborts the run (EC_ERRORABORT) and ends the stream here.
  virtual HRESULT DoRenderSample(IMediaSample* sample) = 0;
  // Hook, optional (default S_OK): the connection's type, or a new one a sample brought (then on
  // the streaming thread, receive lock held, before the sample is presented).
  virtual HRESULT SetMediaType(const CMediaType* type) { return S_OK; }
  // Hooks, optional (default S_OK): the connection is made, or broken. Filter lock held.
  virtual HRESULT CompleteConnect(IPin* receivePin) { return S_OK; }
  virtual HRESULT BreakConnect() { return S_OK; }
  // Hook, optional (default nothing): the sample that completes a pause, as it arrives (to show
  // a still picture before the run). Streaming thread, receive lock held.
  virtual void OnReceiveFirstSample(IMediaSample* sample) {}

  // Called by the pin, on the streaming thread.
  virtual HRESULT Receive(IMediaSample* sample);
  virtual HRESULT EndOfStream();
  virtual HRESULT BeginFlush();
  virtual HRESULT EndFlush();

 protected:
  // What ends a wait for a sample's time.
  enum EWaitResult { kDue, kAborted };
  // Waits until stream time `time` (none: as soon as the filter runs) is due on the clock, or a
  // stop or flush aborts the wait. Streaming thread, receive lock held, renderer lock not held.
  EWaitResult WaitUntilDue(const REFERENCE_TIME* time);
  // Paused or running with a sample held or the stream ended: the pause is complete.
  void SetReady(bool ready);
  // Wakes a waiting streaming thread to look at the state again.
  void Wake();
  // Lets go of the held sample and cancels the pending advise; renderer lock held.
  void ClearPending();

  CCritSec m_InterfaceLock;
  CCritSec m_ReceiveLock;
  CCritSec m_RendererLock;
  CRendererInputPin* m_pInputPin = nullptr;
  CRendererPosPassThru* m_pPosition = nullptr;  // one reference, made with the filter
  IUnknown* m_pPositionUnknown = nullptr;       // its non-delegating IUnknown

  IMediaSample* m_pMediaSample = nullptr;  // the sample waiting to be presented, one reference
  bool m_bAbort = false;                   // a stop or flush lets every wait go
  bool m_bEOS = false;                     // end of stream received in this segment
  bool m_bEOSDelivered = false;            // EC_COMPLETE sent for it
  bool m_bTimedEnd = false;                // m_tEOSTime holds the end of the last sample
  REFERENCE_TIME m_tEOSTime = 0;
  DWORD_PTR m_dwAdvise = 0;                // the pending clock advise, 0 for none

 private:
  HRESULT Present(IMediaSample* sample);
  HRESULT TakeSample(IMediaSample* sample);
  void RegisterPosition(REFERENCE_TIME streamTime);

  const HANDLE mAdviseEvent;  // auto-reset: the clock's advise came
  const HANDLE mWakeEvent;    // auto-reset: state, flush or stop changed
  const HANDLE mReadyEvent;   // manual-reset: the pause is complete
};
