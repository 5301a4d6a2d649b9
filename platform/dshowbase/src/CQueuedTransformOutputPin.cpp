/*
 * Puts a queue between a transform's output and the pin it is connected to: samples, end of stream
 * and new segments go into mQueue instead of straight downstream. The queue runs from Active to
 * Inactive, and DecideBufferSize has it raise the buffer count agreed for the allocator.
 */
#include "dshowbase/CQueuedTransformOutputPin.h"

CQueuedTransformOutputPin::CQueuedTransformOutputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr,
                                                     LPCWSTR pinName)
    : CTransformOutputPin(objectName, filter, phr, pinName), mQueue(&mGroup, kLimits) {}

HRESULT CQueuedTransformOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  const HRESULT hr = CTransformOutputPin::DecideBufferSize(allocator, properties);
  return FAILED(hr) ? hr : mQueue.RaiseCount(allocator);
}

HRESULT CQueuedTransformOutputPin::Active() {
  if (const HRESULT hr = CTransformOutputPin::Active(); FAILED(hr)) return hr;
  const HRESULT hr = mQueue.Start(m_Connected);
  // A queue that cannot start undoes the base activation, so a failed Active leaves the pin
  // inactive.
  if (FAILED(hr)) CTransformOutputPin::Inactive();
  return hr;
}

HRESULT CQueuedTransformOutputPin::Inactive() {
  const HRESULT hr = CTransformOutputPin::Inactive();
  mQueue.Stop();
  return hr;
}

HRESULT CQueuedTransformOutputPin::Deliver(IMediaSample* sample) { return mQueue.Receive(sample); }

HRESULT CQueuedTransformOutputPin::DeliverEndOfStream() { return mQueue.EndOfStream(); }

HRESULT CQueuedTransformOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  return mQueue.NewSegment(start, stop, rate);
}

HRESULT CQueuedTransformOutputPin::DeliverBeginFlush() {
  HRESULT hr = S_OK;
  // A false return means the queue did not take the flush, which then goes downstream through the
  // base class; hr counts only on true.
  return mQueue.BeginFlush(&hr) ? hr : CTransformOutputPin::DeliverBeginFlush();
}

HRESULT CQueuedTransformOutputPin::DeliverEndFlush() {
  HRESULT hr = S_OK;
  return mQueue.EndFlush(&hr) ? hr : CTransformOutputPin::DeliverEndFlush();
}
