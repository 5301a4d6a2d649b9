#pragma once
// Hand-driven ends of a graph for the pulse filters' stream handling: a source whose test pushes
// each sample, flush and end of stream itself, and a sink that keeps a copy of every sample, can
// hold samples up as a slow renderer would and can change them in place as an in-place filter
// would.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "dshowbase/BaseClasses.h"

class CPushPin final : public CBaseOutputPin {
 public:
  CPushPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, const CMediaType& type, LONG buffers)
      : CBaseOutputPin("push pin", filter, lock, phr, u"Out"), mType(type),
        mBuffers(buffers) {}

  HRESULT CheckMediaType(const CMediaType* type) override { return *type == mType ? S_OK : S_FALSE; }
  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (position != 0) return VFW_S_NO_MORE_ITEMS;
    *type = mType;
    return S_OK;
  }
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override {
    properties->cBuffers = mBuffers;
    properties->cbBuffer = static_cast<LONG>(mType.GetSampleSize());
    ALLOCATOR_PROPERTIES granted{};
    return allocator->SetProperties(properties, &granted);
  }
  IMemAllocator* Allocator() const { return m_pAllocator; }

  // One sample: its first byte is `mark`, the rest `fill`.
  HRESULT Push(REFERENCE_TIME start, REFERENCE_TIME stop, BYTE mark, const std::vector<BYTE>& fill) {
    IMediaSample* sample = nullptr;
    if (const HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    std::memcpy(data, fill.data(), fill.size());
    data[0] = mark;
    sample->SetActualDataLength(static_cast<LONG>(fill.size()));
    sample->SetTime(&start, &stop);
    const HRESULT hr = Deliver(sample);
    sample->Release();
    return hr;
  }

 private:
  const CMediaType mType;
  const LONG mBuffers;
};

// A filter of the one pin, made with the filter and its lock and then `arguments`.
template <typename Pin>
class TOnePinFilter final : public CBaseFilter {
 public:
  template <typename... Arguments>
  explicit TOnePinFilter(Arguments&&... arguments)
      : CBaseFilter("one-pin filter", nullptr, &mLock, GUID_NULL),
        mPin(this, &mLock, &mResult, std::forward<Arguments>(arguments)...) {}

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &mPin : nullptr; }
  Pin& GetOnlyPin() { return mPin; }

 private:
  CCritSec mLock;
  HRESULT mResult = S_OK;
  Pin mPin;
};

// What the sink received of one sample.
struct SCaptured {
  REFERENCE_TIME start;
  REFERENCE_TIME stop;
  std::vector<BYTE> data;
  bool typed;  // it carried a media type
};

class CCapturePin final : public CBaseInputPin {
 public:
  CCapturePin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr)
      : CBaseInputPin("capture pin", filter, lock, phr, u"In") {}

  HRESULT CheckMediaType(const CMediaType*) override { return S_OK; }
  HRESULT Receive(IMediaSample* sample) override {
    if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
    {
      std::unique_lock<std::mutex> locked(mGateLock);
      const int flushes = mFlushes;
      ++mArrived;
      mGateChanged.notify_all();
      mGateChanged.wait_for(locked, std::chrono::seconds(60), [this] { return mOpen; });
      // A flush that began while the sample waited at the gate drops it.
      if (mFlushes != flushes) return S_FALSE;
    }
    SCaptured captured{0, 0, {}, (SampleProps()->dwSampleFlags & AM_SAMPLE_TYPECHANGED) != 0};
    if (FAILED(sample->GetTime(&captured.start, &captured.stop))) captured.start = captured.stop = 0;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    captured.data.assign(data, data + sample->GetActualDataLength());
    if (mSpoil) std::memset(data, kSpoiled, captured.data.size());
    const std::lock_guard<std::mutex> locked(mCapturedLock);
    mCaptured.push_back(std::move(captured));
    return S_OK;
  }
  // From now on each sample is overwritten with kSpoiled once it is captured.
  void SpoilAfterCapture() { mSpoil = true; }
  static constexpr BYTE kSpoiled = 0xEE;
  // While closed, samples wait in Receive (at most a minute) as at a slow renderer.
  void Close() { SetGate(false); }
  void Open() { SetGate(true); }
  // Waits (at most a minute) until `count` samples have reached Receive.
  bool WaitForArrivals(int count) {
    std::unique_lock<std::mutex> locked(mGateLock);
    return mGateChanged.wait_for(locked, std::chrono::seconds(60), [&] { return mArrived >= count; });
  }
  HRESULT BeginFlush() override {
    const HRESULT hr = CBaseInputPin::BeginFlush();
    const std::lock_guard<std::mutex> locked(mGateLock);
    ++mFlushes;
    mOpen = true;
    mGateChanged.notify_all();
    return hr;
  }
  HRESULT EndOfStream() override {
    ++mEnds;
    return S_OK;
  }
  std::vector<SCaptured> Captured() {
    const std::lock_guard<std::mutex> locked(mCapturedLock);
    return mCaptured;
  }
  void Forget() {
    const std::lock_guard<std::mutex> locked(mCapturedLock);
    mCaptured.clear();
  }
  int Ends() const { return mEnds; }

 private:
  std::mutex mCapturedLock;
  std::vector<SCaptured> mCaptured;
  std::atomic<int> mEnds{0};
  std::atomic<bool> mSpoil{false};

  void SetGate(bool open) {
    const std::lock_guard<std::mutex> locked(mGateLock);
    mOpen = open;
    mGateChanged.notify_all();
  }
  std::mutex mGateLock;
  std::condition_variable mGateChanged;
  bool mOpen = true;
  int mArrived = 0;
  int mFlushes = 0;
};

using CPushSource = TOnePinFilter<CPushPin>;
using CCaptureSink = TOnePinFilter<CCapturePin>;
