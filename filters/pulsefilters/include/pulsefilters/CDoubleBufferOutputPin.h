#pragma once
// The double buffer's output ("Output", id "1"): a source pin whose worker delivers the samples
// handed over to its slot, one at a time, in the paused and the running state alike.
#include <condition_variable>
#include <mutex>

#include "dshowbase/CSource.h"

class CDoubleBufferFilter;

class CDoubleBufferOutputPin : public CSourceStream {
 public:
  CDoubleBufferOutputPin(CDoubleBufferFilter* filter, HRESULT* phr);
  // Releases a waiting sample and the seeking pass-through.
  ~CDoubleBufferOutputPin() override;

  // IMediaSeeking through a pass-through to the input pin's upstream.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // The upstream pin's QueryAccept when the input is connected; else anything.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The upstream pin's types; VFW_E_NOT_CONNECTED while the input is free.
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT QueryInternalConnections(IPin** pins, ULONG* count) override { return E_NOTIMPL; }
  // The input allocator's count, size and alignment (one byte while the input is free); E_FAIL
  // when less is granted.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Samples are taken again from here on (until the next stop).
  HRESULT Active() override;
  HRESULT GetMediaType(CMediaType* type) override { return E_UNEXPECTED; }
  using CSourceStream::GetMediaType;

  // Upstream side: waits while a sample is waiting and being delivered, then puts this one in
  // the slot (releasing one the worker will not take). VFW_E_WRONG_STATE once the filter stops.
  HRESULT HandOver(IMediaSample* sample);
  // The input saw the end of the stream: it follows the waiting sample.
  void EndOfInput();
  // Delivery ends for a stop: the waiting sample is released and later ones are refused.
  void StopDelivering();
  // A flush: the waiting sample is released and samples are refused until its end; after it, a
  // loop ended by the end of the stream starts over when `restart` (the filter is active).
  void FlushBegun();
  void FlushEnded(bool restart);
  // Lets the output take allocator set by the input pin's negotiation.
  void SetAllocator(IMemAllocator* allocator);
  IMemAllocator* PeekAllocator() const { return m_pAllocator; }

 protected:
  HRESULT FillBuffer(IMediaSample*) override { return S_OK; }
  // Delivers the handed-over samples until a stop, the end of the stream or a refusal.
  HRESULT DoBufferProcessingLoop() override;

 private:
  // Worker side: the next sample to deliver (one reference), or null when there is none to wait
  // for (delivery stopped, end of stream, or a command came); `flushes` tells the flushes so far.
  IMediaSample* Take(int& flushes);
  // A flush began after `flushes` were counted.
  bool FlushedSince(int flushes);
  void ReleasePending();  // under mSlotLock
  // A pause command stops delivery (samples then replace each other), a run command resumes it.
  void SetDelivering(bool delivering);
  // Ends the loop unless a sample or a command came meanwhile; tells whether the stream ended.
  bool LeaveLoop(bool& endOfStream);

  CDoubleBufferFilter* const mBuffer;
  std::mutex mSlotLock;
  std::condition_variable mSlotChanged;
  // Under mSlotLock:
  IMediaSample* mPending = nullptr;  // one reference
  bool mDelivering = false;
  bool mEndOfStream = false;
  bool mStopping = false;  // from a stop until the pin is active again: samples are refused
  bool mFlushing = false;
  int mFlushes = 0;  // flushes begun so far
  bool mLooping = false;   // the worker is in its delivery loop
  IUnknown* mPosition = nullptr;  // the seeking pass-through, made on first use
};
