#include "DesktopWindows.h"

#include <wx/utils.h>

#include <X11/Xlib.h>

namespace desktop {

bool MovePointer(POINT screen) {
  Display* display = wxGetX11Display();
  if (!display) return false;
  XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, screen.x, screen.y);
  XFlush(display);
  return true;
}

}  // namespace desktop
