/*
 * A mutex whose Lock and Unlock return 1, and a guard that holds it for a scope; the guard needs a
 * non-null section that outlives it.
 */
#include "winkit/CZkCriticalSection.h"

int CZkCriticalSection::Lock() {
  mMutex.lock();
  return 1;
}

int CZkCriticalSection::Unlock() {
  mMutex.unlock();
  return 1;
}

CZkSingleLock::CZkSingleLock(CZkCriticalSection* section) : mSection(section) { mSection->Lock(); }

CZkSingleLock::~CZkSingleLock() { mSection->Unlock(); }
