#pragma once
// The filter base: the state machine (stopped, paused, running) over the filter's pins, the
// graph it joined, its events and its pins' reconnection.
//
// Locks: the filter's lock (m_pLock) is the only one here; every state change and SetSyncSource
// hold it. Streaming threads never take it: a Stop waits for them under it. What they may read
// without it: m_State and m_tStart (atomic), m_pSink (set while the filter joins, before it
// streams), and NotifyEvent (the graph's event queue has a lock of its own).
#include <atomic>
#include <string>

#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshowbase/CBasePin.h"
#include "dshowbase/CCritSec.h"
#include "dshowbase/CRefTime.h"
#include "dshowbase/CUnknown.h"

class CBaseFilter : public CUnknown, public IBaseFilter {
 public:
  // `lock` is the filter's lock (owned by the derived filter), held by every state change.
  CBaseFilter(LPCSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid);
  ~CBaseFilter() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT GetClassID(CLSID* classId) override;
  // Connected pins go inactive (the first failure is returned, every pin is stopped).
  HRESULT Stop() override;
  // From stopped, connected pins go active; the first failure leaves the filter stopped, with the
  // pins made active before it inactive again.
  HRESULT Pause() override;
  // Pauses first when stopped, then runs the connected pins.
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT GetState(DWORD timeout, FILTER_STATE* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;
  HRESULT EnumPins(IEnumPins** pins) override;
  // The pin with this name.
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;
  HRESULT QueryFilterInfo(FILTER_INFO* info) override;
  HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;

  // Hooks, required: the filter's pins, asked by the state changes (filter lock held) and by pin
  // enumeration and lookup. GetPin adds no reference and answers null past the last pin.
  virtual int GetPinCount() = 0;
  virtual CBasePin* GetPin(int n) = 0;

  // Through the graph's IMediaEventSink; E_NOTIMPL outside a graph. EC_COMPLETE carries the
  // filter as its second parameter.
  HRESULT NotifyEvent(LONG code, LONG_PTR param1, LONG_PTR param2);
  // The graph breaks and remakes the pin's connection: with the type through ReconnectEx, or,
  // when the graph has no IFilterGraph2, with any agreed type through Reconnect. E_NOINTERFACE
  // outside a graph.
  HRESULT ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type);

  // The pin set's version: a filter that adds or removes pins after it was made bumps it, and pin
  // enumerators made before then answer VFW_E_ENUM_OUT_OF_SYNC until they are reset.
  LONG GetPinVersion() const { return mPinVersion; }
  void IncrementPinVersion() { ++mPinVersion; }

  BOOL IsActive() const { return m_State != State_Stopped; }
  BOOL IsStopped() const { return m_State == State_Stopped; }
  IFilterGraph* GetFilterGraph() const { return m_pGraph; }

 protected:
  std::atomic<FILTER_STATE> m_State{State_Stopped};  // written under m_pLock, read by streaming threads
  IReferenceClock* m_pClock = nullptr;               // one reference; m_pLock
  std::atomic<REFERENCE_TIME> m_tStart{0};           // of the last Run; written under m_pLock
  const CLSID m_clsid;
  CCritSec* const m_pLock;
  IFilterGraph* m_pGraph = nullptr;   // no reference: the graph holds the filter
  IMediaEventSink* m_pSink = nullptr;  // the graph's, no reference either

 private:
  std::u16string mName;
  std::atomic<LONG> mPinVersion{1};
};
