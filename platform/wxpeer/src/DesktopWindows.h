#pragma once
// The desktop beyond the program's own windows, over Xlib on the toolkit's display: the pointer,
// and the windows of other programs (their titles, rectangles and states) that a window picker
// or a screen grab reads. X windows are named by their ids.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <cstdint>
#include <string>

namespace desktop {

bool MovePointer(POINT screen);

}  // namespace desktop
