#pragma once
// What part of the screen a screen capture takes. The values are stored in saved files, so the
// type is 32 bits wide and holds whatever a file gives.
#include "win32/Types.h"

enum EScreenCapture : LONG {
  kCaptureScreen = 0,    // the whole screen
  kCaptureRect = 100,    // the rectangle x, y, width, height, kept inside the screen
  kCaptureWindow = 101,  // one window
  kCaptureCursor = 102,  // a width x height rectangle centred on the mouse cursor
};
