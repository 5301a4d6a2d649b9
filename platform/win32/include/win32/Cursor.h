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

// The pointer as the desktop shows it, over any program's window: its position and its shape
// now (a cursor of this layer, made once for each shape the display shows and kept until it shows
// another; never destroyed by the caller). False without a display.
struct CURSORINFO {
  DWORD cbSize;
  DWORD flags;
  HCURSOR hCursor;
  POINT ptScreenPos;
};
using PCURSORINFO = CURSORINFO*;
constexpr DWORD CURSOR_SHOWING = 0x00000001;
BOOL GetCursorInfo(PCURSORINFO info);
