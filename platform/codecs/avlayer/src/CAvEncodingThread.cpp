/*
 * Runs a work function on its own thread, fed by a bounded queue of frame references. Push blocks
 * while the queue is full, and ThreadProc takes the frames in order. The first negative result
 * stays in mError: Push then fails and queued frames are discarded until Reset or Start clears it.
 */
#include "avlayer/CAvEncodingThread.h"

CAvEncodingThread::CAvEncodingThread(Work work, size_t depth) : mWork(std::move(work)), mDepth(depth) {}

CAvEncodingThread::~CAvEncodingThread() { Stop(); }

void CAvEncodingThread::Start() {
  const std::lock_guard lock(mLock);
  mError = 0;
  if (mThread.joinable()) return;
  mExiting = false;
  mThread = std::thread([this] { ThreadProc(); });
}

int CAvEncodingThread::Push(const AVFrame* frame) {
  // A null frame is queued as a null entry and reaches mWork as such.
  TAvPtr<AVFrame> entry(frame ? av_frame_clone(frame) : nullptr);
  if (frame && !entry) return AVERROR(ENOMEM);
  std::unique_lock lock(mLock);
  mChanged.wait(lock, [this] { return mError < 0 || mExiting || mFrames.size() < mDepth; });
  if (mError < 0) return mError;
  if (mExiting) return AVERROR_EXIT;
  mFrames.push_back(std::move(entry));
  mChanged.notify_all();
  return 0;
}

int CAvEncodingThread::Wait() {
  std::unique_lock lock(mLock);
  // An empty queue is not enough: mBusy covers the frame already taken out but still in work.
  mChanged.wait(lock, [this] { return mExiting || (mFrames.empty() && !mBusy); });
  return mError;
}

// The caller holds mLock; the notification wakes a Push that waits for room.
void CAvEncodingThread::DropQueued() {
  mFrames.clear();
  mChanged.notify_all();
}

void CAvEncodingThread::Drop() {
  const std::lock_guard lock(mLock);
  DropQueued();
}

void CAvEncodingThread::Reset() {
  std::unique_lock lock(mLock);
  DropQueued();
  // Work in hand could still record its error, so mError is cleared only after it ends.
  mChanged.wait(lock, [this] { return !mBusy; });
  mError = 0;
}

void CAvEncodingThread::Stop() {
  {
    const std::lock_guard lock(mLock);
    mExiting = true;
    DropQueued();
  }
  // Joined without mLock, which ThreadProc needs to see mExiting and return.
  if (mThread.joinable()) mThread.join();
}

void CAvEncodingThread::ThreadProc() {
  std::unique_lock lock(mLock);
  for (;;) {
    mChanged.wait(lock, [this] { return mExiting || !mFrames.empty(); });
    if (mExiting) return;
    TAvPtr<AVFrame> frame = std::move(mFrames.front());
    mFrames.pop_front();
    // After an error the frames go nowhere until the owner resets.
    const bool failed = mError < 0;
    mBusy = !failed;
    mChanged.notify_all();
    if (failed) continue;
    lock.unlock();
    const int result = mWork(frame.get());
    frame.reset();
    lock.lock();
    if (result < 0 && mError == 0) mError = result;
    mBusy = false;
    mChanged.notify_all();
  }
}
