#pragma once
// Threads: identity, and threads started with a routine. A started thread runs detached; its
// handle only watches it (waiting on the handle waits for the routine to return) and closing the
// handle does not stop it.
#include "win32/Sync.h"

// A process-unique, non-zero id of the calling thread, stable for its lifetime.
DWORD GetCurrentThreadId();

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

// Runs routine(parameter) on a new thread, at once or, with CREATE_SUSPENDED, after ResumeThread.
// The thread has its id (stored in *threadId when given) before it runs. The stack size is the
// system's; a thread closed while still suspended never runs. Null, with
// ERROR_NOT_ENOUGH_MEMORY, when the system refuses a thread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                    LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD flags, DWORD* threadId);
// The previous suspend count: 1 when this call let a suspended thread run, else 0;
// 0xFFFFFFFF for a handle that is not a thread.
DWORD ResumeThread(HANDLE thread);

// For tests: while a guard lives, CreateThread fails as when the system has no thread to give.
class StRefuseThreadCreation {
 public:
  StRefuseThreadCreation();
  StRefuseThreadCreation(const StRefuseThreadCreation&) = delete;
  StRefuseThreadCreation& operator=(const StRefuseThreadCreation&) = delete;
  ~StRefuseThreadCreation();
};
