#include "DesktopWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>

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

// The shown top-level window of that title; 0 when there is none.
::Window FindShown(Display* display, const std::string& title) {
  ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i)
      if (IsShownAndTitled(display, children[i], title)) found = children[i];
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

wxRect DesktopWindowRect(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  wxRect found;
  if (::Window window = FindShown(display, title)) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
  }
  XCloseDisplay(display);
  return found;
}

// Looks again whenever a window is mapped or a property (a title) changes anywhere.
bool WaitForDesktopWindow(const std::string& title, int seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool shown = false;
  while (!(shown = FindShown(display, title) != 0) && std::chrono::steady_clock::now() < deadline) {
    // Top-level windows made since are heard for their title too.
    ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) XSelectInput(display, children[i], PropertyChangeMask | StructureNotifyMask);
      if (children) XFree(children);
    }
    XFlush(display);
    if (!XPending(display)) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(ConnectionNumber(display), &readable);
      timeval wait{1, 0};  // the deadline's granularity; any event wakes it first
      select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
  }
  XCloseDisplay(display);
  return shown;
}

bool CloseDesktopWindow(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const ::Window window = FindShown(display, title);
  if (window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace uitest
