#pragma once
// Critical sections and events.
#include <pthread.h>

#include "win32/Handle.h"
#include "win32/Time.h"

// Re-entrant for the thread that holds it.
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// A kernel object that WaitForSingleObject can wait on.
class CWaitableObject : public CKernelObject {
 public:
  // True when the object became signalled within the time (INFINITE waits for ever).
  virtual bool Wait(DWORD milliseconds) = 0;
};

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Names are accepted and ignored: every call makes a new event that this process alone sees.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// An auto-reset event is reset by the wait it satisfies (one waiter per signal).
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
