#pragma once
// Frames handed to an encoder on a thread of its own: the streaming thread brings the next
// picture into its frame (and the filters before it do their work) while this one is encoded,
// where one thread otherwise did both in turn and the encoder waited for the rest. The work per
// frame is the owner's (`encode`: the frame into the encoder and its packets on; a null frame
// drains the encoder), run in the order the frames came.
//
// The first error of the work is kept: later frames are dropped unencoded, and the next Push or
// Wait returns it, so the owner reports it on its streaming thread. One lock guards the queue,
// the error and the state; it is never held while the work runs.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "avlayer/TAvPtr.h"

class CAvEncodingThread {
 public:
  using Work = std::function<int(const AVFrame* frame)>;

  // At most `depth` frames wait for the work.
  CAvEncodingThread(Work work, size_t depth);
  // Stop.
  ~CAvEncodingThread();
  CAvEncodingThread(const CAvEncodingThread&) = delete;
  CAvEncodingThread& operator=(const CAvEncodingThread&) = delete;

  // Starts the thread (once) and forgets an earlier error.
  void Start();
  // Queues a reference to `frame` (null: drain), waiting while `depth` frames wait; 0, or the
  // first error of the work (the frame is not queued), or AVERROR(ENOMEM).
  int Push(const AVFrame* frame);
  // Waits until the work has taken every queued frame; 0 or its first error.
  int Wait();
  // Drops the frames that wait, lets a waiting Push go, and returns without waiting for the
  // frame in hand (a flush downstream frees its delivery).
  void Drop();
  // Drops, waits for the frame in hand and forgets the error: the next frame starts afresh.
  void Reset();
  // Drops and ends the thread once the frame in hand is done.
  void Stop();

 private:
  void ThreadProc();
  // Caller holds mLock.
  void DropQueued();

  const Work mWork;
  const size_t mDepth;
  std::mutex mLock;
  std::condition_variable mChanged;  // a frame queued or taken, the work done, the exit
  std::deque<TAvPtr<AVFrame>> mFrames;  // mLock; null entries drain
  bool mBusy = false;                  // mLock: the work has a frame in hand
  bool mExiting = false;               // mLock
  int mError = 0;                      // mLock: the first error since Start or Reset
  std::thread mThread;
};
