#pragma once
// The desktop beyond the program's own windows, over a connection of its own to the X display:
// the pointer, and the windows of other programs (their titles, rectangles and states) that a
// window picker or a screen grab reads. Such a window's handle is its X id with a tag bit, so it
// never meets a handle of the window core.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/WindowBackend.h"

namespace desktop {

bool MovePointer(POINT screen);
// The top-level window of another program at a screen point, or null.
HWND WindowAt(POINT screen);
// The top-level window that has the X input focus, or null.
HWND FocusedWindow();
// False for a handle that names no X window (or no longer does).
bool Describe(HWND window, SDesktopWindow* description);
// Shuts the connection (the backend closes).
void Close();

}  // namespace desktop
