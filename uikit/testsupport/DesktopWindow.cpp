#include "DesktopWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace uitest {

namespace {

bool IsShownAndTitled(Display* display, ::Window window, const std::string& title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  char* name = nullptr;
  const bool titled = XFetchName(display, window, &name) && name && title == name;
  if (name) XFree(name);
  return titled;
}

}  // namespace

wxRect DesktopWindowRect(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  wxRect found;
  ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && found.IsEmpty(); ++i) {
      if (!IsShownAndTitled(display, children[i], title)) continue;
      XWindowAttributes attributes;
      XGetWindowAttributes(display, children[i], &attributes);
      found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return found;
}

}  // namespace uitest
