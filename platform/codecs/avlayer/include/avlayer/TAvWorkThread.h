#pragma once
// Frames or packets handed to a thread of their own: the streaming thread goes on with the next
// (and the filters before it do their work) while this one works on the one before, where one
// thread otherwise did both in turn. The work per item is the owner's (an encoder's: the frame
// into the encoder and its packets on; a decoder's: the packet into the decoder and its pictures
// on; a null item drains or ends a group), run in the order the items came.
//
// The first failure of the work (any result but 0) is kept: later items are dropped unworked,
// and the next Push or Wait returns it, so the owner reports it on its streaming thread. One lock
// guards the queue, the failure and the state; it is never held while the work runs.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "avlayer/TAvPtr.h"

// A reference of its own to a frame or a packet (null when out of memory).
inline AVFrame* AvReference(const AVFrame* frame) { return av_frame_clone(frame); }
inline AVPacket* AvReference(const AVPacket* packet) { return av_packet_clone(packet); }

template <typename T>
class TAvWorkThread {
 public:
  using Work = std::function<int(const T* item)>;

  // At most `depth` items wait for the work.
  TAvWorkThread(Work work, size_t depth) : mWork(std::move(work)), mDepth(depth) {}
  // Stop.
  ~TAvWorkThread() { Stop(); }
  TAvWorkThread(const TAvWorkThread&) = delete;
  TAvWorkThread& operator=(const TAvWorkThread&) = delete;

  // Starts the thread (once) and forgets an earlier failure.
  void Start();
  // Queues a reference to `item` (null: drain), waiting while `depth` items wait; 0, or the
  // first failure of the work (the item is not queued), or AVERROR(ENOMEM).
  int Push(const T* item);
  // Waits until the work has taken every queued item; 0 or its first failure.
  int Wait();
  // Drops the items that wait, lets a waiting Push go, and returns without waiting for the
  // item in hand (a flush downstream frees its delivery).
  void Drop();
  // Drops, waits for the item in hand and forgets the failure: the next item starts afresh.
  void Reset();
  // Drops and ends the thread once the item in hand is done.
  void Stop();

 private:
  void ThreadProc();
  // Caller holds mLock.
  void DropQueued();

  const Work mWork;
  const size_t mDepth;
  std::mutex mLock;
  std::condition_variable mChanged;  // an item queued or taken, the work done, the exit
  std::deque<TAvPtr<T>> mItems;      // mLock; null entries drain
  bool mBusy = false;                // mLock: the work has an item in hand
  bool mExiting = false;             // mLock
  int mError = 0;                    // mLock: the first failure since Start or Reset
  std::thread mThread;
};

template <typename T>
void TAvWorkThread<T>::Start() {
  const std::lock_guard lock(mLock);
  mError = 0;
  if (mThread.joinable()) return;
  mExiting = false;
  mThread = std::thread([this] { ThreadProc(); });
}

template <typename T>
int TAvWorkThread<T>::Push(const T* item) {
  TAvPtr<T> entry(item ? AvReference(item) : nullptr);
  if (item && !entry) return AVERROR(ENOMEM);
  std::unique_lock lock(mLock);
  mChanged.wait(lock, [this] { return mError != 0 || mExiting || mItems.size() < mDepth; });
  if (mError != 0) return mError;
  if (mExiting) return AVERROR_EXIT;
  mItems.push_back(std::move(entry));
  mChanged.notify_all();
  return 0;
}

template <typename T>
int TAvWorkThread<T>::Wait() {
  std::unique_lock lock(mLock);
  mChanged.wait(lock, [this] { return mExiting || (mItems.empty() && !mBusy); });
  return mError;
}

template <typename T>
void TAvWorkThread<T>::DropQueued() {
  mItems.clear();
  mChanged.notify_all();
}

template <typename T>
void TAvWorkThread<T>::Drop() {
  const std::lock_guard lock(mLock);
  DropQueued();
}

template <typename T>
void TAvWorkThread<T>::Reset() {
  std::unique_lock lock(mLock);
  DropQueued();
  mChanged.wait(lock, [this] { return !mBusy; });
  mError = 0;
}

template <typename T>
void TAvWorkThread<T>::Stop() {
  {
    const std::lock_guard lock(mLock);
    mExiting = true;
    DropQueued();
  }
  if (mThread.joinable()) mThread.join();
}

template <typename T>
void TAvWorkThread<T>::ThreadProc() {
  std::unique_lock lock(mLock);
  for (;;) {
    mChanged.wait(lock, [this] { return mExiting || !mItems.empty(); });
    if (mExiting) return;
    TAvPtr<T> item = std::move(mItems.front());
    mItems.pop_front();
    // After a failure the items go nowhere until the owner resets.
    const bool failed = mError != 0;
    mBusy = !failed;
    mChanged.notify_all();
    if (failed) continue;
    lock.unlock();
    const int result = mWork(item.get());
    item.reset();
    lock.lock();
    if (result != 0 && mError == 0) mError = result;
    mBusy = false;
    mChanged.notify_all();
  }
}
