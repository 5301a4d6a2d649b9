#pragma once
// Output pins: negotiate the connection's allocator and deliver samples, end of stream, flushes
// and segments to the connected input pin.
//
// Locks: m_pAllocator and m_pInputPin are set while connecting (the filter's lock held) and only
// read while streaming; the Deliver calls take no lock of this pin.
#include "dshow/Samples.h"
#include "dshowbase/CBasePin.h"

class CBaseOutputPin : public CBasePin {
 public:
  CBaseOutputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);
  ~CBaseOutputPin() override;

  // The connected pin must take samples (IMemInputPin).
  HRESULT CheckConnect(IPin* pin) override;
  HRESULT BreakConnect() override;
  // Decides the allocator.
  HRESULT CompleteConnect(IPin* receivePin) override;
  // Commit and decommit the allocator.
  HRESULT Active() override;
  HRESULT Inactive() override;

  // Stream calls belong to input pins.
  HRESULT EndOfStream() override { return E_UNEXPECTED; }
  HRESULT BeginFlush() override { return E_UNEXPECTED; }
  HRESULT EndFlush() override { return E_UNEXPECTED; }

  // With the input pin's requirements: its allocator, sized by DecideBufferSize and notified;
  // when any of that fails, a CMemAllocator of our own the same way.
  virtual HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator);
  // Sets the allocator's properties from the requirements in `properties` (which the input pin
  // gave, alignment at least 1); fails when what is granted is not enough.
  virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) = 0;
  // A fresh CMemAllocator with one reference.
  virtual HRESULT InitAllocator(IMemAllocator** allocator);
  // What DecideAllocator tells the input pin of the samples: TRUE when it must not change them
  // (a decoder that hands its pictures on as they were decoded). Default FALSE.
  virtual BOOL SamplesReadOnly() const { return FALSE; }

  // A free buffer of the connection's allocator (waits for one).
  virtual HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                    DWORD flags);
  virtual HRESULT Deliver(IMediaSample* sample);
  virtual HRESULT DeliverEndOfStream();
  virtual HRESULT DeliverBeginFlush();
  virtual HRESULT DeliverEndFlush();
  virtual HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

  // Whether a failed delivery (or buffer request) is what a stop or a flush downstream answers:
  // S_FALSE (flushing), VFW_E_WRONG_STATE (stopped), VFW_E_NOT_COMMITTED (allocator decommitted).
  // Any other failure is a streaming error, which ends the stream.
  static bool StoppedOrFlushing(HRESULT hr);

 protected:
  IMemAllocator* m_pAllocator = nullptr;  // one reference while connected
  IMemInputPin* m_pInputPin = nullptr;    // one reference while connected

 private:
  HRESULT TryAllocator(IMemInputPin* pin, IMemAllocator* allocator, ALLOCATOR_PROPERTIES wanted);
};
