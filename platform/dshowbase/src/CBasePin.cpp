/*
 * Makes, keeps and undoes the connection between two pins. Connect chooses types through
 * AgreeMediaType and TryTypes and tries each in AttemptConnection, which calls the peer's
 * ReceiveConnection; both sides store the other pin, set the type and run CompleteConnect.
 * CheckConnect, CheckMediaType, SetMediaType, CompleteConnect and BreakConnect are the steps in
 * which derived pins add their own work. m_Connected holds a reference to the peer and is null
 * while there is no connection. Connections are made and dropped under m_pLock and only while the
 * filter is stopped.
 */
#include "dshowbase/CBasePin.h"

#include <cstring>
#include <new>

#include "BaseLog.h"
#include "WideText.h"
#include "dshow/Errors.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CEnumMediaTypes.h"

CBasePin::CBasePin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT*, LPCWSTR pinName,
                   PIN_DIRECTION direction)
    : CUnknown(objectName, nullptr), m_pFilter(filter), m_pLock(lock), m_dir(direction), mName(pinName ? pinName : u"") {}

CBasePin::~CBasePin() {
  if (m_Connected) m_Connected->Release();
}

HRESULT CBasePin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IPin) return GetInterface(static_cast<IPin*>(this), object);
  if (iid == IID_IQualityControl) return GetInterface(static_cast<IQualityControl*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// A pin shares its filter's reference count, so a client holding a pin keeps the whole filter
// alive. Release on a pin therefore never deletes the pin itself; its owner has to.
ULONG CBasePin::NonDelegatingAddRef() { return m_pFilter->AddRef(); }

ULONG CBasePin::NonDelegatingRelease() { return m_pFilter->Release(); }

BOOL CBasePin::IsStopped() const { return m_pFilter->IsStopped(); }

HRESULT CBasePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
  if (!receiver) return E_POINTER;
  const CAutoLock lock(m_pLock);
  if (m_Connected) return kBaseLog.Refuse(VFW_E_ALREADY_CONNECTED, "Connect", "the pin is connected already");
  if (!IsStopped()) return kBaseLog.Refuse(VFW_E_NOT_STOPPED, "Connect", "the pin's filter is not stopped");
  const CMediaType wanted = type ? CMediaType(*type) : CMediaType();
  const HRESULT hr = AgreeMediaType(receiver, type ? &wanted : nullptr);
  if (FAILED(hr)) kBaseLog.Refuse(hr, "Connect", "no type both pins take");
  return hr;
}

HRESULT CBasePin::AgreeMediaType(IPin* receiver, const CMediaType* type) {
  // A fully specified type gets one attempt and no search. A partial one only narrows the types
  // the two pins list.
  if (type && !type->IsPartiallySpecified()) return AttemptConnection(receiver, type);
  // The receiver's preferences first, then ours.
  HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
  for (IPin* offering : {receiver, static_cast<IPin*>(this)}) {
    IEnumMediaTypes* types = nullptr;
    // A pin that cannot list its types is passed over, and the other pin's list still gets its
    // turn.
    if (FAILED(offering->EnumMediaTypes(&types))) continue;
    const HRESULT hr = TryTypes(receiver, types, type);
    types->Release();
    if (SUCCEEDED(hr)) return hr;
    // The last telling failure wins: if the receiver's list ends in VFW_E_NO_ACCEPTABLE_TYPES and
    // ours in E_OUTOFMEMORY, the caller sees E_OUTOFMEMORY.
    if (hr != VFW_E_NO_ACCEPTABLE_TYPES) result = hr;
  }
  return result;
}

// The first type that connects; a failure other than a refused type is reported over
// VFW_E_NO_ACCEPTABLE_TYPES, being more telling.
HRESULT CBasePin::TryTypes(IPin* receiver, IEnumMediaTypes* types, const CMediaType* partial) {
  HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
  AM_MEDIA_TYPE* next = nullptr;
  ULONG fetched = 0;
  while (types->Next(1, &next, &fetched) == S_OK && fetched == 1) {
    // Copied and freed at once, so none of the ways out of the loop body has to free the
    // enumerator's type.
    const CMediaType candidate(*next);
    DeleteMediaType(next);
    if (partial && !candidate.MatchesPartial(partial)) continue;
    const HRESULT hr = AttemptConnection(receiver, &candidate);
    if (SUCCEEDED(hr)) return hr;
    if (hr != VFW_E_TYPE_NOT_ACCEPTED) result = hr;
  }
  return result;
}

// TryTypes calls this again for the next type, so each failure has to leave the pin unconnected,
// with nothing kept from the attempt.
HRESULT CBasePin::AttemptConnection(IPin* receiver, const CMediaType* type) {
  HRESULT hr = CheckConnect(receiver);
  if (SUCCEEDED(hr) && CheckMediaType(type) != S_OK) hr = VFW_E_TYPE_NOT_ACCEPTED;
  if (FAILED(hr)) {
    // CheckConnect may already have stored something, such as the output pin's m_pInputPin. The
    // peer is not in m_Connected yet, so BreakConnect is enough.
    BreakConnect();
    return hr;
  }
  // Set before the steps below, so that SetMediaType, the peer's calls and CompleteConnect already
  // find the connection in place.
  m_Connected = receiver;
  m_Connected->AddRef();
  hr = SetMediaType(type);
  if (SUCCEEDED(hr)) {
    hr = receiver->ReceiveConnection(this, type);
    if (SUCCEEDED(hr)) {
      hr = CompleteConnect(receiver);
      if (SUCCEEDED(hr)) return hr;
      // The peer has finished its side by now and must be told to drop it. When ReceiveConnection
      // itself fails, a pin of this class has already cleaned up after itself.
      receiver->Disconnect();
    }
  }
  DropConnection();
  return hr;
}

// The passive half of AttemptConnection, called by the connecting pin. Its CompleteConnect runs
// before the connector's own.
HRESULT CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
  if (!connector || !type) return E_POINTER;
  const CAutoLock lock(m_pLock);
  if (m_Connected) return kBaseLog.Refuse(VFW_E_ALREADY_CONNECTED, "ReceiveConnection", "the pin is connected already");
  if (!IsStopped()) return kBaseLog.Refuse(VFW_E_NOT_STOPPED, "ReceiveConnection", "the pin's filter is not stopped");
  const CMediaType offered(*type);
  HRESULT hr = CheckConnect(connector);
  if (SUCCEEDED(hr) && CheckMediaType(&offered) != S_OK) hr = VFW_E_TYPE_NOT_ACCEPTED;
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  m_Connected = connector;
  m_Connected->AddRef();
  hr = SetMediaType(&offered);
  if (SUCCEEDED(hr)) hr = CompleteConnect(connector);
  if (SUCCEEDED(hr)) return hr;
  DropConnection();
  return hr;
}

void CBasePin::DropConnection() {
  // Comes first, while m_Connected is still set, so an override can still reach the peer.
  BreakConnect();
  if (m_Connected) {
    m_Connected->Release();
    m_Connected = nullptr;
  }
  m_mt = CMediaType();
}

// Undoes this side only: the peer is not told and needs its own Disconnect call. S_FALSE says
// there was nothing to undo.
HRESULT CBasePin::Disconnect() {
  const CAutoLock lock(m_pLock);
  if (!IsStopped()) return kBaseLog.Refuse(VFW_E_NOT_STOPPED, "Disconnect", "the pin's filter is not stopped");
  if (!m_Connected) return S_FALSE;
  DropConnection();
  return S_OK;
}

HRESULT CBasePin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  *pin = m_Connected;
  if (!*pin) return VFW_E_NOT_CONNECTED;
  (*pin)->AddRef();
  return S_OK;
}

HRESULT CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  const CAutoLock lock(m_pLock);
  if (!m_Connected) {
    // Zeroed so that a caller who frees the type regardless of the result finds null pointers in
    // it.
    std::memset(type, 0, sizeof *type);
    return VFW_E_NOT_CONNECTED;
  }
  return CopyMediaType(type, &m_mt);
}

HRESULT CBasePin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  info->pFilter = m_pFilter;
  // This reference belongs to the caller, who has to release pFilter.
  info->pFilter->AddRef();
  info->dir = m_dir;
  CopyWideName(mName, info->achName, MAX_PIN_NAME);
  return S_OK;
}

HRESULT CBasePin::QueryDirection(PIN_DIRECTION* direction) {
  if (!direction) return E_POINTER;
  *direction = m_dir;
  return S_OK;
}

HRESULT CBasePin::QueryId(LPWSTR* id) { return CopyWideText(mName, id); }

HRESULT CBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  const CMediaType offered(*type);
  // Any refusal, whatever its error code, becomes S_FALSE: the question was answered, and the
  // answer is no.
  return CheckMediaType(&offered) == S_OK ? S_OK : S_FALSE;
}

HRESULT CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  auto* enumerator = new (std::nothrow) CEnumMediaTypes(this);
  if (!enumerator) return E_OUTOFMEMORY;
  return GetInterface(static_cast<IEnumMediaTypes*>(enumerator), reinterpret_cast<void**>(types));
}

HRESULT CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  // Only stored here; CBaseRenderer, for one, adds the segment's start to stream times when it
  // registers a position.
  m_tStart = start;
  m_tStop = stop;
  m_dRate = rate;
  return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type) { return m_mt.Set(*type); }

HRESULT CBasePin::CheckConnect(IPin* pin) {
  PIN_DIRECTION direction = PINDIR_INPUT;
  if (const HRESULT hr = pin->QueryDirection(&direction); FAILED(hr)) return hr;
  // The two pins must face opposite ways: an input pin offered another input pin answers
  // VFW_E_INVALID_DIRECTION.
  return direction == m_dir ? VFW_E_INVALID_DIRECTION : S_OK;
}
