#pragma once
// The delivery queue of one output pin: a COutputQueue made when the pin becomes active and ended
// when it becomes inactive, through which the pin's Deliver calls go, so the thread that fills
// the pin's samples goes on with the next one while the queue's thread hands this one downstream.
// CSplitterOutputPin and CQueuedTransformOutputPin deliver through one.
//
// Locks: the owner's filter lock around Start and Stop; mLock guards the queue pointer only and
// is held for no call into the queue. A streaming thread may be inside the queue while a stop
// ends it; the queue then answers VFW_E_WRONG_STATE and goes once that thread has left.
#include <memory>
#include <mutex>

#include "dshowbase/COutputQueue.h"

class CPinDeliveryQueue {
 public:
  // The queue joins `group`, which must outlive this object.
  CPinDeliveryQueue(COutputQueueGroup* group, SQueueLimits limits) : mGroup(group), mLimits(limits) {}
  CPinDeliveryQueue(const CPinDeliveryQueue&) = delete;
  CPinDeliveryQueue& operator=(const CPinDeliveryQueue&) = delete;

  // The buffers a pin delivering through the queue needs: the hard bound queued, one being
  // filled, one being delivered, and spares.
  LONG BuffersNeeded() const { return mLimits.hard + kSpareBuffers; }
  // Gives `allocator` BuffersNeeded buffers of the size it has when it has fewer.
  HRESULT RaiseCount(IMemAllocator* allocator) const;

  // Starts a queue delivering to `connected` (the pin's peer, its allocator committed).
  HRESULT Start(IPin* connected);
  // Ends the queue (after the allocator was decommitted, so a thread waiting for a buffer is free).
  void Stop();

  // Through the queue; VFW_E_WRONG_STATE while there is none.
  HRESULT Receive(IMediaSample* sample);
  HRESULT EndOfStream();
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);
  // Through the queue, its answer in *hr; false while there is none (the pin flushes directly).
  bool BeginFlush(HRESULT* hr);
  bool EndFlush(HRESULT* hr);

 private:
  static constexpr LONG kSpareBuffers = 4;

  std::shared_ptr<COutputQueue> Queue();

  COutputQueueGroup* const mGroup;
  const SQueueLimits mLimits;
  std::mutex mLock;
  std::shared_ptr<COutputQueue> mQueue;  // mLock
};
