/*
 * Delivers samples, ends of stream and new segments to an input pin from a thread of its own.
 * Queue appends entries, ThreadProc takes them out in order, and Deliver calls downstream without
 * the group's mutex held. The queues of a group share that mutex and one condition, because how
 * much a queue may hold depends on whether another has run dry. A flush runs from BeginFlush to
 * EndFlush, and new entries are turned away in between.
 */
#include "dshowbase/COutputQueue.h"

#include <algorithm>

#include "dshow/Errors.h"

// A queue is dry when it is empty but can still expect data, so one that has ended or is flushing
// does not count. The group's mutex must be held.
bool COutputQueueGroup::AnotherIsDry(const COutputQueue* asking) const {
  return std::any_of(queues.begin(), queues.end(), [asking](const COutputQueue* queue) {
    return queue != asking && queue->mEntries.empty() && !queue->mEnded && !queue->mFlushing;
  });
}

COutputQueue::COutputQueue(IPin* inputPin, COutputQueueGroup* group, SQueueLimits limits, HRESULT* phr)
    : mPin(inputPin), mGroup(group), mLimits(limits) {
  mPin->AddRef();
  if (FAILED(mPin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&mInput)))) {
    mInput = nullptr;
    if (phr) *phr = E_NOINTERFACE;
    return;
  }
  {
    const std::lock_guard lock(mGroup->mutex);
    mGroup->queues.push_back(this);
  }
  // Started last, once the queue is registered and its members are set. After a failed
  // construction there is no thread, and the destructor skips Close and join.
  mThread = std::thread([this] { ThreadProc(); });
}

COutputQueue::~COutputQueue() {
  if (mThread.joinable()) {
    Close();
    mThread.join();
  }
  if (mInput) mInput->Release();
  mPin->Release();
}

// Can be called more than once. It wakes blocked callers and the thread but does not wait for the
// thread, which the destructor joins.
void COutputQueue::Close() {
  const std::lock_guard lock(mGroup->mutex);
  if (mExiting) return;
  mExiting = true;
  DropQueued();
  std::erase(mGroup->queues, this);
  mGroup->changed.notify_all();
  mWork.notify_one();
}

// With limits of 4 and 10, a queue holding 4 is full unless another is dry, in which case it may
// grow to 10. Otherwise a thread feeding several queues could block on this one while another
// starves.
bool COutputQueue::Full() const {
  const auto held = static_cast<LONG>(mEntries.size());
  return held >= mLimits.hard || (held >= mLimits.soft && !mGroup->AnotherIsDry(this));
}

void COutputQueue::DropQueued() {
  for (const SEntry& entry : mEntries)
    if (entry.sample) entry.sample->Release();
  mEntries.clear();
}

HRESULT COutputQueue::Queue(const SEntry& entry) {
  std::unique_lock lock(mGroup->mutex);
  // Only samples wait for room or are turned away after a refusal; an end or a new segment is
  // queued even beyond the limits.
  if (entry.kind == EKind::kSample) {
    mGroup->changed.wait(lock, [this] { return mExiting || mFlushing || mRefusal != S_OK || !Full(); });
    if (mExiting) return VFW_E_WRONG_STATE;
    if (mFlushing) return S_FALSE;
    if (mRefusal != S_OK) return mRefusal;
    // The entry owns this reference until Deliver or DropQueued releases it.
    entry.sample->AddRef();
  } else if (mExiting || mFlushing) {
    return mExiting ? VFW_E_WRONG_STATE : S_FALSE;
  }
  if (entry.kind == EKind::kEndOfStream) mEnded = true;
  if (entry.kind == EKind::kNewSegment) mEnded = false;
  mEntries.push_back(entry);
  mWork.notify_one();
  // A sample only fills this queue; an end or a new segment may change which queues are dry.
  if (entry.kind != EKind::kSample) mGroup->changed.notify_all();
  return S_OK;
}

HRESULT COutputQueue::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  return Queue({EKind::kSample, sample, 0, 0, 0.0});
}

HRESULT COutputQueue::EOS() { return Queue({EKind::kEndOfStream, nullptr, 0, 0, 0.0}); }

HRESULT COutputQueue::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  return Queue({EKind::kNewSegment, nullptr, start, stop, rate});
}

HRESULT COutputQueue::BeginFlush() {
  {
    const std::lock_guard lock(mGroup->mutex);
    mFlushing = true;
    DropQueued();
    mGroup->changed.notify_all();
  }
  // Downstream at once: it lets go of a Receive that the thread may be blocked in.
  return mPin->BeginFlush();
}

HRESULT COutputQueue::EndFlush() {
  {
    std::unique_lock lock(mGroup->mutex);
    ++mFlushesWaiting;
    // The delivery in hand must finish before mFlushing is cleared, or its result could be
    // recorded as a refusal of the new stream.
    mGroup->changed.wait(lock, [this] { return !mDelivering; });
    --mFlushesWaiting;
    mFlushing = false;
    mEnded = false;
    mRefusal = S_OK;
    mGroup->changed.notify_all();
  }
  return mPin->EndFlush();
}

bool COutputQueue::IsIdle() {
  const std::lock_guard lock(mGroup->mutex);
  return mEntries.empty() && !mDelivering;
}

void COutputQueue::ThreadProc() {
  std::unique_lock lock(mGroup->mutex);
  for (;;) {
    mWork.wait(lock, [this] { return mExiting || !mEntries.empty(); });
    if (mExiting) return;
    const SEntry entry = mEntries.front();
    mEntries.pop_front();
    // Set under the same lock as the removal, so IsIdle cannot miss an entry between queue and
    // delivery.
    mDelivering = true;
    // Room for the streaming thread, and perhaps this queue ran dry for the others.
    mGroup->changed.notify_all();
    lock.unlock();
    Deliver(entry);
    lock.lock();
    mDelivering = false;
    // Only an ending flush waits for the delivery in hand; a streaming thread waits for room.
    if (mFlushesWaiting > 0) mGroup->changed.notify_all();
  }
}

void COutputQueue::Deliver(const SEntry& entry) {
  switch (entry.kind) {
    case EKind::kSample: {
      bool refused = false;
      {
        const std::lock_guard lock(mGroup->mutex);
        refused = mRefusal != S_OK || mFlushing;
      }
      // After a refusal the stream's samples go nowhere until the next flush.
      const HRESULT hr = refused ? S_OK : mInput->Receive(entry.sample);
      entry.sample->Release();
      if (hr != S_OK) {
        const std::lock_guard lock(mGroup->mutex);
        // Keeps the first result other than S_OK, S_FALSE included; results that arrive during a
        // flush do not count.
        if (!mFlushing && mRefusal == S_OK) mRefusal = hr;
      }
      break;
    }
    case EKind::kEndOfStream:
      mPin->EndOfStream();
      break;
    case EKind::kNewSegment:
      mPin->NewSegment(entry.start, entry.stop, entry.rate);
      break;
  }
}
