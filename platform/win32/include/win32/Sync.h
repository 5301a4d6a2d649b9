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

// A kernel object that the wait functions can wait on. Every waitable's state is read and changed
// under one process-wide lock, so that a wait on several objects sees them all at one moment and
// takes them all at once.
class CWaitableObject : public CKernelObject {
 public:
  // The wait lock is held by the caller of both.
  virtual bool Signalled() const = 0;
  // A satisfied wait takes the object (an auto-reset event resets; others stay signalled).
  virtual void Take() {}
};

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Names are accepted and ignored: every call makes a new event that this process alone sees.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// An auto-reset event is reset by the wait it satisfies (one waiter per signal).
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// Waits until one of the objects (waitAll: every one at the same moment) is signalled:
// WAIT_OBJECT_0 + the index of the first one signalled (waitAll: WAIT_OBJECT_0), WAIT_TIMEOUT,
// or WAIT_FAILED with ERROR_INVALID_PARAMETER for no objects or more than MAXIMUM_WAIT_OBJECTS
// and ERROR_INVALID_HANDLE for one that is not waitable. Only the objects that satisfy the wait
// are taken.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
