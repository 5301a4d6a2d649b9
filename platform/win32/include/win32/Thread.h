#pragma once
// Thread identity.
#include "win32/Types.h"

// A process-unique, non-zero id of the calling thread, stable for its lifetime.
DWORD GetCurrentThreadId();
