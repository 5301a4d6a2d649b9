/*
 * Moves the X pointer by fake motion events, each synced before returning.
 */
#include "CPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace uitest {

CPointer::CPointer() : mDisplay(XOpenDisplay(nullptr)) {}

CPointer::~CPointer() {
  if (mDisplay) XCloseDisplay(mDisplay);
}

void CPointer::MoveTo(int x, int y) {
  if (!mDisplay) return;
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
  XSync(mDisplay, False);
}

}  // namespace uitest
