#pragma once
// A filter with one input and one output pin that turns each input sample into an output sample
// of the output pin's allocator ("XForm In" and "XForm Out", ids "In" and "Out"). Samples arrive
// on the upstream thread under the receive lock; flushes, segments and end of stream pass on.
//
// Locks, outermost first:
//   m_csFilter   the filter's lock: state changes, connections, flushes.
//   m_csReceive  held by the streaming thread for each Receive and EndOfStream; Stop takes it
//                (after decommitting the input) to wait until no sample is inside.
// The streaming thread never takes m_csFilter (a Stop holds it while waiting for m_csReceive):
// it reads the pins' connections and types, which change only while stopped, the sample
// properties of the input pin, and m_bEOSDelivered/m_bSampleSkipped (atomic).
#include <atomic>
#include <new>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CBaseOutputPin.h"

class CTransformFilter;

class CTransformInputPin : public CBaseInputPin {
 public:
  CTransformInputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName);

  HRESULT QueryId(LPWSTR* id) override;
  HRESULT CheckConnect(IPin* pin) override;
  HRESULT BreakConnect() override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  // The filter's input check, and with a connected output the transform to its type.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  // Not while the output pin is free.
  HRESULT CheckStreaming() override;

  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

 protected:
  CTransformFilter* const m_pTransformFilter;
};

class CTransformOutputPin : public CBaseOutputPin {
 public:
  CTransformOutputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName);
  ~CTransformOutputPin() override;

  // IMediaSeeking is passed upstream through the input pin.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT QueryId(LPWSTR* id) override;
  // Only once the input pin is connected.
  HRESULT CheckConnect(IPin* pin) override;
  HRESULT BreakConnect() override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  // The filter's types; none while the input pin is free.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // The buffers are sized again for the types of now (a type that changed with a sample while
  // streaming may need larger ones; while buffers are still out they stay as they were), then
  // committed.
  HRESULT Active() override;

 protected:
  CTransformFilter* const m_pTransformFilter;

 private:
  // The seeking pass-through, made on first use without a lock: a sink asks for it from the
  // streaming thread while a Stop holds the filter's lock.
  std::atomic<IUnknown*> mPosition{nullptr};
};

class CTransformFilter : public CBaseFilter {
  friend class CTransformInputPin;
  friend class CTransformOutputPin;

 public:
  CTransformFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid);
  ~CTransformFilter() override;

  int GetPinCount() override { return 2; }
  // Makes both pins on the first call; 0 is the input, 1 the output.
  CBasePin* GetPin(int n) override;
  // "In" and "Out".
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;
  // Decommits the input (freeing an upstream thread that waits for a buffer) before it takes
  // the receive lock, so that no sample is inside Receive when streaming stops.
  HRESULT Stop() override;
  // Starts streaming when both pins are connected; with the input free, delivers end of stream
  // once so that the downstream filter does not wait for ever.
  HRESULT Pause() override;

  // Turns `in` into `out` (made by InitializeOutputSample). S_FALSE drops the sample (the next
  // one delivered is marked a discontinuity); an error aborts the stream (see AbortStream).
  virtual HRESULT Transform(IMediaSample* in, IMediaSample* out) { return E_UNEXPECTED; }
  // Hook, required: whether the input takes the type (S_OK). At connection (filter lock held) or
  // on the streaming thread for a type that comes with a sample (receive lock held).
  virtual HRESULT CheckInputType(const CMediaType* type) = 0;
  // Hook, required: whether `in` can become `out` (S_OK). Same threads and locks.
  virtual HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) = 0;
  // Hook, required: sets the output allocator's properties from the downstream requirements in
  // `properties`. At connection and at each pause from stopped; filter lock held.
  virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) = 0;
  // Hook, required: the output's preferred types by position (VFW_S_NO_MORE_ITEMS past the last);
  // asked only while the input is connected. Any thread, no lock of this filter's held.
  virtual HRESULT GetMediaType(int position, CMediaType* type) = 0;
  // Hook, optional (default S_OK): the type of a pin's new connection (filter lock held), or a
  // new input type that came with a sample (streaming thread, receive lock held).
  virtual HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) { return S_OK; }
  // Hooks, optional (default S_OK), filter lock held: a pin is about to connect, its connection
  // is broken, its connection is made on both sides (a failure breaks it again).
  virtual HRESULT CheckConnect(PIN_DIRECTION direction, IPin* pin) { return S_OK; }
  virtual HRESULT BreakConnect(PIN_DIRECTION direction) { return S_OK; }
  virtual HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) { return S_OK; }
  // Hooks, optional (default S_OK): leaving and entering the stopped state, filter and receive
  // locks held (no sample inside). A StartStreaming failure fails the pause.
  virtual HRESULT StartStreaming() { return S_OK; }
  virtual HRESULT StopStreaming() { return S_OK; }

  // Streaming thread, receive lock held. A sample of another stream than media passes on
  // untouched; a media sample takes the type it brings (ApplySampleType), is transformed into an
  // output sample and delivered.
  virtual HRESULT Receive(IMediaSample* sample);
  virtual HRESULT EndOfStream();
  virtual HRESULT BeginFlush();
  virtual HRESULT EndFlush();
  virtual HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

  // A buffer of the output allocator with the input sample's times, media times and flags
  // (sync point, preroll, discontinuity, and discontinuity after a dropped sample); its data
  // length is the buffer's own.
  HRESULT InitializeOutputSample(IMediaSample* sample, IMediaSample** outSample);

  // A type that came with the sample being received becomes the input pin's, and the filter's
  // SetMediaType(PINDIR_INPUT) applies it, before the sample is transformed. Streaming thread,
  // receive lock held.
  HRESULT ApplySampleType();

  // A streaming error of this filter: EC_ERRORABORT with `hr`, then end of stream downstream
  // (once per run), so the run ends as aborted instead of waiting for ever. Returns `hr`.
  HRESULT AbortStream(HRESULT hr);
  // A failure to get or deliver an output sample: a stop or flush downstream passes back
  // quietly, anything else aborts the stream.
  HRESULT DeliveryFailed(HRESULT hr);

 protected:
  // Makes the pair of pins of the first GetPin; a failure leaves neither.
  template <typename InputPin, typename OutputPin, typename Filter>
  bool MakePins(Filter* filter, LPCWSTR inputName, LPCWSTR outputName);
  // A pin made by MakePins, by GetPin index.
  CBasePin* PinAt(int n) const;

  CCritSec m_csFilter;   // the filter's lock
  CCritSec m_csReceive;  // held while a sample is received
  CTransformInputPin* m_pInput = nullptr;
  CTransformOutputPin* m_pOutput = nullptr;
  // Both written by the streaming thread under m_csReceive, reset by Stop (which holds it too)
  // and at the end of a flush; atomic for the Pause that delivers end of stream with the input free.
  std::atomic<bool> m_bEOSDelivered{false};
  std::atomic<bool> m_bSampleSkipped{false};
};

template <typename InputPin, typename OutputPin, typename Filter>
bool CTransformFilter::MakePins(Filter* filter, LPCWSTR inputName, LPCWSTR outputName) {
  const CAutoLock lock(&m_csFilter);
  if (m_pInput) return true;
  HRESULT hr = S_OK;
  auto* input = new (std::nothrow) InputPin("transform input pin", filter, &hr, inputName);
  if (!input || FAILED(hr)) {
    delete input;
    return false;
  }
  auto* output = new (std::nothrow) OutputPin("transform output pin", filter, &hr, outputName);
  if (!output || FAILED(hr)) {
    delete output;
    delete input;
    return false;
  }
  m_pInput = input;
  m_pOutput = output;
  return true;
}
