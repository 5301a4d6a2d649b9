#pragma once
// The double buffer: passes every sample on unchanged, but the upstream thread only hands it
// over (one sample may wait) and returns, while the filter's own worker delivers it downstream.
// Both sides share the downstream allocator.
//
// Threads and locks: the upstream thread (Receive, EndOfStream, flushes), the worker (the
// delivery loop) and the application thread (Stop, connection) meet at the output pin's slot,
// guarded by its own mutex (never the state lock, which a stop holds while it waits for the
// worker). Allocator negotiation holds the filter's pin lock.
#include "dshowbase/CSource.h"
#include "filters/PulseFilters.h"

class CDoubleBufferInputPin;
class CDoubleBufferOutputPin;

class CDoubleBufferFilter : public CSource {
  friend class CDoubleBufferInputPin;
  friend class CDoubleBufferOutputPin;

 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CDoubleBufferFilter(LPUNKNOWN outer, HRESULT* phr);
  // Deletes the input pin; the base deletes the output pin.
  ~CDoubleBufferFilter() override;

  int GetPinCount() override { return 2; }
  // Makes the input pin on the first call: 0 the input, 1 the output.
  CBasePin* GetPin(int n) override;
  // "1" is the output pin; other ids as the base finds them.
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;
  // Delivery stops first (a waiting sample is released), then the worker.
  HRESULT Stop() override;

  // Keeps both sides on one type: connecting the output reconnects the input with the output's
  // type; connecting the input with another type reconnects the output. VFW_E_NOT_IN_GRAPH
  // outside a graph.
  HRESULT OnPinConnected(PIN_DIRECTION direction);

 private:
  CCritSec mPinLock;  // the input pin's lock
  CDoubleBufferInputPin* mInput = nullptr;
  CDoubleBufferOutputPin* mOutput = nullptr;
};
