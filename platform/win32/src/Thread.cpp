#include "win32/Thread.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include "win32/Error.h"

namespace {

std::atomic<DWORD> sNextId{1};
thread_local DWORD tThreadId = 0;
std::atomic<int> sRefusals{0};

DWORD NewThreadId() { return sNextId.fetch_add(1); }

// Shared by a started thread and its handle, so either may go first.
class CThreadState {
 public:
  explicit CThreadState(bool suspended)
      : mStage(suspended ? kSuspended : kRunning),
        mGate(CreateEvent(nullptr, TRUE, suspended ? FALSE : TRUE, nullptr)),
        mEnded(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  CThreadState(const CThreadState&) = delete;
  CThreadState& operator=(const CThreadState&) = delete;
  ~CThreadState() {
    CloseHandle(mGate);
    CloseHandle(mEnded);
  }

  // 1 when this let a suspended thread run, else 0.
  DWORD Resume() { return Release(kRunning); }
  // A thread whose handle goes while it is still suspended is let go without running.
  void Abandon() { Release(kAbandoned); }

  // On the thread: true when the routine is to run.
  bool WaitForStart() {
    WaitForSingleObject(mGate, INFINITE);
    return mStage.load() == kRunning;
  }
  void End() { SetEvent(mEnded); }
  // The manual-reset event set as the routine returns: a wait on the thread is a wait on it.
  std::shared_ptr<CWaitableObject> Ended() const {
    return std::dynamic_pointer_cast<CWaitableObject>(LookUpKernelObject(mEnded));
  }

 private:
  enum EStage { kSuspended, kRunning, kAbandoned };

  DWORD Release(EStage stage) {
    int expected = kSuspended;
    if (!mStage.compare_exchange_strong(expected, stage)) return 0;
    SetEvent(mGate);
    return 1;
  }

  std::atomic<int> mStage;
  const HANDLE mGate;
  const HANDLE mEnded;
};

class CThreadObject : public CWaitableObject {
 public:
  explicit CThreadObject(std::shared_ptr<CThreadState> state) : mState(std::move(state)), mEnded(mState->Ended()) {}
  ~CThreadObject() override { mState->Abandon(); }

  bool Signalled() const override { return mEnded->Signalled(); }
  DWORD Resume() { return mState->Resume(); }

 private:
  std::shared_ptr<CThreadState> mState;
  const std::shared_ptr<CWaitableObject> mEnded;
};

HANDLE RefuseThread() {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

}  // namespace

DWORD GetCurrentThreadId() {
  if (!tThreadId) tThreadId = NewThreadId();
  return tThreadId;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE routine, LPVOID parameter,
                    DWORD flags, DWORD* threadId) {
  if (sRefusals.load() > 0) return RefuseThread();
  auto state = std::make_shared<CThreadState>((flags & CREATE_SUSPENDED) != 0);
  const DWORD id = NewThreadId();
  try {
    std::thread([state, routine, parameter, id] {
      tThreadId = id;
      if (state->WaitForStart()) routine(parameter);
      state->End();
    }).detach();
  } catch (const std::system_error&) {
    return RefuseThread();
  }
  if (threadId) *threadId = id;
  return RegisterKernelObject(new CThreadObject(std::move(state)));
}

DWORD ResumeThread(HANDLE thread) {
  auto object = std::dynamic_pointer_cast<CThreadObject>(LookUpKernelObject(thread));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFF;
  }
  return object->Resume();
}

StRefuseThreadCreation::StRefuseThreadCreation() { sRefusals.fetch_add(1); }

StRefuseThreadCreation::~StRefuseThreadCreation() { sRefusals.fetch_sub(1); }
