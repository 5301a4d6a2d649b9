#include "dshowbase/CSplitterOutputPin.h"

#include <algorithm>
#include <cstring>

#include "dshow/Errors.h"

CSplitterOutputPin::CSplitterOutputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                                       LPCWSTR pinName, COutputQueueGroup* group, SQueueLimits limits)
    : CBaseOutputPin(objectName, filter, lock, phr, pinName), mGroup(group), mLimits(limits) {}

CSplitterOutputPin::~CSplitterOutputPin() = default;

HRESULT CSplitterOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  *allocator = nullptr;
  ALLOCATOR_PROPERTIES wanted{};
  if (FAILED(pin->GetAllocatorRequirements(&wanted))) wanted = {};
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, mLimits.hard + kSpareBuffers);
  IMemAllocator* own = nullptr;
  if (const HRESULT hr = InitAllocator(&own); FAILED(hr)) return hr;
  HRESULT hr = DecideBufferSize(own, &wanted);
  ALLOCATOR_PROPERTIES granted{};
  if (SUCCEEDED(hr)) hr = own->GetProperties(&granted);
  if (SUCCEEDED(hr) && granted.cBuffers < mLimits.hard + kSpareBuffers) {
    // DecideBufferSize asked for fewer: the count is raised, the size kept.
    granted.cBuffers = mLimits.hard + kSpareBuffers;
    ALLOCATOR_PROPERTIES raised = granted;
    hr = own->SetProperties(&raised, &granted);
  }
  if (SUCCEEDED(hr)) hr = pin->NotifyAllocator(own, FALSE);
  if (FAILED(hr)) {
    own->Release();
    return hr;
  }
  *allocator = own;
  return S_OK;
}

HRESULT CSplitterOutputPin::Active() {
  if (const HRESULT hr = CBaseOutputPin::Active(); FAILED(hr)) return hr;
  HRESULT hr = S_OK;
  auto queue = std::make_shared<COutputQueue>(m_Connected, mGroup, mLimits, &hr);
  if (FAILED(hr)) {
    CBaseOutputPin::Inactive();
    return hr;
  }
  const std::lock_guard lock(mQueueLock);
  mQueue = std::move(queue);
  return S_OK;
}

HRESULT CSplitterOutputPin::Inactive() {
  const HRESULT hr = CBaseOutputPin::Inactive();
  std::shared_ptr<COutputQueue> queue;
  {
    const std::lock_guard lock(mQueueLock);
    queue = std::move(mQueue);
  }
  // A reading thread inside the queue holds it too: the last of the two ends its thread.
  if (queue) queue->Close();
  return hr;
}

std::shared_ptr<COutputQueue> CSplitterOutputPin::Queue() {
  const std::lock_guard lock(mQueueLock);
  return mQueue;
}

HRESULT CSplitterOutputPin::FillSample(const SPacket& packet, IMediaSample** sample) {
  if (const HRESULT hr = GetDeliveryBuffer(sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
  IMediaSample* filled = *sample;
  BYTE* buffer = nullptr;
  HRESULT hr = packet.size > filled->GetSize() ? VFW_E_BUFFER_OVERFLOW : filled->GetPointer(&buffer);
  if (SUCCEEDED(hr)) {
    if (packet.size > 0) std::memcpy(buffer, packet.data, static_cast<std::size_t>(packet.size));
    hr = filled->SetActualDataLength(packet.size);
  }
  if (FAILED(hr)) {
    filled->Release();
    *sample = nullptr;
    return hr;
  }
  REFERENCE_TIME start = packet.start;
  REFERENCE_TIME stop = packet.stop;
  filled->SetTime(packet.hasTime ? &start : nullptr, packet.hasTime ? &stop : nullptr);
  filled->SetSyncPoint(packet.syncPoint);
  filled->SetPreroll(packet.preroll);
  filled->SetDiscontinuity(packet.discontinuity || mMarkDiscontinuity.exchange(false));
  return S_OK;
}

HRESULT CSplitterOutputPin::DeliverPacket(const SPacket& packet) {
  if (!IsConnected()) {
    ++mDropped;
    return S_OK;
  }
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = FillSample(packet, &sample); FAILED(hr)) return hr;
  const HRESULT hr = Deliver(sample);
  sample->Release();
  if (hr == S_FALSE) mMarkDiscontinuity = true;
  return hr;
}

HRESULT CSplitterOutputPin::Deliver(IMediaSample* sample) {
  if (!IsConnected()) return S_OK;
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->Receive(sample) : VFW_E_WRONG_STATE;
}

HRESULT CSplitterOutputPin::DeliverEndOfStream() {
  if (!IsConnected()) return S_OK;
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->EOS() : VFW_E_WRONG_STATE;
}

HRESULT CSplitterOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  if (!IsConnected()) return S_OK;
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->NewSegment(start, stop, rate) : VFW_E_WRONG_STATE;
}

HRESULT CSplitterOutputPin::DeliverBeginFlush() {
  if (!IsConnected()) return S_OK;
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->BeginFlush() : CBaseOutputPin::DeliverBeginFlush();
}

HRESULT CSplitterOutputPin::DeliverEndFlush() {
  if (!IsConnected()) return S_OK;
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->EndFlush() : CBaseOutputPin::DeliverEndFlush();
}
