#pragma once
// Output pins of a demultiplexer: each delivers through a COutputQueue of its own (made when the
// filter pauses, ended when it stops), so the one thread that reads the container can feed every
// stream, and a pin whose downstream is not connected drops the packets it is given instead of
// failing the filter's loop. The pin's samples come from an allocator of its own with room for the
// queue's hard bound: a downstream pool of a few buffers would hold the reading thread up as a
// full queue would.
//
// Locks: the filter's lock (m_pLock: connection, Active, Inactive), then the queue's
// (CPinDeliveryQueue). The reading thread calls DeliverPacket and the Deliver calls without the
// filter's lock; a stop may end the queue while it does, which then answers VFW_E_WRONG_STATE.
#include <atomic>

#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CPinDeliveryQueue.h"

// One packet of the container, as the reading thread hands it over.
struct SPacket {
  const BYTE* data = nullptr;
  LONG size = 0;
  bool hasTime = false;  // start (and stop) are valid
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  bool syncPoint = false;
  bool preroll = false;
  bool discontinuity = false;
};

class CSplitterOutputPin : public CBaseOutputPin {
 public:
  // The queue joins `group` (the filter's, shared by all its output pins).
  CSplitterOutputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName,
                     COutputQueueGroup* group, SQueueLimits limits = {});
  ~CSplitterOutputPin() override;

  // An allocator of our own: the input pin's requirements, DecideBufferSize, and at least the
  // queue's hard bound plus a few buffers.
  HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;
  // Commit the allocator and start the queue; decommit it (which frees a reading thread that
  // waits for a buffer) and end the queue.
  HRESULT Active() override;
  HRESULT Inactive() override;

  // Copies the packet into a buffer and queues it. Unconnected: dropped, S_OK. A packet larger
  // than the buffers: VFW_E_BUFFER_OVERFLOW. Otherwise the queue's answer; a packet the queue
  // refused while flushing marks the next one delivered as a discontinuity.
  HRESULT DeliverPacket(const SPacket& packet);
  // Through the queue; unconnected, S_OK and nothing done (VFW_E_WRONG_STATE while stopped).
  HRESULT Deliver(IMediaSample* sample) override;
  HRESULT DeliverEndOfStream() override;
  HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  HRESULT DeliverBeginFlush() override;
  HRESULT DeliverEndFlush() override;

  // Packets dropped because the pin was not connected, since it was made.
  LONG DroppedPackets() const { return mDropped; }

 private:
  // S_OK when the packet was copied into *sample.
  HRESULT FillSample(const SPacket& packet, IMediaSample** sample);

  CPinDeliveryQueue mQueue;
  std::atomic<LONG> mDropped{0};
  std::atomic<bool> mMarkDiscontinuity{false};
};
