#pragma once
// A transform's output pin that delivers through a queue of its own (CPinDeliveryQueue): the
// streaming thread transforms the next sample while the queue's thread hands this one on, so a
// heavy filter downstream (an encoder) works beside this one instead of after it. Its allocator
// gets the buffers the queue needs. Ends of stream and new segments queue behind the samples; a
// flush drops what is queued and goes downstream at once.
#include "dshowbase/CPinDeliveryQueue.h"
#include "dshowbase/CTransformFilter.h"

class CQueuedTransformOutputPin : public CTransformOutputPin {
 public:
  // A couple of samples queued: enough to keep both threads busy, few enough to keep the
  // buffers few.
  static constexpr SQueueLimits kLimits{2, 2};

  CQueuedTransformOutputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName);

  // The filter's sizing, then at least the buffers the queue needs.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT Active() override;
  HRESULT Inactive() override;

  HRESULT Deliver(IMediaSample* sample) override;
  HRESULT DeliverEndOfStream() override;
  HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  HRESULT DeliverBeginFlush() override;
  HRESULT DeliverEndFlush() override;

 private:
  COutputQueueGroup mGroup;
  CPinDeliveryQueue mQueue;
};
