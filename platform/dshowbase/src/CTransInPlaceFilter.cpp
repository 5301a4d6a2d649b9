/*
 * Transforms samples where they lie, by having the upstream and downstream pins share one
 * allocator, and copies them first when they cannot. Each pin asks the peer on the other side
 * about media types, since the same type passes through the filter. The input pin negotiates
 * allocators for both sides and stores the choice in the output pin. Receive then compares the two
 * allocators to decide between working in place and copying, so both pins' stored pointers must
 * match what was agreed.
 */
#include "dshowbase/CTransInPlaceFilter.h"

#include <algorithm>
#include <cstring>

#include "dshow/Errors.h"

namespace {

// One lesser field is enough: 3 buffers granted for 4 wanted fails even if they are larger. The
// prefix is not compared.
bool GrantedLess(const ALLOCATOR_PROPERTIES& wanted, const ALLOCATOR_PROPERTIES& granted) {
  return granted.cBuffers < wanted.cBuffers || granted.cbBuffer < wanted.cbBuffer || granted.cbAlign < wanted.cbAlign;
}

}  // namespace

// Input pin.

CTransInPlaceInputPin::CTransInPlaceInputPin(LPCSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr,
                                             LPCWSTR pinName)
    : CTransformInputPin(objectName, filter, phr, pinName), m_pTIPFilter(filter) {}

// Offers the types of the pin beyond the output, so there is nothing to list until the output is
// connected.
HRESULT CTransInPlaceInputPin::EnumMediaTypes(IEnumMediaTypes** types) {
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  if (!output->IsConnected()) return VFW_E_NOT_CONNECTED;
  return output->GetConnected()->EnumMediaTypes(types);
}

HRESULT CTransInPlaceInputPin::CheckMediaType(const CMediaType* type) {
  if (const HRESULT hr = m_pTIPFilter->CheckInputType(type); hr != S_OK) return hr;
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  if (!output->IsConnected()) return S_OK;
  // The downstream pin has the last word, because it will receive the same type.
  return output->GetConnected()->QueryAccept(type);
}

HRESULT CTransInPlaceInputPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  // Unconnected, ours serves for now: connecting the output reconnects this pin.
  if (!output->IsConnected()) return CTransformInputPin::GetAllocator(allocator);
  const HRESULT hr = output->ConnectedIMemInputPin()->GetAllocator(allocator);
  // The output notes the downstream's allocator, so that both pins hold the same one if upstream
  // chooses it.
  if (SUCCEEDED(hr)) output->SetAllocator(*allocator);
  return hr;
}

HRESULT CTransInPlaceInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  if (output->IsConnected()) {
    HRESULT hr = S_OK;
    // Read-only samples matter just to a filter that modifies data. Otherwise the upstream's
    // allocator is passed on with its read-only flag, and both sides share it.
    if (readOnly && m_pTIPFilter->m_bModifiesData) {
      hr = NotifyCopyAllocator(allocator);
    } else {
      hr = output->ConnectedIMemInputPin()->NotifyAllocator(allocator, readOnly);
      if (SUCCEEDED(hr)) output->SetAllocator(allocator);
    }
    // The input stores the allocator after the downstream side has agreed, so a refusal here
    // leaves the input's choice as it was.
    if (FAILED(hr)) return hr;
  }
  return CTransformInputPin::NotifyAllocator(allocator, readOnly);
}

// Read-only samples cannot be changed where they are: the output gets buffers of its own, as
// many and as large as the upstream's, and each sample is copied into one.
HRESULT CTransInPlaceInputPin::NotifyCopyAllocator(IMemAllocator* upstream) {
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  IMemInputPin* downstream = output->ConnectedIMemInputPin();
  // An allocator the output already holds is kept. Otherwise the downstream's is asked for first,
  // and one is created if that fails.
  if (!output->PeekAllocator()) {
    IMemAllocator* made = nullptr;
    HRESULT hr = downstream->GetAllocator(&made);
    if (FAILED(hr)) hr = output->InitAllocator(&made);
    if (FAILED(hr)) return hr;
    output->SetAllocator(made);
    // SetAllocator took a reference of its own, so the one from creation is given back.
    made->Release();
  }
  IMemAllocator* copyTo = output->PeekAllocator();
  // One pool for both sides would be changed in place: the upstream pin then offers its own.
  if (copyTo == upstream) return E_FAIL;
  ALLOCATOR_PROPERTIES wanted{};
  ALLOCATOR_PROPERTIES granted{};
  HRESULT hr = upstream->GetProperties(&wanted);
  if (SUCCEEDED(hr)) hr = copyTo->SetProperties(&wanted, &granted);
  // With smaller buffers a full upstream sample would not fit its copy, so a lesser grant fails
  // the negotiation.
  if (SUCCEEDED(hr) && GrantedLess(wanted, granted)) hr = E_FAIL;
  // The copies are offered as writable, unlike the upstream's samples.
  if (SUCCEEDED(hr)) hr = downstream->NotifyAllocator(copyTo, FALSE);
  return hr;
}

HRESULT CTransInPlaceInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  CTransInPlaceOutputPin* output = m_pTIPFilter->OutputPin();
  if (!output->IsConnected()) return E_NOTIMPL;
  return output->ConnectedIMemInputPin()->GetAllocatorRequirements(properties);
}

// Output pin.

CTransInPlaceOutputPin::CTransInPlaceOutputPin(LPCSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr,
                                               LPCWSTR pinName)
    : CTransformOutputPin(objectName, filter, phr, pinName), m_pTIPFilter(filter) {}

HRESULT CTransInPlaceOutputPin::EnumMediaTypes(IEnumMediaTypes** types) {
  CTransInPlaceInputPin* input = m_pTIPFilter->InputPin();
  if (!input->IsConnected()) return VFW_E_NOT_CONNECTED;
  return input->GetConnected()->EnumMediaTypes(types);
}

HRESULT CTransInPlaceOutputPin::CheckMediaType(const CMediaType* type) {
  // While streaming with separate allocators, no type but the current one is accepted.
  if (m_pTIPFilter->UsingDifferentAllocators() && !IsStopped())
    return *type == m_mt ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  if (const HRESULT hr = m_pTIPFilter->CheckInputType(type); hr != S_OK) return hr;
  CTransInPlaceInputPin* input = m_pTIPFilter->InputPin();
  if (!input->IsConnected()) return S_OK;
  return input->GetConnected()->QueryAccept(type);
}

void CTransInPlaceOutputPin::SetAllocator(IMemAllocator* allocator) {
  // Adding before releasing keeps the allocator alive when the same one is set again. Null just
  // drops the held one.
  if (allocator) allocator->AddRef();
  if (m_pAllocator) m_pAllocator->Release();
  m_pAllocator = allocator;
}

// Filter.

CTransInPlaceFilter::CTransInPlaceFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT*, bool modifiesData)
    : CTransformFilter(name, outer, clsid), m_bModifiesData(modifiesData) {}

CBasePin* CTransInPlaceFilter::GetPin(int n) {
  if (!MakePins<CTransInPlaceInputPin, CTransInPlaceOutputPin>(this, u"Input", u"Output")) return nullptr;
  return PinAt(n);
}

HRESULT CTransInPlaceFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Without an input connection there is no size to follow, and one buffer of one byte serves as a
  // placeholder until CompleteConnect has the input reconnected.
  ALLOCATOR_PROPERTIES wanted{1, 1, properties->cbAlign, properties->cbPrefix};
  if (m_pInput->IsConnected()) {
    IMemAllocator* upstream = InputPin()->PeekAllocator();
    // The output's buffers are sized from the upstream's, so a connected input must already have
    // its allocator.
    if (!upstream) return E_UNEXPECTED;
    ALLOCATOR_PROPERTIES input{};
    if (const HRESULT hr = upstream->GetProperties(&input); FAILED(hr)) return hr;
    wanted.cBuffers = input.cBuffers;
    wanted.cbBuffer = input.cbBuffer;
    // Count and size follow the upstream exactly, while alignment takes the stricter side: 4
    // buffers of 65536 bytes aligned to 16, against a request for 32, give 4 of 65536 aligned to
    // 32.
    wanted.cbAlign = std::max(wanted.cbAlign, input.cbAlign);
  }
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, 1);
  wanted.cbBuffer = std::max<LONG>(wanted.cbBuffer, 1);
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  *properties = wanted;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  return GrantedLess(wanted, granted) ? E_FAIL : S_OK;
}

HRESULT CTransInPlaceFilter::CompleteConnect(PIN_DIRECTION direction, IPin*) {
  if (!m_pGraph) return VFW_E_NOT_IN_GRAPH;
  // A new output connection always reconnects a connected input, so that its allocator is
  // negotiated again with the downstream pin now present.
  if (direction == PINDIR_OUTPUT)
    return m_pInput->IsConnected() ? ReconnectPin(m_pInput, &m_pOutput->CurrentMediaType()) : S_OK;
  // Reconnecting just when the types differ ends the chain: once both pins have the same type,
  // neither side asks again.
  if (m_pOutput->IsConnected() && m_pInput->CurrentMediaType() != m_pOutput->CurrentMediaType())
    return ReconnectPin(m_pOutput, &m_pInput->CurrentMediaType());
  return S_OK;
}

BOOL CTransInPlaceFilter::UsingDifferentAllocators() const {
  // Compares identity, not properties: two pools of equal size still mean copying.
  return InputPin()->PeekAllocator() != OutputPin()->PeekAllocator();
}

HRESULT CTransInPlaceFilter::Receive(IMediaSample* sample) {
  // Data of another stream id is not media for Transform and goes on untouched.
  if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) return m_pOutput->Deliver(sample);
  // The type passes through: both sides take it, and the sample carries it on downstream.
  if (const HRESULT hr = ApplySampleType(); FAILED(hr)) return AbortStream(hr);
  // The output must take the new type before the sample reaches Transform or the downstream pin.
  if (m_pInput->SampleProps()->dwSampleFlags & AM_SAMPLE_TYPECHANGED)
    if (const HRESULT hr = m_pOutput->SetMediaType(&m_pInput->CurrentMediaType()); FAILED(hr)) return AbortStream(hr);
  const bool copying = UsingDifferentAllocators();
  // In place, the working sample is the upstream's own and no reference is added; a copy brings
  // one that is released at the end.
  IMediaSample* working = sample;
  if (copying)
    if (const HRESULT hr = Copy(sample, &working); FAILED(hr)) return DeliveryFailed(hr);
  HRESULT hr = Transform(working);
  if (hr == S_OK) {
    // The gap left by dropped samples is marked on the next one that Transform keeps. The exchange
    // clears the flag, so three drops in a row still mark a single sample.
    if (m_bSampleSkipped.exchange(false)) working->SetDiscontinuity(TRUE);
    hr = m_pOutput->Deliver(working);
  } else if (hr == S_FALSE) {
    m_bSampleSkipped = true;
    hr = S_OK;  // dropped: S_FALSE from Receive would ask upstream to stop
  } else {
    hr = AbortStream(hr);
  }
  if (copying) working->Release();
  return hr;
}

HRESULT CTransInPlaceFilter::Copy(IMediaSample* source, IMediaSample** copy) {
  *copy = nullptr;
  IMediaSample* made = nullptr;
  if (const HRESULT hr = InitializeOutputSample(source, &made); FAILED(hr)) return hr;
  const LONG length = source->GetActualDataLength();
  BYTE* from = nullptr;
  BYTE* to = nullptr;
  // The length must fit the copy's buffer: 5000 bytes into 4096 fail before anything is written. A
  // failed GetPointer takes the same exit, and the copy is released.
  if (length < 0 || length > made->GetSize() || FAILED(source->GetPointer(&from)) || FAILED(made->GetPointer(&to))) {
    made->Release();
    return VFW_E_BUFFER_OVERFLOW;
  }
  std::memcpy(to, from, static_cast<std::size_t>(length));
  made->SetActualDataLength(length);
  const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
  // Puts the type change on the copy too, since downstream never sees the original sample.
  if (props.dwSampleFlags & AM_SAMPLE_TYPECHANGED) made->SetMediaType(props.pMediaType);
  *copy = made;
  return S_OK;
}
