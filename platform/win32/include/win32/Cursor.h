#pragma once
// The pointer: its shape, one for the process, shown over the program's windows by the backend
// (standard cursors such as IDC_WAIT show as the desktop's own), and its position on the screen.
// Headless the position is where SetCursorPos last put it.
#include "win32/Resource.h"

// The previous cursor. Null shows the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Screen coordinates.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
