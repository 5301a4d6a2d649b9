#pragma once
// The tees: one input copied to several outputs. The "Smart Tee" has a "Capture" output that
// passes the samples as they come and a "Preview" output that gets copies without times (a
// preview must never wait for the clock); both pins answer stream control. The "Infinite Pin
// Tee" passes the same samples to "Output1", "Output2" ..., adding a free output each time one
// connects. Flushes, new segments and the end of the stream go to every connected output.
//
// Locks, outermost first: the filter lock (state, pins); the input's receive lock. Streaming
// threads never take the filter lock.
#include <memory>
#include <mutex>
#include <vector>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CBaseStreamControl.h"

class CTeeFilter;

class CTeeInputPin final : public CBaseInputPin {
 public:
  CTeeInputPin(CTeeFilter* tee, CCritSec* lock, HRESULT* phr);

  // Any type the connected outputs' peers take too.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

 private:
  CTeeFilter* const mTee;
  std::mutex mReceiveLock;
};

class CTeeOutputPin final : public CBaseOutputPin, public CBaseStreamControl {
 public:
  // `copies`: deliver copies without times (the smart tee's preview).
  CTeeOutputPin(CTeeFilter* tee, CCritSec* lock, HRESULT* phr, LPCWSTR name, bool copies);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // The input's type only; connected after the input.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  // Streaming thread.
  HRESULT Pass(IMediaSample* sample);

 private:
  CTeeFilter* const mTee;
  const bool mCopies;
};

class CTeeFilter final : public CBaseFilter {
 public:
  static CUnknown* CreateSmartTee(LPUNKNOWN outer, HRESULT* phr);
  static CUnknown* CreateInfiniteTee(LPUNKNOWN outer, HRESULT* phr);
  ~CTeeFilter() override;

  int GetPinCount() override;
  CBasePin* GetPin(int n) override;

  const CTeeInputPin& Input() const { return *mInput; }
  // The infinite tee adds a free output once every output is connected.
  void OutputConnected();
  // Streaming thread: `call` on every connected output; the first failure is returned.
  template <typename Call>
  HRESULT EachConnected(Call call);

 private:
  CTeeFilter(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  void AddOutput(LPCWSTR name, bool copies);

  CCritSec mFilterLock;
  std::unique_ptr<CTeeInputPin> mInput;
  std::vector<std::unique_ptr<CTeeOutputPin>> mOutputs;  // filter lock; only grows
  mutable std::mutex mOutputsLock;                         // the list, for streaming threads
  const bool mInfinite;
};

template <typename Call>
HRESULT CTeeFilter::EachConnected(Call call) {
  std::vector<CTeeOutputPin*> outputs;
  {
    const std::lock_guard<std::mutex> locked(mOutputsLock);
    for (const auto& output : mOutputs)
      if (output->IsConnected()) outputs.push_back(output.get());
  }
  HRESULT first = S_OK;
  for (CTeeOutputPin* output : outputs) {
    const HRESULT hr = call(*output);
    if (first == S_OK && FAILED(hr)) first = hr;
  }
  return first;
}
