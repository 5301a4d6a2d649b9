/*
 * Sending end of a connection: it finds the peer's IMemInputPin, settles on an allocator with it
 * and then passes samples and stream notices across. CheckConnect stores the interface and
 * CompleteConnect needs it to choose the allocator, so both come before GetDeliveryBuffer and
 * Deliver. Active commits the allocator and Inactive decommits it. Samples travel through
 * m_pInputPin, while end of stream, flushes and segments go through m_Connected.
 */
#include "dshowbase/CBaseOutputPin.h"

#include <new>

#include "dshow/Errors.h"
#include "dshowbase/CMemAllocator.h"

CBaseOutputPin::CBaseOutputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                               LPCWSTR pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_OUTPUT) {}

CBaseOutputPin::~CBaseOutputPin() {
  if (m_pAllocator) m_pAllocator->Release();
  if (m_pInputPin) m_pInputPin->Release();
}

HRESULT CBaseOutputPin::CheckConnect(IPin* pin) {
  if (const HRESULT hr = CBasePin::CheckConnect(pin); FAILED(hr)) return hr;
  // The reference is kept in m_pInputPin until BreakConnect, which is why a failed attempt has to
  // call BreakConnect even though m_Connected was not set.
  return pin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&m_pInputPin));
}

HRESULT CBaseOutputPin::BreakConnect() {
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  if (m_pInputPin) {
    m_pInputPin->Release();
    m_pInputPin = nullptr;
  }
  return S_OK;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*) {
  // An allocator set while the connection was being made (a pass-through filter reconnecting its
  // other side) is decided again.
  if (m_pAllocator) {
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  return DecideAllocator(m_pInputPin, &m_pAllocator);
}

// The peer's allocator is tried first, and our own only when that one cannot be had or is refused.
// On success the candidate's reference passes to the caller; on failure it is released and the
// caller's pointer stays null.
HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  *allocator = nullptr;
  ALLOCATOR_PROPERTIES wanted{};
  // A pin that states no requirements counts as asking for nothing. Alignment 0 becomes 1, while
  // 16, for instance, stays 16.
  if (FAILED(pin->GetAllocatorRequirements(&wanted))) wanted = {};
  if (wanted.cbAlign == 0) wanted.cbAlign = 1;
  IMemAllocator* candidate = nullptr;
  HRESULT hr = pin->GetAllocator(&candidate);
  if (SUCCEEDED(hr)) {
    hr = TryAllocator(pin, candidate, wanted);
    if (SUCCEEDED(hr)) {
      *allocator = candidate;
      return hr;
    }
    candidate->Release();
  }
  hr = InitAllocator(&candidate);
  if (FAILED(hr)) return hr;
  hr = TryAllocator(pin, candidate, wanted);
  if (SUCCEEDED(hr)) {
    *allocator = candidate;
    return hr;
  }
  candidate->Release();
  return hr;
}

// The properties come by value: DecideBufferSize may change them for one allocator without
// altering what the next candidate is asked for. The peer is told only after the size is settled.
HRESULT CBaseOutputPin::TryAllocator(IMemInputPin* pin, IMemAllocator* allocator, ALLOCATOR_PROPERTIES wanted) {
  if (const HRESULT hr = DecideBufferSize(allocator, &wanted); FAILED(hr)) return hr;
  return pin->NotifyAllocator(allocator, SamplesReadOnly());
}

HRESULT CBaseOutputPin::InitAllocator(IMemAllocator** allocator) {
  auto* made = new (std::nothrow) CMemAllocator("output allocator", nullptr);
  if (!made) return E_OUTOFMEMORY;
  // The reference taken by GetInterface is the one the caller owns and must release.
  return GetInterface(static_cast<IMemAllocator*>(made), reinterpret_cast<void**>(allocator));
}

HRESULT CBaseOutputPin::Active() {
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Commit();
}

HRESULT CBaseOutputPin::Inactive() {
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Decommit();
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                          DWORD flags) {
  if (!m_pAllocator) return E_NOINTERFACE;
  return m_pAllocator->GetBuffer(sample, start, stop, flags);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample) {
  if (!m_pInputPin) return VFW_E_NOT_CONNECTED;
  // The peer's answer is passed on as it is, so S_FALSE during a flush reaches the caller, who can
  // test it with StoppedOrFlushing.
  return m_pInputPin->Receive(sample);
}

HRESULT CBaseOutputPin::DeliverEndOfStream() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->EndOfStream();
}

HRESULT CBaseOutputPin::DeliverBeginFlush() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->BeginFlush();
}

HRESULT CBaseOutputPin::DeliverEndFlush() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->EndFlush();
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->NewSegment(start, stop, rate);
}

// Tells an ordinary end of streaming from a real error: Receive gives S_FALSE in a flush and
// VFW_E_WRONG_STATE when stopped, and a decommitted allocator gives VFW_E_NOT_COMMITTED.
bool CBaseOutputPin::StoppedOrFlushing(HRESULT hr) {
  return hr == S_FALSE || hr == VFW_E_WRONG_STATE || hr == VFW_E_NOT_COMMITTED;
}
