/*
 * Receiving end of a connection over which samples arrive through IMemInputPin. The upstream pin
 * asks for an allocator, reports its choice through NotifyAllocator and then hands samples to
 * Receive. Receive checks that the pin can stream and reads the sample's properties into
 * m_SampleProps, where a derived class finds them once it returns S_OK. BeginFlush and EndFlush
 * switch m_bFlushing, which CheckStreaming consults, and BreakConnect gives the allocator up.
 */
#include "dshowbase/CBaseInputPin.h"

#include <new>

#include "BaseLog.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CMemAllocator.h"

CBaseInputPin::CBaseInputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                             LPCWSTR pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_INPUT) {}

CBaseInputPin::~CBaseInputPin() {
  if (m_pAllocator) m_pAllocator->Release();
}

HRESULT CBaseInputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMemInputPin) return GetInterface(static_cast<IMemInputPin*>(this), object);
  return CBasePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CBaseInputPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  if (!m_pAllocator) {
    auto* made = new (std::nothrow) CMemAllocator("input allocator", nullptr);
    if (!made) return E_OUTOFMEMORY;
    // The pin keeps one reference of its own; the caller gets a second one from GetInterface
    // below.
    m_pAllocator = made;
    m_pAllocator->AddRef();
  }
  return GetInterface(m_pAllocator, reinterpret_cast<void**>(allocator));
}

HRESULT CBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  // Taken before the old one is released: being told of the allocator already held must not
  // destroy it in between.
  allocator->AddRef();
  if (m_pAllocator) m_pAllocator->Release();
  m_pAllocator = allocator;
  m_bReadOnly = readOnly;
  return S_OK;
}

HRESULT CBaseInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  // Compared with S_OK, not tested with FAILED, because a flush answers S_FALSE and the sample
  // must be turned away then too.
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  ReadSampleProperties(sample);
  // Only a sample that carries a new type is checked; mChangedType was filled in by
  // ReadSampleProperties just before.
  if (!(m_SampleProps.dwSampleFlags & AM_SAMPLE_TYPECHANGED) || CheckMediaType(&mChangedType) == S_OK) return S_OK;
  m_pFilter->NotifyEvent(EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, 0);
  return kBaseLog.Refuse(VFW_E_TYPE_NOT_ACCEPTED, "Receive", "the pin does not take the type the sample brings");
}

void CBaseInputPin::ReadSampleProperties(IMediaSample* sample) {
  IMediaSample2* sample2 = nullptr;
  if (SUCCEEDED(sample->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(&sample2)))) {
    const HRESULT hr = sample2->GetProperties(sizeof m_SampleProps, reinterpret_cast<BYTE*>(&m_SampleProps));
    sample2->Release();
    if (SUCCEEDED(hr)) {
      if (m_SampleProps.dwSampleFlags & AM_SAMPLE_TYPECHANGED) mChangedType = *m_SampleProps.pMediaType;
      return;
    }
  }
  // The same record from the sample's own calls.
  m_SampleProps = {};
  m_SampleProps.cbData = sizeof m_SampleProps;
  m_SampleProps.dwStreamId = AM_STREAM_MEDIA;
  if (SUCCEEDED(sample->GetTime(&m_SampleProps.tStart, &m_SampleProps.tStop)))
    m_SampleProps.dwSampleFlags |= AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID;
  if (sample->IsSyncPoint() == S_OK) m_SampleProps.dwSampleFlags |= AM_SAMPLE_SPLICEPOINT;
  if (sample->IsPreroll() == S_OK) m_SampleProps.dwSampleFlags |= AM_SAMPLE_PREROLL;
  if (sample->IsDiscontinuity() == S_OK) m_SampleProps.dwSampleFlags |= AM_SAMPLE_DATADISCONTINUITY;
  m_SampleProps.lActual = sample->GetActualDataLength();
  m_SampleProps.cbBuffer = sample->GetSize();
  sample->GetPointer(&m_SampleProps.pbBuffer);
  AM_MEDIA_TYPE* type = nullptr;
  if (sample->GetMediaType(&type) == S_OK && type) {
    // GetMediaType hands over an allocated type that must be freed here, so the record points at
    // the pin's own copy instead.
    mChangedType = *type;
    DeleteMediaType(type);
    m_SampleProps.dwSampleFlags |= AM_SAMPLE_TYPECHANGED;
    m_SampleProps.pMediaType = &mChangedType;
  }
}

HRESULT CBaseInputPin::CheckStreaming() {
  // The order sets the answer: a stopped pin that is also flushing reports VFW_E_WRONG_STATE, and
  // S_FALSE is left for a pin that is only flushing.
  if (!IsConnected()) return VFW_E_NOT_CONNECTED;
  if (IsStopped()) return VFW_E_WRONG_STATE;
  if (m_bFlushing) return S_FALSE;
  return S_OK;
}

HRESULT CBaseInputPin::BeginFlush() {
  const CAutoLock lock(m_pLock);
  m_bFlushing = true;
  return S_OK;
}

HRESULT CBaseInputPin::EndFlush() {
  const CAutoLock lock(m_pLock);
  m_bFlushing = false;
  return S_OK;
}

HRESULT CBaseInputPin::BreakConnect() {
  // Also reached from a failed connection attempt, when no allocator may have been set yet.
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  return S_OK;
}

HRESULT CBaseInputPin::Inactive() {
  // A flush left open must not turn samples away in the next run.
  m_bFlushing = false;
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Decommit();
}
