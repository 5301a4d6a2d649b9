/*
 * Takes samples on the upstream's thread and puts them into the output pin's slot. Types,
 * allocator and buffer needs are settled with the pin downstream of the output, so both
 * connections can share one allocator and samples pass without a copy. End of stream goes through
 * the slot's state to the worker, while flushes and new segments are passed on from the calling
 * thread.
 */
#include "pulsefilters/CDoubleBufferInputPin.h"

#include "dshow/Errors.h"
#include "filterbase/UAllocatorRules.h"
#include "pulsefilters/CDoubleBufferFilter.h"
#include "pulsefilters/CDoubleBufferOutputPin.h"

namespace {

// The input pin of the connection an output pin makes.
IMemInputPin* DownstreamInput(CBasePin* output) {
  IMemInputPin* input = nullptr;
  if (output->IsConnected()) output->GetConnected()->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input));
  return input;
}

}  // namespace

CDoubleBufferInputPin::CDoubleBufferInputPin(CDoubleBufferFilter* filter, HRESULT* phr)
    : CBaseInputPin("double buffer input", filter, &filter->mPinLock, phr, u"Input"), mBuffer(filter) {}

HRESULT CDoubleBufferInputPin::CheckMediaType(const CMediaType* type) {
  CBasePin* output = mBuffer->mOutput;
  return output->IsConnected() ? output->GetConnected()->QueryAccept(type) : S_OK;
}

HRESULT CDoubleBufferInputPin::EnumMediaTypes(IEnumMediaTypes** types) {
  CBasePin* output = mBuffer->mOutput;
  if (!output->IsConnected()) return VFW_E_NOT_CONNECTED;
  return output->GetConnected()->EnumMediaTypes(types);
}

HRESULT CDoubleBufferInputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = mBuffer->OnPinConnected(PINDIR_INPUT); FAILED(hr)) return hr;
  return CBaseInputPin::CompleteConnect(receivePin);
}

HRESULT CDoubleBufferInputPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  IMemInputPin* downstream = DownstreamInput(mBuffer->mOutput);
  if (!downstream) return CBaseInputPin::GetAllocator(allocator);
  const HRESULT hr = downstream->GetAllocator(allocator);
  downstream->Release();
  // The downstream's allocator is offered upstream and also kept by the output, so both
  // connections can use the same buffers.
  if (SUCCEEDED(hr)) mBuffer->mOutput->SetAllocator(*allocator);
  return hr;
}

HRESULT CDoubleBufferInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  if (!allocator) return E_POINTER;
  const CAutoLock lock(m_pLock);
  // The downstream pin must agree first; its refusal leaves the output's allocator and this pin's
  // unchanged.
  if (IMemInputPin* downstream = DownstreamInput(mBuffer->mOutput)) {
    const HRESULT notified = downstream->NotifyAllocator(allocator, readOnly);
    downstream->Release();
    if (FAILED(notified)) return notified;
    mBuffer->mOutput->SetAllocator(allocator);
  }
  const HRESULT hr = CBaseInputPin::NotifyAllocator(allocator, readOnly);
  // Two buffers at least: upstream fills one while the other waits in the slot or is being
  // delivered.
  return FAILED(hr) ? hr : UAllocatorRules::AtLeastBuffers(allocator, 2);
}

HRESULT CDoubleBufferInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  IMemInputPin* downstream = DownstreamInput(mBuffer->mOutput);
  if (!downstream) return E_NOTIMPL;
  const HRESULT hr = downstream->GetAllocatorRequirements(properties);
  downstream->Release();
  // One more for the slot: 3 wanted downstream become 4.
  if (SUCCEEDED(hr)) ++properties->cBuffers;
  return hr;
}

HRESULT CDoubleBufferInputPin::Receive(IMediaSample* sample) {
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mBuffer->mOutput->HandOver(sample);
}

HRESULT CDoubleBufferInputPin::EndOfStream() {
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  mBuffer->mOutput->EndOfInput();
  return S_OK;
}

HRESULT CDoubleBufferInputPin::BeginFlush() {
  // The base refuses new samples from here on, then FlushBegun wakes a HandOver that still waits,
  // and only then does downstream flush.
  if (const HRESULT hr = CBaseInputPin::BeginFlush(); FAILED(hr)) return hr;
  mBuffer->mOutput->FlushBegun();
  return mBuffer->mOutput->DeliverBeginFlush();
}

HRESULT CDoubleBufferInputPin::EndFlush() {
  // Downstream must leave its flush before FlushEnded can start the worker again, or the worker's
  // first sample could be refused. The base lets samples in last.
  const HRESULT hr = mBuffer->mOutput->DeliverEndFlush();
  mBuffer->mOutput->FlushEnded(mBuffer->IsActive());
  if (const HRESULT ended = CBaseInputPin::EndFlush(); FAILED(ended)) return ended;
  return hr;
}

HRESULT CDoubleBufferInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  CBasePin::NewSegment(start, stop, rate);
  return mBuffer->mOutput->DeliverNewSegment(start, stop, rate);
}
