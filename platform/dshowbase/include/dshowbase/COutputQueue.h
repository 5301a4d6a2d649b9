#pragma once
// A delivery thread for one output pin. The streaming thread hands the queue samples, ends of
// stream and new segments, and the queue's own thread passes them to the connected input pin in
// that order; a flush goes downstream at once from the caller's thread and drops what is queued.
// One demultiplexing thread can so feed several streams without one blocked Receive downstream
// holding up the others.
//
// Queues of one demultiplexer share a COutputQueueGroup. A queue holding its soft bound of samples
// makes the streaming thread wait, unless another queue of the group has run dry (nothing queued
// and no end of stream): a fully interleaving multiplexer then waits for that stream, which only
// the waiting thread can feed. At the hard bound it waits in any case, so memory stays bounded.
//
// One lock, the group's (SGroup::mutex), guards every field below marked "group lock"; it is never
// held while delivering downstream. Lock order: the caller's locks, then the group lock. Each
// queue's thread waits on a condition of its own (work for it), so an entry wakes that thread
// only; the group's condition is for the callers that wait for room or for the end of a delivery.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "dshow/Pins.h"
#include "dshow/Samples.h"

class COutputQueue;

// Samples a queue may hold before Receive waits.
struct SQueueLimits {
  LONG soft = 16;  // while no other queue of the group is dry
  LONG hard = 64;  // in any case
};

// The queues of one demultiplexer (a filter member); it must outlive them.
class COutputQueueGroup {
 public:
  COutputQueueGroup() = default;
  COutputQueueGroup(const COutputQueueGroup&) = delete;
  COutputQueueGroup& operator=(const COutputQueueGroup&) = delete;

 private:
  friend class COutputQueue;

  // Whether a queue other than `asking` waits for data: nothing queued, its stream not ended.
  // Caller holds `mutex`.
  bool AnotherIsDry(const COutputQueue* asking) const;

  std::mutex mutex;
  std::condition_variable changed;  // room, a dry queue or the end of a delivery
  std::vector<COutputQueue*> queues;  // mutex
};

class COutputQueue {
 public:
  // Delivers to `inputPin` (held; it must answer IMemInputPin, else *phr = E_NOINTERFACE) and
  // joins `group`; starts the delivery thread.
  COutputQueue(IPin* inputPin, COutputQueueGroup* group, SQueueLimits limits, HRESULT* phr);
  // Drops what is queued, waits for the thread (a Receive downstream must return: the
  // downstream filter is stopped first) and leaves the group.
  ~COutputQueue();
  COutputQueue(const COutputQueue&) = delete;
  COutputQueue& operator=(const COutputQueue&) = delete;

  // Queues the sample (the queue adds a reference), waiting while the queue is full. S_FALSE
  // while flushing (nothing queued); the downstream's refusal (S_FALSE or a failure) once a
  // Receive downstream refused, until the next flush; VFW_E_WRONG_STATE once closed.
  HRESULT Receive(IMediaSample* sample);
  // Queue an end of stream and a new segment, behind the samples queued before.
  HRESULT EOS();
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);
  // Drops what is queued, lets a waiting Receive go, and passes BeginFlush downstream now.
  HRESULT BeginFlush();
  // Waits until the thread has nothing in hand, then passes EndFlush downstream; the queue
  // takes samples again and forgets the downstream's last refusal.
  HRESULT EndFlush();
  // Nothing queued and nothing being delivered.
  bool IsIdle();
  // Drops what is queued and refuses everything from now on, letting a waiting Receive go; the
  // thread ends with the queue.
  void Close();

 private:
  friend class COutputQueueGroup;

  enum class EKind { kSample, kEndOfStream, kNewSegment };
  struct SEntry {
    EKind kind;
    IMediaSample* sample;  // one reference, for kSample
    REFERENCE_TIME start;
    REFERENCE_TIME stop;
    double rate;
  };

  void ThreadProc();
  // Passes one entry downstream (no lock held) and keeps the first refusal of a sample.
  void Deliver(const SEntry& entry);
  // Caller holds the group lock.
  bool Full() const;
  void DropQueued();
  HRESULT Queue(const SEntry& entry);

  IPin* const mPin;                  // one reference
  IMemInputPin* mInput = nullptr;    // one reference
  COutputQueueGroup* const mGroup;
  const SQueueLimits mLimits;

  std::deque<SEntry> mEntries;  // group lock
  bool mDelivering = false;     // group lock: an entry is in the thread's hands
  int mFlushesWaiting = 0;      // group lock: EndFlush calls waiting for that entry
  bool mFlushing = false;       // group lock
  bool mEnded = false;          // group lock: an end of stream is queued or delivered
  bool mExiting = false;        // group lock
  HRESULT mRefusal = S_OK;      // group lock: the downstream's first refusal since the flush
  std::condition_variable mWork;  // with the group lock: an entry queued, or the exit
  std::thread mThread;
};
