/*
 * Shows one flat window on a connection held for the object's life and destroys it with the
 * object; without a display both ends do nothing.
 */
#include "COtherProgram.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace uitest {

COtherProgram::COtherProgram(const char* title, int x, int y, int width, int height, bool maximised)
    : mDisplay(XOpenDisplay(nullptr)) {
  if (!mDisplay) return;
  XSetWindowAttributes attributes{};
  // Override-redirect keeps a window manager from placing or framing the window, so it stands
  // exactly at x, y.
  attributes.override_redirect = True;
  attributes.background_pixel = 0x808080;
  mWindow = XCreateWindow(mDisplay, DefaultRootWindow(mDisplay), x, y, width, height, 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XStoreName(mDisplay, mWindow, title);
  if (maximised) {
    Atom states[] = {XInternAtom(mDisplay, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                     XInternAtom(mDisplay, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(mDisplay, mWindow, XInternAtom(mDisplay, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
  }
  XMapRaised(mDisplay, mWindow);
  // Waits until the server has handled the requests, so other connections find the window once the
  // constructor returns.
  XSync(mDisplay, False);
}

COtherProgram::~COtherProgram() {
  if (!mDisplay) return;
  XDestroyWindow(mDisplay, mWindow);
  XCloseDisplay(mDisplay);
}

}  // namespace uitest
