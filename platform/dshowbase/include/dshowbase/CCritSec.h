#pragma once
// The locks of the filter classes: a critical section that the thread holding it may enter again,
// and a holder that keeps it for a scope.
#include <mutex>

class CCritSec {
 public:
  CCritSec() = default;
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;

  void Lock() { mMutex.lock(); }
  void Unlock() { mMutex.unlock(); }

 private:
  std::recursive_mutex mMutex;
};

class CAutoLock {
 public:
  explicit CAutoLock(CCritSec* lock) : mLock(lock) { mLock->Lock(); }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;
  ~CAutoLock() { mLock->Unlock(); }

 private:
  CCritSec* const mLock;
};
