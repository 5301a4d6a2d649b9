/*
 * Drives a filter's connected pins through the stopped, paused and running states, and keeps its
 * links to the graph, the event sink and the clock. State changes hold m_pLock and record the new
 * state only after the pins have been called. Run from stopped goes through Pause first, so pins
 * see Active before Run. The clock is held with a reference; the graph and sink pointers are
 * borrowed until the next JoinFilterGraph.
 */
#include "dshowbase/CBaseFilter.h"

#include <new>

#include "BaseLog.h"
#include "WideText.h"
#include "dshow/Errors.h"
#include "dshowbase/CEnumPins.h"

CBaseFilter::CBaseFilter(LPCSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid)
    : CUnknown(name, outer), m_clsid(clsid), m_pLock(lock) {}

CBaseFilter::~CBaseFilter() {
  if (m_pClock) m_pClock->Release();
}

HRESULT CBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IBaseFilter || iid == IID_IMediaFilter || iid == IID_IPersist)
    return GetInterface(static_cast<IBaseFilter*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CBaseFilter::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = m_clsid;
  return S_OK;
}

HRESULT CBaseFilter::Stop() {
  const CAutoLock lock(m_pLock);
  HRESULT result = S_OK;
  if (m_State != State_Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      const HRESULT hr = pin->Inactive();
      // The first failure is what the caller gets, but the loop goes on so that the remaining pins
      // are stopped too.
      if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
  }
  m_State = State_Stopped;
  return result;
}

HRESULT CBaseFilter::Pause() {
  const CAutoLock lock(m_pLock);
  if (m_State == State_Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      // If pin 2 fails, pins 0 and 1 get Inactive below; pin 2 itself does not, so a failing
      // Active has to clean up after itself.
      if (const HRESULT hr = pin->Active(); FAILED(hr)) {
        kBaseLog.Refuse(hr, "Pause", "a pin could not start; the filter stays stopped");
        // A stopped filter has no active pin: a source's workers would run on unstopped.
        for (int j = 0; j < i; ++j)
          if (CBasePin* active = GetPin(j); active && active->IsConnected()) active->Inactive();
        return hr;
      }
    }
  }
  m_State = State_Paused;
  return S_OK;
}

HRESULT CBaseFilter::Run(REFERENCE_TIME start) {
  const CAutoLock lock(m_pLock);
  m_tStart = start;
  // Pause takes m_pLock again on this thread, so the lock must be recursive.
  if (m_State == State_Stopped)
    if (const HRESULT hr = Pause(); FAILED(hr)) return hr;
  if (m_State != State_Running) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      if (const HRESULT hr = pin->Run(start); FAILED(hr)) return hr;
    }
  }
  m_State = State_Running;
  return S_OK;
}

// The timeout is ignored because a state change here is complete when its call returns; no
// intermediate state is reported.
HRESULT CBaseFilter::GetState(DWORD, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  *state = m_State;
  return S_OK;
}

HRESULT CBaseFilter::SetSyncSource(IReferenceClock* clock) {
  const CAutoLock lock(m_pLock);
  // The new clock is referenced before the old one is released, so setting the same clock again
  // cannot drop its last reference.
  if (clock) clock->AddRef();
  if (m_pClock) m_pClock->Release();
  m_pClock = clock;
  return S_OK;
}

HRESULT CBaseFilter::EnumPins(IEnumPins** pins) {
  if (!pins) return E_POINTER;
  auto* enumerator = new (std::nothrow) CEnumPins(this);
  if (!enumerator) return E_OUTOFMEMORY;
  // The enumerator starts with no references; this takes the first one, which belongs to the
  // caller.
  return GetInterface(static_cast<IEnumPins*>(enumerator), reinterpret_cast<void**>(pins));
}

HRESULT CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  *pin = nullptr;
  for (int i = 0; i < GetPinCount(); ++i) {
    CBasePin* candidate = GetPin(i);
    // A pin's id is its name here, and the first match wins if two pins share one.
    if (candidate && std::u16string_view(candidate->Name()) == id)
      return GetInterface(static_cast<IPin*>(candidate), reinterpret_cast<void**>(pin));
  }
  return VFW_E_NOT_FOUND;
}

HRESULT CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
  if (!info) return E_POINTER;
  CopyWideName(mName, info->achName, MAX_FILTER_NAME);
  info->pGraph = m_pGraph;
  // The caller receives this reference and must release it.
  if (m_pGraph) m_pGraph->AddRef();
  return S_OK;
}

HRESULT CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  const CAutoLock lock(m_pLock);
  m_pGraph = graph;
  // Cleared first, so leaving the graph, or joining one without a sink, makes NotifyEvent answer
  // E_NOTIMPL.
  m_pSink = nullptr;
  // The sink is kept without a reference, as the graph is: the graph holds the filter.
  IMediaEventSink* sink = nullptr;
  if (graph && SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink)))) {
    sink->Release();
    m_pSink = sink;
  }
  mName = name ? name : u"";
  return S_OK;
}

HRESULT CBaseFilter::NotifyEvent(LONG code, LONG_PTR param1, LONG_PTR param2) {
  if (!m_pSink) return E_NOTIMPL;
  // For EC_COMPLETE the caller's param2 is replaced by this filter's IBaseFilter pointer.
  if (code == EC_COMPLETE) param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
  return m_pSink->Notify(code, param1, param2);
}

HRESULT CBaseFilter::ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type) {
  if (!m_pGraph) return E_NOINTERFACE;
  IFilterGraph2* graph2 = nullptr;
  // A graph without IFilterGraph2 can still reconnect the pin, but `type` is then not passed on.
  if (FAILED(m_pGraph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph2))))
    return m_pGraph->Reconnect(pin);
  const HRESULT hr = graph2->ReconnectEx(pin, type);
  graph2->Release();
  return hr;
}
