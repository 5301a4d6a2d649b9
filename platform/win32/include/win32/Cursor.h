#pragma once
// The pointer's shape: one for the process, shown over the program's windows by the backend.
// Standard cursors (IDC_WAIT ...) show as the desktop's own.
#include "win32/Resource.h"

// The previous cursor. Null shows the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
