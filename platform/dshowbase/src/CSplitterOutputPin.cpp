/*
 * Sends a splitter's packets downstream on one output pin: DeliverPacket copies a packet into a
 * pooled sample and Deliver puts it in mQueue. End of stream, new segments and flushes take the
 * same queue, so they pass through it with the samples. DecideAllocator makes the pool large
 * enough for the queue, which runs between Active and Inactive. An unconnected pin accepts what it
 * is given and answers S_OK.
 */
#include "dshowbase/CSplitterOutputPin.h"

#include <algorithm>
#include <cstring>

#include "dshow/Errors.h"

CSplitterOutputPin::CSplitterOutputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                                       LPCWSTR pinName, COutputQueueGroup* group, SQueueLimits limits)
    : CBaseOutputPin(objectName, filter, lock, phr, pinName), mQueue(group, limits) {}

CSplitterOutputPin::~CSplitterOutputPin() = default;

HRESULT CSplitterOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  *allocator = nullptr;
  ALLOCATOR_PROPERTIES wanted{};
  // Requirements are optional for the downstream pin; on failure any partly filled values are
  // cleared.
  if (FAILED(pin->GetAllocatorRequirements(&wanted))) wanted = {};
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  // The larger demand wins: a downstream wish for 1 buffer and a queue that needs 8 give 8.
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, mQueue.BuffersNeeded());
  IMemAllocator* own = nullptr;
  if (const HRESULT hr = InitAllocator(&own); FAILED(hr)) return hr;
  HRESULT hr = DecideBufferSize(own, &wanted);
  // DecideBufferSize may have asked for fewer.
  if (SUCCEEDED(hr)) hr = mQueue.RaiseCount(own);
  if (SUCCEEDED(hr)) hr = pin->NotifyAllocator(own, FALSE);
  if (FAILED(hr)) {
    // A refusal at any step gives up the pin's own allocator, and the caller's pointer remains
    // null.
    own->Release();
    return hr;
  }
  *allocator = own;
  return S_OK;
}

HRESULT CSplitterOutputPin::Active() {
  if (const HRESULT hr = CBaseOutputPin::Active(); FAILED(hr)) return hr;
  const HRESULT hr = mQueue.Start(m_Connected);
  if (FAILED(hr)) CBaseOutputPin::Inactive();
  return hr;
}

HRESULT CSplitterOutputPin::Inactive() {
  // The base class decommits the allocator, which frees a thread waiting for a buffer before the
  // queue is stopped.
  const HRESULT hr = CBaseOutputPin::Inactive();
  mQueue.Stop();
  return hr;
}

HRESULT CSplitterOutputPin::FillSample(const SPacket& packet, IMediaSample** sample) {
  if (const HRESULT hr = GetDeliveryBuffer(sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
  IMediaSample* filled = *sample;
  BYTE* buffer = nullptr;
  // A packet of 5000 bytes does not fit a 4096-byte sample: it is refused whole, and the sample
  // goes back to the pool with the caller's pointer cleared.
  HRESULT hr = packet.size > filled->GetSize() ? VFW_E_BUFFER_OVERFLOW : filled->GetPointer(&buffer);
  if (SUCCEEDED(hr)) {
    if (packet.size > 0) std::memcpy(buffer, packet.data, static_cast<std::size_t>(packet.size));
    hr = filled->SetActualDataLength(packet.size);
  }
  if (FAILED(hr)) {
    filled->Release();
    *sample = nullptr;
    return hr;
  }
  REFERENCE_TIME start = packet.start;
  REFERENCE_TIME stop = packet.stop;
  // Samples are reused, so the time is written even when the packet has none; null pointers mark
  // it as absent.
  filled->SetTime(packet.hasTime ? &start : nullptr, packet.hasTime ? &stop : nullptr);
  filled->SetSyncPoint(packet.syncPoint);
  filled->SetPreroll(packet.preroll);
  filled->SetDiscontinuity(packet.discontinuity || mMarkDiscontinuity.exchange(false));
  return S_OK;
}

HRESULT CSplitterOutputPin::DeliverPacket(const SPacket& packet) {
  if (!IsConnected()) {
    // A stream nobody connected is counted and reported as a success, so it need not hold up the
    // other streams.
    ++mDropped;
    return S_OK;
  }
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = FillSample(packet, &sample); FAILED(hr)) return hr;
  const HRESULT hr = Deliver(sample);
  // Gives back the reference from GetDeliveryBuffer, whatever Deliver answered.
  sample->Release();
  // Leaves a mark for FillSample, which flags a later sample as a discontinuity.
  if (hr == S_FALSE) mMarkDiscontinuity = true;
  return hr;
}

HRESULT CSplitterOutputPin::Deliver(IMediaSample* sample) { return IsConnected() ? mQueue.Receive(sample) : S_OK; }

HRESULT CSplitterOutputPin::DeliverEndOfStream() { return IsConnected() ? mQueue.EndOfStream() : S_OK; }

HRESULT CSplitterOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  return IsConnected() ? mQueue.NewSegment(start, stop, rate) : S_OK;
}

HRESULT CSplitterOutputPin::DeliverBeginFlush() {
  if (!IsConnected()) return S_OK;
  HRESULT hr = S_OK;
  // The queue answers true when it handled the flush itself, with its result in hr; otherwise the
  // base class sends it on.
  return mQueue.BeginFlush(&hr) ? hr : CBaseOutputPin::DeliverBeginFlush();
}

HRESULT CSplitterOutputPin::DeliverEndFlush() {
  if (!IsConnected()) return S_OK;
  HRESULT hr = S_OK;
  return mQueue.EndFlush(&hr) ? hr : CBaseOutputPin::DeliverEndFlush();
}
