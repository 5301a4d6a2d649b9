// Connections: direct, through registered intermediate filters, and the file source.
#include <algorithm>

#include "CFilterGraph.h"
#include "DShowLog.h"
#include "UPins.h"
#include "com/Runtime.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"

namespace {

// How many filters automatic connection may put between two pins.
constexpr int kMostIntermediates = 3;

// GUID_NULL is a wildcard on both sides: a filter registered for any subtype matches a definite
// offer, and an unknown offer matches every registered type.
bool SameOrAny(REFGUID a, REFGUID b) { return a == GUID_NULL || b == GUID_NULL || a == b; }

// The major types and subtypes the pin offers; one "any" when it offers none before connecting.
std::vector<SRegisteredMediaType> OfferedTypes(IPin* pin) {
  std::vector<SRegisteredMediaType> offered;
  TComPtr<IEnumMediaTypes> types;
  if (SUCCEEDED(pin->EnumMediaTypes(types.Receive())) && types) {
    AM_MEDIA_TYPE* type = nullptr;
    ULONG fetched = 0;
    // Each type is freed before the next is fetched, as the enumerator passes its ownership to the
    // caller.
    while (types->Next(1, &type, &fetched) == S_OK && fetched == 1) {
      offered.push_back({type->majortype, type->subtype});
      DeleteMediaType(type);
    }
  }
  // An empty list would match no filter at all; the wildcard pair lets every filter with a
  // registered input type be tried.
  if (offered.empty()) offered.push_back({GUID_NULL, GUID_NULL});
  return offered;
}

// Whether one of the filter's registered input pins takes one of the types.
bool TakesAny(const SRegisteredFilter& filter, const std::vector<SRegisteredMediaType>& offered) {
  // This is only a sieve on registry data, which saves creating filters that cannot fit; the pins
  // themselves decide in Connect. An input pin registered without media types never matches.
  return std::any_of(filter.data.pins.begin(), filter.data.pins.end(), [&offered](const SRegisteredPin& pin) {
    return !pin.output && std::any_of(pin.mediaTypes.begin(), pin.mediaTypes.end(), [&offered](const SRegisteredMediaType& taken) {
             return std::any_of(offered.begin(), offered.end(), [&taken](const SRegisteredMediaType& type) {
               return SameOrAny(taken.majorType, type.majorType) && SameOrAny(taken.subType, type.subType);
             });
           });
  });
}

// The registered filters that automatic connection may use, best merit first.
std::vector<SRegisteredFilter> Candidates() {
  std::vector<SRegisteredFilter> candidates = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  // Merit exactly at MERIT_DO_NOT_USE is excluded as well. The sort below is stable, so filters of
  // equal merit keep the order in which ReadCategory listed them.
  std::erase_if(candidates, [](const SRegisteredFilter& filter) { return filter.data.merit <= MERIT_DO_NOT_USE; });
  std::stable_sort(candidates.begin(), candidates.end(), [](const SRegisteredFilter& a, const SRegisteredFilter& b) {
    return a.data.merit > b.data.merit;
  });
  return candidates;
}

// Failures that no filter in between can mend.
bool IsFinal(HRESULT result) {
  return result == E_POINTER || result == VFW_E_NOT_IN_GRAPH || result == VFW_E_INVALID_DIRECTION ||
         result == VFW_E_ALREADY_CONNECTED || result == VFW_E_NOT_STOPPED;
}

}  // namespace

HRESULT CFilterGraph::CheckPins(IPin* output, IPin* input) const {
  if (!output || !input) return E_POINTER;
  if (!mFilters.Contains(UPins::Filter(output).Get()) || !mFilters.Contains(UPins::Filter(input).Get()))
    return kDShowLog.Refuse(VFW_E_NOT_IN_GRAPH, "ConnectDirect", "a pin's filter is not in the graph");
  if (!UPins::IsDirection(output, PINDIR_OUTPUT) || !UPins::IsDirection(input, PINDIR_INPUT))
    return kDShowLog.Refuse(VFW_E_INVALID_DIRECTION, "ConnectDirect", "the pins do not point output to input");
  return S_OK;
}

HRESULT CFilterGraph::ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  if (const HRESULT checked = CheckPins(output, input); FAILED(checked)) return checked;
  return output->Connect(input, type);
}

HRESULT CFilterGraph::Connect(IPin* output, IPin* input) {
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // The direct attempt also does the checks, and IsFinal ends the call on their errors, so
  // ConnectThrough starts with two valid pins. The lock is recursive, which lets ConnectDirect
  // take it again.
  const HRESULT direct = ConnectDirect(output, input, nullptr);
  if (SUCCEEDED(direct) || IsFinal(direct)) return direct;
  // The candidates are read once here and passed down the whole search.
  const HRESULT through = ConnectThrough(output, input, Candidates(), kMostIntermediates);
  if (FAILED(through))
    kDShowLog.Refuse(through, "Connect",
                     ("directly " + CRefusalLog::ResultName(direct) + ", and no registered filter in between").c_str());
  return through;
}

// Tries the matching candidates in merit order, depth first. With depth 3 an inserted filter may
// be followed by a search with depth 2 and then 1, where TryIntermediate stops recursing, so a
// chain holds three filters at most. The same class may appear in it twice, as a new instance
// under a name that AddFilter makes unique.
HRESULT CFilterGraph::ConnectThrough(IPin* output, IPin* input, const std::vector<SRegisteredFilter>& candidates,
                                     int depth) {
  const std::vector<SRegisteredMediaType> offered = OfferedTypes(output);
  for (const SRegisteredFilter& candidate : candidates) {
    if (!TakesAny(candidate, offered)) continue;
    TComPtr<IBaseFilter> filter;
    if (FAILED(CoCreateInstance(candidate.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter.ReceiveVoid())))
      continue;
    if (FAILED(AddFilter(filter.Get(), candidate.friendlyName.c_str()))) continue;
    if (SUCCEEDED(TryIntermediate(output, input, filter.Get(), candidates, depth))) return S_OK;
    // Taken out before the next candidate is tried, so that failed attempts do not pile up in the
    // graph.
    RemoveFilter(filter.Get());
  }
  return VFW_E_CANNOT_CONNECT;
}

HRESULT CFilterGraph::TryIntermediate(IPin* output, IPin* input, IBaseFilter* intermediate,
                                      const std::vector<SRegisteredFilter>& candidates, int depth) {
  for (const TComPtr<IPin>& in : UPins::List(intermediate, PINDIR_INPUT)) {
    if (UPins::Peer(in.Get()) || FAILED(output->Connect(in.Get(), nullptr))) continue;
    // Outputs are listed after the input connects: some filters make them only then.
    for (const TComPtr<IPin>& out : UPins::List(intermediate, PINDIR_OUTPUT)) {
      if (UPins::Peer(out.Get())) continue;
      // The target itself is tried before any further filter is put in, so a branch grows only
      // when it has to.
      if (SUCCEEDED(out->Connect(input, nullptr))) return S_OK;
      if (depth > 1 && SUCCEEDED(ConnectThrough(out.Get(), input, candidates, depth - 1))) return S_OK;
    }
    // Frees the source pin again, since the next input pin or candidate has to connect to it; both
    // ends are cleared, as in DisconnectAll.
    output->Disconnect();
    in->Disconnect();
  }
  return VFW_E_CANNOT_CONNECT;
}

HRESULT CFilterGraph::Disconnect(IPin* pin) {
  if (!pin) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // Clears this end only; the caller disconnects the peer with a call of its own.
  return pin->Disconnect();
}

HRESULT CFilterGraph::Reconnect(IPin* pin) { return ReconnectEx(pin, nullptr); }

HRESULT CFilterGraph::ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) {
  if (!pin) return E_POINTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // Held in a TComPtr because the pins drop their references to each other below.
  const TComPtr<IPin> peer = UPins::Peer(pin);
  if (!peer) return VFW_E_NOT_CONNECTED;
  const bool isOutput = UPins::IsDirection(pin, PINDIR_OUTPUT);
  IPin* output = isOutput ? pin : peer.Get();
  IPin* input = isOutput ? peer.Get() : pin;
  // Checked before the disconnects, so a refusal leaves the connection as it was. When the new
  // Connect fails, both pins stay unconnected.
  if (const HRESULT checked = CheckPins(output, input); FAILED(checked)) return checked;
  output->Disconnect();
  input->Disconnect();
  return output->Connect(input, type);
}

HRESULT CFilterGraph::AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** filter) {
  if (!fileName || !filter) return E_POINTER;
  *filter = nullptr;
  TComPtr<IBaseFilter> source;
  if (FAILED(CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, source.ReceiveVoid())))
    return VFW_E_CANNOT_LOAD_SOURCE_FILTER;
  const TComPtr<IFileSourceFilter> file = QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter);
  if (!file) return VFW_E_CANNOT_LOAD_SOURCE_FILTER;
  const std::lock_guard<std::recursive_mutex> locked(mLock);
  // The filter joins before it loads the file, so a failed load has to take it out again. The
  // result is kept because it may be VFW_S_DUPLICATE_NAME, which the caller gets at the end.
  const HRESULT added = AddFilter(source.Get(), filterName ? filterName : fileName);
  if (FAILED(added)) return added;
  if (const HRESULT loaded = file->Load(fileName, nullptr); FAILED(loaded)) {
    RemoveFilter(source.Get());
    return loaded;
  }
  *filter = source.Detach();
  return added;
}
