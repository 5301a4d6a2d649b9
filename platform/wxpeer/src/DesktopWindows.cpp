/*
 * Finds, describes and identifies top-level windows of the X11 desktop, including those of other
 * programs, and moves the pointer. The public functions share one lazily opened display connection
 * and hold one lock while using it. Lookups go from a point or the focus to a child of the root,
 * then to the client window inside a window manager's frame, and return it as a tagged handle.
 * Describe takes such a handle back and asks the server for current details, so a handle may
 * outlive its window. After Close, the next request opens a new connection.
 */
#include "DesktopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <mutex>
#include <string>

namespace desktop {

namespace {

// Marks a handle as carrying an X window id. X ids use only the low 29 bits, so bit 62 cannot
// clash with one; this needs a 64-bit ULONG_PTR.
constexpr ULONG_PTR kTag = ULONG_PTR{1} << 62;

// Guards sDisplay and the exchange of the error handler below, so it must be held for the whole of
// a request.
std::mutex sLock;
Display* sDisplay = nullptr;

// The connection, opened on first use; callers hold sLock.
Display* Connection() {
  if (!sDisplay) sDisplay = XOpenDisplay(nullptr);
  return sDisplay;
}

// A window that went away between two requests answers with an error, not an exit.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Replaces the Xlib error handler for one scope. The handler belongs to the whole process, not to
// a display, so the previous one is put back at the end. Declare it after the lock guard, so that
// it is destroyed while the lock is still held.
struct StIgnoreErrors {
  explicit StIgnoreErrors(Display* display) : mDisplay(display), mPrevious(XSetErrorHandler(&IgnoreErrors)) {}
  ~StIgnoreErrors() {
    // Errors arrive asynchronously. Waiting for the server here delivers those of earlier requests
    // while the ignoring handler is still installed; otherwise they could reach the previous one,
    // and Xlib's default handler exits the process.
    XSync(mDisplay, False);
    XSetErrorHandler(mPrevious);
  }
  Display* mDisplay;
  int (*mPrevious)(Display*, XErrorEvent*);
};

// Window 0x1C00007 becomes handle 0x4000000001C00007, and WindowOf strips the tag again. A handle
// without the tag gives 0, which Describe rejects.
HWND HandleOf(::Window window) { return window ? reinterpret_cast<HWND>(kTag | window) : nullptr; }

::Window WindowOf(HWND handle) {
  const auto value = reinterpret_cast<ULONG_PTR>(handle);
  return (value & kTag) ? static_cast<::Window>(value & ~kTag) : 0;
}

Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

bool HasProperty(Display* display, ::Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // A length of zero asks for no data: the returned type alone tells whether the property exists,
  // being None when it does not.
  const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                        &count, &left, &data) == Success && type != None;
  if (data) XFree(data);
  return found;
}

// The window of the program itself below a window manager's frame: the one with WM_STATE.
::Window ClientOf(Display* display, ::Window top) {
  if (HasProperty(display, top, AtomOf(display, "WM_STATE"))) return top;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  ::Window client = top;
  if (XQueryTree(display, top, &root, &parent, &children, &count)) {
    // Only direct children are searched, and the first match ends the loop. Without a match the
    // top window itself is the answer.
    for (unsigned i = 0; i < count && client == top; ++i)
      if (HasProperty(display, children[i], AtomOf(display, "WM_STATE"))) client = children[i];
    if (children) XFree(children);
  }
  return client;
}

// The child of the root that holds a window.
::Window TopOf(Display* display, ::Window window) {
  // Climbs one parent at a time, since the focus may lie on a control deep inside a program's
  // window. A failed query, as when the window has gone, ends the climb with 0.
  for (;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || !parent) return window;
    window = parent;
  }
}

std::string Title(Display* display, ::Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so up to 4096 bytes of title are read. The UTF-8 property is
  // preferred, and the older WM_NAME is used when it is missing or empty.
  if (XGetWindowProperty(display, window, AtomOf(display, "_NET_WM_NAME"), 0, 1024, False,
                         AtomOf(display, "UTF8_STRING"), &type, &format, &count, &left, &data) == Success &&
      data && format == 8)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  if (!title.empty()) return title;
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

EShowState StateOf(Display* display, ::Window window, const XWindowAttributes& attributes) {
  // A window also counts as minimised when it is mapped but an ancestor is not.
  if (attributes.map_state != IsViewable) return EShowState::Minimised;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool vertical = false, horizontal = false;
  if (XGetWindowProperty(display, window, AtomOf(display, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format,
                         &count, &left, &data) == Success && data && format == 32) {
    // Xlib hands back format 32 data as an array of C longs, even where a long has 64 bits, so the
    // items can be read as Atom directly.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      vertical |= atoms[i] == AtomOf(display, "_NET_WM_STATE_MAXIMIZED_VERT");
      horizontal |= atoms[i] == AtomOf(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
      if (atoms[i] == AtomOf(display, "_NET_WM_STATE_HIDDEN")) return EShowState::Minimised;
    }
  }
  if (data) XFree(data);
  // A window stretched in just one direction still counts as normal.
  return vertical && horizontal ? EShowState::Maximised : EShowState::Normal;
}

}  // namespace

bool MovePointer(POINT screen) {
  std::lock_guard lock(sLock);
  Display* display = Connection();
  if (!display) return false;
  // With no source window the move is unconditional, and the root as destination makes the
  // coordinates absolute.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screen.x, screen.y);
  // Xlib buffers requests, so without this the pointer might not move until some later call.
  XSync(display, False);
  return true;
}

HWND WindowAt(POINT screen) {
  std::lock_guard lock(sLock);
  Display* display = Connection();
  if (!display) return nullptr;
  StIgnoreErrors errors(display);
  ::Window root = DefaultRootWindow(display), top = 0;
  int x = 0, y = 0;
  // Translating from the root to itself leaves the point unchanged; the call is made for its last
  // result, the child of the root that contains the point. None there means bare desktop.
  if (!XTranslateCoordinates(display, root, root, screen.x, screen.y, &x, &y, &top) || !top) return nullptr;
  return HandleOf(ClientOf(display, top));
}

HWND FocusedWindow() {
  std::lock_guard lock(sLock);
  Display* display = Connection();
  if (!display) return nullptr;
  StIgnoreErrors errors(display);
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // None and PointerRoot are special values, not windows, and focus on the root belongs to no
  // program.
  if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) return nullptr;
  const ::Window top = TopOf(display, focus);
  return top ? HandleOf(ClientOf(display, top)) : nullptr;
}

bool Describe(HWND handle, SDesktopWindow* description) {
  const ::Window window = WindowOf(handle);
  if (!window) return false;
  std::lock_guard lock(sLock);
  Display* display = Connection();
  if (!display) return false;
  StIgnoreErrors errors(display);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  int x = 0, y = 0;
  ::Window child = 0;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame, so the window's own origin is translated to root coordinates. An origin of (100, 50)
  // with a size of 640 by 480 gives the rectangle {100, 50, 740, 530}.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  description->title = Title(display, window);
  description->rect = {x, y, x + attributes.width, y + attributes.height};
  description->state = StateOf(display, window, attributes);
  return true;
}

void Close() {
  std::lock_guard lock(sLock);
  if (sDisplay) XCloseDisplay(sDisplay);
  // Clearing the pointer lets Connection open a new display later and makes a second Close
  // harmless.
  sDisplay = nullptr;
}

}  // namespace desktop
