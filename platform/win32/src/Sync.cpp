#include "win32/Sync.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_lock(&section->mutex); }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_unlock(&section->mutex); }

void DeleteCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_destroy(&section->mutex); }

namespace {

class CEventObject : public CWaitableObject {
 public:
  CEventObject(bool manualReset, bool signalled) : mManualReset(manualReset), mSignalled(signalled) {}

  void Set() {
    {
      std::lock_guard lock(mMutex);
      mSignalled = true;
    }
    if (mManualReset)
      mChanged.notify_all();
    else
      mChanged.notify_one();
  }

  void Reset() {
    std::lock_guard lock(mMutex);
    mSignalled = false;
  }

  bool Wait(DWORD milliseconds) override {
    std::unique_lock lock(mMutex);
    auto signalled = [this] { return mSignalled; };
    if (milliseconds == INFINITE)
      mChanged.wait(lock, signalled);
    else if (!mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), signalled))
      return false;
    if (!mManualReset) mSignalled = false;
    return true;
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  const bool mManualReset;
  bool mSignalled;
};

std::shared_ptr<CEventObject> LookUpEvent(HANDLE handle) {
  return std::dynamic_pointer_cast<CEventObject>(LookUpKernelObject(handle));
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  return RegisterKernelObject(new CEventObject(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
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
  auto object = std::dynamic_pointer_cast<CWaitableObject>(LookUpKernelObject(handle));
  if (!object) return WAIT_FAILED;
  return object->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
