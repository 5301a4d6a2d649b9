/*
 * Keeps the graph's membership and passes event calls to its queue. AddFilter and RemoveFilter
 * change three things together under mLock: the list in mFilters, the filter's own link to the
 * graph, and its clock. Enumerators take a copy of the list with its version through Filters and
 * later compare that version with FiltersVersion. The event methods go to the event code without
 * taking mLock.
 */
#include "CFilterGraph.h"

#include <algorithm>

#include "CEnumFilters.h"
#include "DShowLog.h"
#include "UPins.h"
#include "dshow/Errors.h"

// Stopping comes first because RemoveFilter refuses while the graph is not stopped; StopFilters
// sets that state even when a filter fails to stop.
CFilterGraph::~CFilterGraph() {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  if (mState != State_Stopped) StopFilters();
  for (const TComPtr<IBaseFilter>& filter : mFilters.InJoinOrder()) RemoveFilter(filter.Get());
}

HRESULT CFilterGraph::QueryInterface(REFIID iid, void** object) {
  IUnknown* found = nullptr;
  // IUnknown has to give the same pointer at every query, since COM compares objects by it; here
  // it is the IFilterGraph2 base.
  if (iid == IID_IUnknown || iid == IID_IFilterGraph || iid == IID_IGraphBuilder || iid == IID_IFilterGraph2)
    found = static_cast<IFilterGraph2*>(this);
  else if (iid == IID_IMediaControl)
    found = static_cast<IMediaControl*>(this);
  else if (iid == IID_IMediaFilter || iid == IID_IPersist)
    found = static_cast<IMediaFilter*>(this);
  else if (iid == IID_IMediaSeeking)
    found = static_cast<IMediaSeeking*>(this);
  else if (iid == IID_IMediaEvent || iid == IID_IMediaEventEx)
    found = static_cast<IMediaEventEx*>(this);
  else if (iid == IID_IMediaEventSink)
    found = static_cast<IMediaEventSink*>(this);
  else if (iid == IID_IVideoWindow)
    found = static_cast<IVideoWindow*>(this);
  return Answer(found, object);
}

HRESULT CFilterGraph::AddFilter(IBaseFilter* filter, LPCWSTR name) {
  if (!filter) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // Listed twice, a filter would be started and stopped twice.
  if (mFilters.Contains(filter)) return kDShowLog.Refuse(E_INVALIDARG, "AddFilter", "the filter is in the graph already");
  std::u16string unique = mFilters.UniqueName(name);
  // A null or empty name asks for nothing in particular, so the name made up for it is not
  // reported as a duplicate.
  const bool renamed = name && *name && unique != name;
  // The filter is listed before it joins, so if it calls back into the graph from JoinFilterGraph
  // it is already a member; a refusal takes it out again.
  mFilters.Add(filter, unique);
  if (const HRESULT joined = filter->JoinFilterGraph(Self(), unique.c_str()); FAILED(joined)) {
    mFilters.Remove(filter);
    return joined;
  }
  if (mClock) filter->SetSyncSource(mClock.Get());
  return renamed ? VFW_S_DUPLICATE_NAME : S_OK;
}

HRESULT CFilterGraph::RemoveFilter(IBaseFilter* filter) {
  if (!filter) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  if (!mFilters.Contains(filter)) return kDShowLog.Refuse(VFW_E_NOT_FOUND, "RemoveFilter", "the filter is not in the graph");
  // Pins disconnect only while their filters are stopped: stopping this one alone would leave
  // its neighbours connected to a filter that is gone.
  if (mState != State_Stopped) return kDShowLog.Refuse(VFW_E_NOT_STOPPED, "RemoveFilter", "the graph is not stopped");
  DisconnectAll(filter);
  // A renderer that is the graph's clock would otherwise hold itself for ever.
  filter->SetSyncSource(nullptr);
  if (mClock && mClock == QueryAs<IReferenceClock>(filter, IID_IReferenceClock)) ForgetClock();
  // The graph pointer is withdrawn while the list still holds the filter; Remove may drop the last
  // reference.
  filter->JoinFilterGraph(nullptr, nullptr);
  mFilters.Remove(filter);
  return S_OK;
}

HRESULT CFilterGraph::EnumFilters(IEnumFilters** filters) {
  if (!filters) return E_POINTER;
  *filters = new (std::nothrow) CEnumFilters(this);
  return *filters ? S_OK : E_OUTOFMEMORY;
}

HRESULT CFilterGraph::FindFilterByName(LPCWSTR name, IBaseFilter** filter) {
  if (!name || !filter) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  *filter = TComPtr<IBaseFilter>(mFilters.Find(name)).Detach();
  return *filter ? S_OK : VFW_E_NOT_FOUND;
}

// List and version are read under one lock, so they belong to the same membership.
std::vector<TComPtr<IBaseFilter>> CFilterGraph::Filters(unsigned* version) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  *version = mFilters.Version();
  return mFilters.InJoinOrder();
}

unsigned CFilterGraph::FiltersVersion() {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  return mFilters.Version();
}

void CFilterGraph::DisconnectAll(IBaseFilter* filter) {
  for (const TComPtr<IPin>& pin : UPins::List(filter)) {
    if (const TComPtr<IPin> peer = UPins::Peer(pin.Get())) {
      // A connection is recorded at both ends, and each Disconnect clears only its own pin, so
      // both are called; the TComPtr keeps the peer alive in between.
      peer->Disconnect();
      pin->Disconnect();
    }
  }
}

// May wait for up to the time-out, so it does not take mLock: other threads could not use the
// graph meanwhile.
HRESULT CFilterGraph::GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) {
  return mEvents.GetEvent(code, param1, param2, timeout);
}

HRESULT CFilterGraph::FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) {
  return CGraphEvents::FreeEventParams(code, param1, param2);
}

HRESULT CFilterGraph::SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) {
  mEvents.SetNotifyWindow(reinterpret_cast<HWND>(window), static_cast<UINT>(message), instanceData);
  return S_OK;
}

HRESULT CFilterGraph::Notify(LONG code, LONG_PTR param1, LONG_PTR param2) {
  mEvents.Notify(code, param1, param2);
  return S_OK;
}
