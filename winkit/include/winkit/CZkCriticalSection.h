#pragma once
// A lock that the thread holding it may take again, and its scope guard.
#include <mutex>

class CZkCriticalSection {
 public:
  CZkCriticalSection() = default;
  CZkCriticalSection(const CZkCriticalSection&) = delete;
  CZkCriticalSection& operator=(const CZkCriticalSection&) = delete;
  virtual ~CZkCriticalSection() = default;

  // Both answer 1.
  int Lock();
  int Unlock();

  // For waits on a condition that release the section meanwhile (std::condition_variable_any).
  void lock() { Lock(); }
  void unlock() { Unlock(); }

 private:
  std::recursive_mutex mMutex;
};

// Holds the section from construction to destruction.
class CZkSingleLock {
 public:
  explicit CZkSingleLock(CZkCriticalSection* section);
  CZkSingleLock(const CZkSingleLock&) = delete;
  CZkSingleLock& operator=(const CZkSingleLock&) = delete;
  virtual ~CZkSingleLock();

 private:
  CZkCriticalSection* mSection;
};
