/*
 * Routes a pin's samples and stream events into a COutputQueue that is there from Start to Stop.
 * Each call copies the shared pointer under mLock and then works without the lock, so Stop can
 * take the queue away while a streaming thread is blocked inside it.
 */
#include "dshowbase/CPinDeliveryQueue.h"

#include "dshow/Errors.h"

// Only ever raises the count: 4 buffers granted and 8 needed leads to a request for 8. It belongs
// before the allocator's Commit, as CMemAllocator refuses new properties afterwards.
HRESULT CPinDeliveryQueue::RaiseCount(IMemAllocator* allocator) const {
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->GetProperties(&granted); FAILED(hr)) return hr;
  if (granted.cBuffers >= BuffersNeeded()) return S_OK;
  // The count is raised, the size kept.
  ALLOCATOR_PROPERTIES raised = granted;
  raised.cBuffers = BuffersNeeded();
  return allocator->SetProperties(&raised, &granted);
}

HRESULT CPinDeliveryQueue::Start(IPin* connected) {
  HRESULT hr = S_OK;
  // Built outside the lock and published only on success, so a failed Start leaves mQueue as it
  // was.
  auto queue = std::make_shared<COutputQueue>(connected, mGroup, mLimits, &hr);
  if (FAILED(hr)) return hr;
  const std::lock_guard lock(mLock);
  mQueue = std::move(queue);
  return S_OK;
}

void CPinDeliveryQueue::Stop() {
  std::shared_ptr<COutputQueue> queue;
  {
    const std::lock_guard lock(mLock);
    queue = std::move(mQueue);
  }
  // A streaming thread inside the queue holds it too: the last of the two ends its thread.
  if (queue) queue->Close();
}

std::shared_ptr<COutputQueue> CPinDeliveryQueue::Queue() {
  const std::lock_guard lock(mLock);
  return mQueue;
}

HRESULT CPinDeliveryQueue::Receive(IMediaSample* sample) {
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->Receive(sample) : VFW_E_WRONG_STATE;
}

HRESULT CPinDeliveryQueue::EndOfStream() {
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->EOS() : VFW_E_WRONG_STATE;
}

HRESULT CPinDeliveryQueue::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  const std::shared_ptr<COutputQueue> queue = Queue();
  return queue ? queue->NewSegment(start, stop, rate) : VFW_E_WRONG_STATE;
}

// Returns whether a queue took the flush. Without one, hr is left untouched.
bool CPinDeliveryQueue::BeginFlush(HRESULT* hr) {
  const std::shared_ptr<COutputQueue> queue = Queue();
  if (queue) *hr = queue->BeginFlush();
  return queue != nullptr;
}

bool CPinDeliveryQueue::EndFlush(HRESULT* hr) {
  const std::shared_ptr<COutputQueue> queue = Queue();
  if (queue) *hr = queue->EndFlush();
  return queue != nullptr;
}
