/*
 * Runs samples from one input pin through a transform to one output pin. The pins check their own
 * state, run the base class step and hand over to the filter, which holds the streaming logic. A
 * sample goes from the input pin's Receive to the filter's Receive, which gets a buffer from the
 * output pin, has it filled by Transform and delivers it. m_csReceive is held while a sample or an
 * end of stream passes, m_csFilter during stop, pause and flushes; code that needs both takes
 * m_csFilter first. Two flags outlive a call: end of stream already sent, and sample dropped.
 */
#include "dshowbase/CTransformFilter.h"

#include <string_view>

#include "BaseLog.h"
#include "WideText.h"
#include "dshow/Errors.h"
#include "dshowbase/CPosPassThru.h"

// Input pin.

CTransformInputPin::CTransformInputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName)
    : CBaseInputPin(objectName, filter, &filter->m_csFilter, phr, pinName), m_pTransformFilter(filter) {}

HRESULT CTransformInputPin::QueryId(LPWSTR* id) { return CopyWideText(u"In", id); }

// The filter can refuse the peer before the base class does its own checks; the output pin asks in
// the opposite order.
HRESULT CTransformInputPin::CheckConnect(IPin* pin) {
  if (const HRESULT hr = m_pTransformFilter->CheckConnect(PINDIR_INPUT, pin); FAILED(hr)) return hr;
  return CBaseInputPin::CheckConnect(pin);
}

HRESULT CTransformInputPin::BreakConnect() {
  m_pTransformFilter->BreakConnect(PINDIR_INPUT);
  return CBaseInputPin::BreakConnect();
}

HRESULT CTransformInputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = m_pTransformFilter->CompleteConnect(PINDIR_INPUT, receivePin); FAILED(hr)) return hr;
  return CBaseInputPin::CompleteConnect(receivePin);
}

HRESULT CTransformInputPin::CheckMediaType(const CMediaType* type) {
  // Anything but S_OK refuses the type, so an S_FALSE from the filter counts as a refusal too.
  if (const HRESULT hr = m_pTransformFilter->CheckInputType(type); hr != S_OK) return hr;
  CTransformOutputPin* output = m_pTransformFilter->m_pOutput;
  if (!output->IsConnected()) return S_OK;
  // The output can already be connected when the input is connected again; the new input type must
  // then also convert to the type agreed downstream.
  return m_pTransformFilter->CheckTransform(type, &output->CurrentMediaType());
}

HRESULT CTransformInputPin::SetMediaType(const CMediaType* type) {
  if (const HRESULT hr = CBaseInputPin::SetMediaType(type); FAILED(hr)) return hr;
  return m_pTransformFilter->SetMediaType(PINDIR_INPUT, type);
}

HRESULT CTransformInputPin::CheckStreaming() {
  if (!m_pTransformFilter->m_pOutput->IsConnected()) return VFW_E_NOT_CONNECTED;
  return CBaseInputPin::CheckStreaming();
}

// Holds m_csReceive for the whole sample, so Stop can wait for it. The base class goes first
// because the filter then reads the pin's SampleProps; an S_FALSE from it returns without reaching
// the transform.
HRESULT CTransformInputPin::Receive(IMediaSample* sample) {
  const CAutoLock lock(&m_pTransformFilter->m_csReceive);
  HRESULT hr = CBaseInputPin::Receive(sample);
  if (hr == S_OK) hr = m_pTransformFilter->Receive(sample);
  return hr;
}

HRESULT CTransformInputPin::EndOfStream() {
  const CAutoLock lock(&m_pTransformFilter->m_csReceive);
  HRESULT hr = CheckStreaming();
  if (hr == S_OK) hr = m_pTransformFilter->EndOfStream();
  return hr;
}

// Takes m_csFilter and not m_csReceive, so a flush need not wait for a sample that is still inside
// Receive. The input pin enters the flush before downstream is told, and EndFlush undoes this in
// reverse: downstream first, the input pin last.
HRESULT CTransformInputPin::BeginFlush() {
  const CAutoLock lock(&m_pTransformFilter->m_csFilter);
  if (!IsConnected() || !m_pTransformFilter->m_pOutput->IsConnected()) return VFW_E_NOT_CONNECTED;
  if (const HRESULT hr = CBaseInputPin::BeginFlush(); FAILED(hr)) return hr;
  return m_pTransformFilter->BeginFlush();
}

HRESULT CTransformInputPin::EndFlush() {
  const CAutoLock lock(&m_pTransformFilter->m_csFilter);
  if (!IsConnected() || !m_pTransformFilter->m_pOutput->IsConnected()) return VFW_E_NOT_CONNECTED;
  if (const HRESULT hr = m_pTransformFilter->EndFlush(); FAILED(hr)) return hr;
  return CBaseInputPin::EndFlush();
}

HRESULT CTransformInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  CBasePin::NewSegment(start, stop, rate);
  return m_pTransformFilter->NewSegment(start, stop, rate);
}

// Output pin.

CTransformOutputPin::CTransformOutputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr,
                                         LPCWSTR pinName)
    : CBaseOutputPin(objectName, filter, &filter->m_csFilter, phr, pinName), m_pTransformFilter(filter) {}

CTransformOutputPin::~CTransformOutputPin() {
  if (IUnknown* position = mPosition.load()) position->Release();
}

// Only IMediaSeeking is answered here, by a helper object made on first request and kept in
// mPosition until the pin is destroyed. It is given the input pin, so seeking can be passed on
// upstream.
HRESULT CTransformOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid != IID_IMediaSeeking) return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
  IUnknown* position = mPosition.load();
  if (!position) {
    if (const HRESULT hr = CreatePosPassThru(GetOwner(), m_pTransformFilter->m_pInput, &position); FAILED(hr))
      return hr;
    // Two threads may make one at once: the first stored is kept.
    IUnknown* expected = nullptr;
    // On failure the exchange writes the pointer already stored into expected. The losing thread
    // releases its own object and uses that one, so all callers get the same helper.
    if (!mPosition.compare_exchange_strong(expected, position)) {
      position->Release();
      position = expected;
    }
  }
  return position->QueryInterface(iid, object);
}

HRESULT CTransformOutputPin::QueryId(LPWSTR* id) { return CopyWideText(u"Out", id); }

HRESULT CTransformOutputPin::CheckConnect(IPin* pin) {
  // The input has to be connected first, since the output types are judged against the input's
  // current type.
  if (!m_pTransformFilter->m_pInput->IsConnected()) return E_UNEXPECTED;
  if (const HRESULT hr = CBaseOutputPin::CheckConnect(pin); FAILED(hr)) return hr;
  return m_pTransformFilter->CheckConnect(PINDIR_OUTPUT, pin);
}

HRESULT CTransformOutputPin::BreakConnect() {
  m_pTransformFilter->BreakConnect(PINDIR_OUTPUT);
  return CBaseOutputPin::BreakConnect();
}

HRESULT CTransformOutputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = m_pTransformFilter->CompleteConnect(PINDIR_OUTPUT, receivePin); FAILED(hr)) return hr;
  return CBaseOutputPin::CompleteConnect(receivePin);
}

HRESULT CTransformOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  return m_pTransformFilter->DecideBufferSize(allocator, properties);
}

HRESULT CTransformOutputPin::CheckMediaType(const CMediaType* type) {
  CTransformInputPin* input = m_pTransformFilter->m_pInput;
  if (!input->IsConnected()) return E_INVALIDARG;
  return m_pTransformFilter->CheckTransform(&input->CurrentMediaType(), type);
}

HRESULT CTransformOutputPin::SetMediaType(const CMediaType* type) {
  if (const HRESULT hr = CBaseOutputPin::SetMediaType(type); FAILED(hr)) return hr;
  return m_pTransformFilter->SetMediaType(PINDIR_OUTPUT, type);
}

// Settles the buffers again each time the pin becomes active, from what the peer asks for now. A
// peer that states no requirements counts as all zeros, and an alignment of 0 becomes 1 before
// DecideBufferSize sees it.
HRESULT CTransformOutputPin::Active() {
  if (m_pAllocator && m_pInputPin) {
    ALLOCATOR_PROPERTIES wanted{};
    if (FAILED(m_pInputPin->GetAllocatorRequirements(&wanted))) wanted = {};
    if (wanted.cbAlign == 0) wanted.cbAlign = 1;
    // Refused (buffers still held downstream), the buffers stay as they were, which served.
    DecideBufferSize(m_pAllocator, &wanted);
  }
  return CBaseOutputPin::Active();
}

HRESULT CTransformOutputPin::GetMediaType(int position, CMediaType* type) {
  // This is a success code: without an input type there is nothing to offer, and the enumeration
  // ends as an empty list.
  if (!m_pTransformFilter->m_pInput->IsConnected()) return VFW_S_NO_MORE_ITEMS;
  return m_pTransformFilter->GetMediaType(position, type);
}

// Filter.

CTransformFilter::CTransformFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid)
    : CBaseFilter(name, outer, &m_csFilter, clsid) {}

CTransformFilter::~CTransformFilter() {
  delete m_pInput;
  delete m_pOutput;
}

// Asks MakePins for both pins before looking at the index, so a null result means either that
// making them failed or that n is neither 0 nor 1. PinAt only looks up and makes nothing.
CBasePin* CTransformFilter::GetPin(int n) {
  if (!MakePins<CTransformInputPin, CTransformOutputPin>(this, u"XForm In", u"XForm Out")) return nullptr;
  return PinAt(n);
}

CBasePin* CTransformFilter::PinAt(int n) const {
  if (n == 0) return m_pInput;
  if (n == 1) return m_pOutput;
  return nullptr;
}

HRESULT CTransformFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  *pin = nullptr;
  const std::u16string_view name(id);
  // The names match exactly, including case, and must stay the same as the texts the pins' QueryId
  // returns.
  const int index = name == u"In" ? 0 : name == u"Out" ? 1 : -1;
  if (index < 0) return VFW_E_NOT_FOUND;
  CBasePin* found = GetPin(index);
  if (!found) return E_OUTOFMEMORY;
  // The cast selects the IPin base, because the caller reads the stored pointer as an IPin.
  // GetInterface adds a reference that the caller has to release.
  return GetInterface(static_cast<IPin*>(found), reinterpret_cast<void**>(pin));
}

HRESULT CTransformFilter::Stop() {
  const CAutoLock lock(&m_csFilter);
  if (m_State == State_Stopped) return S_OK;
  // With no pins or a missing connection StartStreaming was not called by Pause, so the state
  // changes without StopStreaming. Only the input is tested for null: the pins are expected to
  // exist as a pair.
  if (!m_pInput || !m_pInput->IsConnected() || !m_pOutput->IsConnected()) {
    m_State = State_Stopped;
    m_bEOSDelivered = false;
    return S_OK;
  }
  // The input pin goes inactive before m_csReceive is taken. Receive holds that lock throughout,
  // so the next line waits for a sample in progress; the output pin and StopStreaming follow only
  // once it has left.
  m_pInput->Inactive();
  const CAutoLock receiving(&m_csReceive);
  m_pOutput->Inactive();
  const HRESULT hr = StopStreaming();
  if (SUCCEEDED(hr)) {
    m_State = State_Stopped;
    m_bEOSDelivered = false;
    m_bSampleSkipped = false;
  }
  return hr;
}

HRESULT CTransformFilter::Pause() {
  const CAutoLock lock(&m_csFilter);
  HRESULT hr = S_OK;
  if (m_State == State_Paused) return S_OK;
  if (!m_pInput || !m_pInput->IsConnected()) {
    // No input means nobody upstream will end the stream, so the filter ends it itself. The
    // exchange returns the old flag, which keeps a second pause from sending another end.
    if (m_pOutput && !m_bEOSDelivered.exchange(true)) m_pOutput->DeliverEndOfStream();
    m_State = State_Paused;
  } else if (!m_pOutput->IsConnected()) {
    m_State = State_Paused;
  } else {
    // StartStreaming runs only when coming from stopped; going from running to paused keeps the
    // stream as it is.
    if (m_State == State_Stopped) {
      const CAutoLock receiving(&m_csReceive);
      hr = StartStreaming();
    }
    if (SUCCEEDED(hr)) hr = CBaseFilter::Pause();
  }
  return hr;
}

HRESULT CTransformFilter::Receive(IMediaSample* sample) {
  // Samples of other stream ids are not media data and go downstream untransformed.
  if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) return m_pOutput->Deliver(sample);
  // A type change travels with the sample, so it has to be applied before an output buffer is
  // requested and the data transformed.
  if (const HRESULT hr = ApplySampleType(); FAILED(hr)) return AbortStream(hr);
  IMediaSample* out = nullptr;
  HRESULT hr = InitializeOutputSample(sample, &out);
  if (FAILED(hr)) return DeliveryFailed(hr);
  hr = Transform(sample, out);
  if (hr == S_OK) {
    m_bSampleSkipped = false;
    hr = m_pOutput->Deliver(out);
  } else if (hr == S_FALSE) {
    m_bSampleSkipped = true;
    hr = S_OK;  // dropped: S_FALSE from Receive would ask upstream to stop
  } else {
    hr = AbortStream(hr);
  }
  // Gives back the reference from GetDeliveryBuffer, whether the sample was delivered, dropped or
  // failed.
  out->Release();
  return hr;
}

// Uses the input pin's SetMediaType, so the pin and the filter both learn the new type. Without
// the type-changed flag pMediaType is not touched.
HRESULT CTransformFilter::ApplySampleType() {
  const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
  if (!(props.dwSampleFlags & AM_SAMPLE_TYPECHANGED)) return S_OK;
  const CMediaType changed(*props.pMediaType);
  return m_pInput->SetMediaType(&changed);
}

// Tells the graph of the error and ends the stream downstream, unless its end was already sent.
// The error itself is returned so that upstream sees it too.
HRESULT CTransformFilter::AbortStream(HRESULT hr) {
  kBaseLog.Refuse(hr, "Receive", "the transform failed: the run is aborted and the stream ended");
  NotifyEvent(EC_ERRORABORT, hr, 0);
  if (!m_bEOSDelivered.exchange(true)) m_pOutput->DeliverEndOfStream();
  return hr;
}

// Failing to get a buffer because of a stop or flush is normal and is only returned; any other
// failure aborts the run.
HRESULT CTransformFilter::DeliveryFailed(HRESULT hr) {
  return CBaseOutputPin::StoppedOrFlushing(hr) ? hr : AbortStream(hr);
}

// Gets an output buffer and copies the input's times and flags to it. On success the caller owns
// one reference; on failure outSample stays null.
HRESULT CTransformFilter::InitializeOutputSample(IMediaSample* sample, IMediaSample** outSample) {
  *outSample = nullptr;
  const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
  REFERENCE_TIME start = props.tStart;
  REFERENCE_TIME stop = props.tStop;
  const bool timed = props.dwSampleFlags & AM_SAMPLE_TIMEVALID;
  // A stop time counts only together with a start time: with both flags set both are passed on,
  // with only the stop flag neither is.
  const bool stopped = props.dwSampleFlags & AM_SAMPLE_STOPVALID;
  IMediaSample* out = nullptr;
  if (const HRESULT hr = m_pOutput->GetDeliveryBuffer(&out, timed ? &start : nullptr,
                                                      timed && stopped ? &stop : nullptr, 0);
      FAILED(hr))
    return hr;
  out->SetTime(timed ? &start : nullptr, timed && stopped ? &stop : nullptr);
  out->SetSyncPoint(props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT ? TRUE : FALSE);
  out->SetPreroll(props.dwSampleFlags & AM_SAMPLE_PREROLL ? TRUE : FALSE);
  // A dropped sample leaves a gap downstream, so the next one is marked as a discontinuity even if
  // the input was continuous.
  out->SetDiscontinuity(props.dwSampleFlags & AM_SAMPLE_DATADISCONTINUITY || m_bSampleSkipped ? TRUE : FALSE);
  LONGLONG mediaStart = 0;
  LONGLONG mediaStop = 0;
  const bool hasMediaTime = sample->GetMediaTime(&mediaStart, &mediaStop) == S_OK;
  out->SetMediaTime(hasMediaTime ? &mediaStart : nullptr, hasMediaTime ? &mediaStop : nullptr);
  *outSample = out;
  return S_OK;
}

HRESULT CTransformFilter::EndOfStream() {
  // An aborted stream has had its end already.
  if (m_bEOSDelivered.exchange(true)) return S_OK;
  return m_pOutput->DeliverEndOfStream();
}

HRESULT CTransformFilter::BeginFlush() { return m_pOutput->DeliverBeginFlush(); }

HRESULT CTransformFilter::EndFlush() {
  // After a flush the stream starts again: it can end again, and nothing before it is missing.
  m_bEOSDelivered = false;
  m_bSampleSkipped = false;
  return m_pOutput->DeliverEndFlush();
}

HRESULT CTransformFilter::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  return m_pOutput->DeliverNewSegment(start, stop, rate);
}
