/*
 * Provides critical sections on pthread mutexes, and events and waits on one shared lock and
 * condition variable. A wait looks up its handles, then sleeps until the objects' states satisfy
 * it, and takes what it waited for before letting go of the lock. Setting an event changes its
 * state under that same lock and wakes all waiters, which each check again.
 */
#include "win32/Sync.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "win32/Error.h"

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // A thread may enter a section it already holds, which would deadlock on a default mutex. It
  // must leave as many times as it entered.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_lock(&section->mutex); }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_unlock(&section->mutex); }

void DeleteCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_destroy(&section->mutex); }

namespace {

// The lock of every waitable's state, and the change any wait may be waiting for.
std::mutex sWaitLock;
// Shared by waits on different objects, so a change has to notify all: waking just one might wake
// a thread that waits for something else.
std::condition_variable sSignalled;

// Set and Reset take sWaitLock themselves. Signalled and Take don't, because Wait calls them with
// it held and the lock isn't recursive.
class CEventObject : public CWaitableObject {
 public:
  CEventObject(bool manualReset, bool signalled) : mManualReset(manualReset), mSignalled(signalled) {}

  void Set() {
    {
      std::lock_guard lock(sWaitLock);
      mSignalled = true;
    }
    sSignalled.notify_all();
  }

  void Reset() {
    std::lock_guard lock(sWaitLock);
    mSignalled = false;
  }

  bool Signalled() const override { return mSignalled; }
  // An auto-reset event lets one wait through: the first waiter clears it, and others woken by the
  // same Set find it clear and sleep on.
  void Take() override {
    if (!mManualReset) mSignalled = false;
  }

 private:
  const bool mManualReset;
  bool mSignalled;
};

// Null for a dead handle and also for a live one of another kind, such as a thread.
std::shared_ptr<CEventObject> LookUpEvent(HANDLE handle) {
  return std::dynamic_pointer_cast<CEventObject>(LookUpKernelObject(handle));
}

using Waitables = std::vector<std::shared_ptr<CWaitableObject>>;

// The index of the object that satisfies the wait (0 for a satisfied waitAll), or -1.
int Satisfied(const Waitables& objects, bool all) {
  if (all) return std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o->Signalled(); }) ? 0 : -1;
  // With several objects signalled, the lowest index wins.
  const auto found = std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o->Signalled(); });
  return found == objects.end() ? -1 : static_cast<int>(found - objects.begin());
}

DWORD Wait(const Waitables& objects, bool all, DWORD milliseconds) {
  std::unique_lock lock(sWaitLock);
  int index = -1;
  // Also leaves the index behind for the code after the wait. A timeout of 0 tests this once and
  // doesn't sleep.
  const auto satisfied = [&] { return (index = Satisfied(objects, all)) >= 0; };
  if (milliseconds == INFINITE)
    sSignalled.wait(lock, satisfied);
  else if (!sSignalled.wait_for(lock, std::chrono::milliseconds(milliseconds), satisfied))
    return WAIT_TIMEOUT;
  // Still under the lock, so no other wait can take an object between the test and here. A wait
  // for all takes nothing until every object is signalled together.
  if (all)
    for (const auto& object : objects) object->Take();
  else
    objects[static_cast<std::size_t>(index)]->Take();
  return WAIT_OBJECT_0 + static_cast<DWORD>(index);
}

std::shared_ptr<CWaitableObject> LookUpWaitable(HANDLE handle) {
  return std::dynamic_pointer_cast<CWaitableObject>(LookUpKernelObject(handle));
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  return RegisterKernelObject(new CEventObject(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
  // The shared pointer keeps the event alive through the call, even if another thread closes the
  // handle.
  auto object = LookUpEvent(event);
  if (!object) return FALSE;
  object->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto object = LookUpEvent(event);
  if (!object) return FALSE;
  object->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto object = LookUpWaitable(handle);
  if (!object) return WAIT_FAILED;
  return Wait({object}, false, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  Waitables objects;
  for (DWORD i = 0; i < count; ++i) {
    objects.push_back(LookUpWaitable(handles[i]));
    // One bad handle fails the whole call before any waiting, so no object's state has been
    // changed.
    if (!objects.back()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  return Wait(objects, waitAll != FALSE, milliseconds);
}
