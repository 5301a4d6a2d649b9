#pragma once
// Source filters: a filter whose output pins (CSourceStream) each push samples downstream on a
// worker thread of their own, from pause until stop, whatever the running state.
//
// Locks, outermost first: the filter's state lock (pStateLock: state changes, the pin list),
// CAMThread's access lock (one caller of the worker at a time), each pin's media type lock
// (pMediaTypeLock: what GetMediaType reads). A stop holds the state lock while it waits for the
// worker, so the worker, and whatever downstream calls back on its thread (QueryAccept,
// EnumMediaTypes), must never take the state lock: the media type has a lock of its own.
#include <vector>

#include "dshow/Seeking.h"
#include "dshowbase/CAMThread.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseOutputPin.h"

class CSourceStream;

class CSource : public CBaseFilter {
 public:
  CSource(LPCSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr = nullptr);
  // Deletes the pins.
  ~CSource() override;

  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // An id that reads as the number k is pin k - 1 (a pin's QueryId); anything else, none.
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;

  // Pins register themselves when they are made and leave when they are deleted.
  HRESULT AddPin(CSourceStream* stream);
  HRESULT RemovePin(CSourceStream* stream);
  // The pin's index, or -1.
  int FindPinNumber(IPin* pin);

  // The filter's lock, which the pins' state changes hold.
  CCritSec* pStateLock() { return &m_cStateLock; }

  // The seeking of the whole filter (a CSourceSeeking that joined it), which every pin answers
  // IMediaSeeking with; null when the filter does not seek.
  IMediaSeeking* Seeking() const { return m_pSeeking; }
  void SetSeeking(IMediaSeeking* seeking) { m_pSeeking = seeking; }

 protected:
  CCritSec m_cStateLock;
  std::vector<CSourceStream*> m_paStreams;

 private:
  IMediaSeeking* m_pSeeking = nullptr;  // part of the filter: no reference
};

class CSourceStream : public CAMThread, public CBaseOutputPin {
 public:
  // Joins the filter's pins; E_OUTOFMEMORY in *phr when it cannot. The filter is to be stopped
  // before its pins go: the worker runs the derived class's FillBuffer.
  CSourceStream(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName);
  ~CSourceStream() override;

  // IMediaSeeking is the filter's (Seeking), when it seeks.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // Pause starts the worker (its OnThreadCreate failing fails the pause); stop decommits the
  // allocator first, which frees a worker waiting for a buffer, then ends the worker.
  HRESULT Active() override;
  HRESULT Inactive() override;

  // The pin's 1-based index.
  HRESULT QueryId(LPWSTR* id) override;
  // The one type of GetMediaType(CMediaType*) only. Under the media type lock.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // Position 0 is GetMediaType(CMediaType*); VFW_S_NO_MORE_ITEMS after it. Under the media type
  // lock.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // Hook, optional (default E_UNEXPECTED: no type): the pin's one type. Any thread, the
  // downstream streaming thread included, with the media type lock held; must not take the state
  // lock.
  virtual HRESULT GetMediaType(CMediaType* type) { return E_UNEXPECTED; }

  // The lock that a derived pin holds while it changes what GetMediaType reads.
  CCritSec* pMediaTypeLock() { return &m_cMediaTypeLock; }

  enum Command : DWORD { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };

  // The worker's commands, answered when the worker has taken them (a seek stops the worker and
  // runs it again, between a flush's begin and end).
  HRESULT Init() { return static_cast<HRESULT>(CallWorker(CMD_INIT)); }
  HRESULT Exit() { return static_cast<HRESULT>(CallWorker(CMD_EXIT)); }
  HRESULT Run() { return static_cast<HRESULT>(CallWorker(CMD_RUN)); }
  HRESULT Pause() { return static_cast<HRESULT>(CallWorker(CMD_PAUSE)); }
  HRESULT Stop() { return static_cast<HRESULT>(CallWorker(CMD_STOP)); }

 protected:
  // Hook, required: fills the buffer with the next sample. S_OK delivers it, S_FALSE ends the
  // stream, an error ends it and aborts the graph (EC_ERRORABORT). It runs on the worker while a
  // stop may wait for the worker under the state lock, so it must not take that lock.
  virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
  // Hooks, optional (default S_OK), on the worker, no lock held: as it starts (a failure fails
  // the pause), as it ends, and each time the processing loop starts.
  virtual HRESULT OnThreadCreate() { return S_OK; }
  virtual HRESULT OnThreadDestroy() { return S_OK; }
  virtual HRESULT OnThreadStartPlay() { return S_OK; }
  // Delivers samples until a command comes, the stream ends or the downstream pin refuses one;
  // S_FALSE when it left for the stop command, which ThreadProc then answers. A refusal that no
  // stop or flush explains (a downstream streaming error) ends the stream: end of stream is
  // delivered, so the filters after the failing one do not wait for ever.
  virtual HRESULT DoBufferProcessingLoop();
  // INIT (OnThreadCreate, answered with its result), then PAUSE or RUN (answered, then the
  // processing loop), STOP (answered) until EXIT (answered; OnThreadDestroy).
  DWORD ThreadProc() override;

  Command GetRequest() { return static_cast<Command>(CAMThread::GetRequest()); }
  BOOL CheckRequest(Command* command);

  CSource* const m_pFilter;

 private:
  CCritSec m_cMediaTypeLock;
};
