// lx-xdnd-drop x y path...: drops the files and folders at the screen point (x, y), as a file
// manager does: the drag-and-drop protocol of the X desktop with its own connection, on the
// top-level window under the point that takes drops, the paths offered as a URI list. Exits 0
// once the window has taken the drop, 1 when it refused it, 2 on a usage error, 3 when the
// window did not answer within five seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Interning with False creates a name the server does not yet know, so each atom is usable even
// when no other program has registered it.
struct SAtoms {
  Atom aware, selection, enter, position, status, drop, finished, leave, copy, uriList;
  explicit SAtoms(Display* display)
      : aware(XInternAtom(display, "XdndAware", False)),
        selection(XInternAtom(display, "XdndSelection", False)),
        enter(XInternAtom(display, "XdndEnter", False)),
        position(XInternAtom(display, "XdndPosition", False)),
        status(XInternAtom(display, "XdndStatus", False)),
        drop(XInternAtom(display, "XdndDrop", False)),
        finished(XInternAtom(display, "XdndFinished", False)),
        leave(XInternAtom(display, "XdndLeave", False)),
        copy(XInternAtom(display, "XdndActionCopy", False)),
        uriList(XInternAtom(display, "text/uri-list", False)) {}
};

// The protocol version the window takes drops with; 0 when it takes none.
long AwareVersion(Display* display, Window window, const SAtoms& atoms) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  long version = 0;
  // The property has type ATOM but its value is the plain version number. Xlib hands 32-bit items
  // over as longs, so the item is read at the size of an Atom, not as four bytes.
  if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &left, &data) ==
          Success &&
      data && count == 1)
    version = static_cast<long>(*reinterpret_cast<Atom*>(data));
  if (data) XFree(data);
  return version;
}

// The topmost shown top-level window at the point that takes drops.
Window TargetAt(Display* display, int x, int y, const SAtoms& atoms, long& version) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = None;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  // XQueryTree lists children from bottom to top, so counting down meets the topmost first. The
  // loop ends at the first one that takes drops, leaving version at that window's value; windows
  // that take none are looked through.
  for (unsigned i = count; i-- > 0 && found == None;) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (x < attributes.x || y < attributes.y || x >= attributes.x + attributes.width ||
        y >= attributes.y + attributes.height)
      continue;
    version = AwareVersion(display, children[i], atoms);
    if (version > 0) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::string Uri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::string("/-_.~").find(static_cast<char>(c)) != std::string::npos) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The window's asking for the offered paths.
void Answer(Display* display, const XSelectionRequestEvent& request, const SAtoms& atoms, const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor that the conversion was refused; it stays for any target but the URI
  // list.
  reply.xselection.property = None;
  if (request.target == atoms.uriList) {
    // The data has to be in place before the notify, since the requestor reads the property on
    // receiving it.
    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// The next event, or false after five seconds without one.
bool NextEvent(Display* display, XEvent& event) {
  // XPending comes first because events Xlib has already read no longer make the socket readable.
  // The loop repeats as readable bytes need not complete an event, and each wait starts afresh at
  // five seconds.
  while (!XPending(display)) {
    fd_set read;
    FD_ZERO(&read);
    FD_SET(ConnectionNumber(display), &read);
    timeval wait{5, 0};
    if (select(ConnectionNumber(display) + 1, &read, nullptr, nullptr, &wait) <= 0) return false;
  }
  XNextEvent(display, &event);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s x y path...\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  std::string uris;
  for (int i = 3; i < argc; ++i) uris += Uri(argv[i]) + "\r\n";
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const SAtoms atoms(display);
  long version = 0;
  const Window target = TargetAt(display, x, y, atoms, version);
  if (target == None) return 1;
  // Never mapped; it serves to own the selection and to receive the replies. Ownership is taken
  // before the first message, so that a request for the paths finds an owner.
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
  // The top byte carries the version, at most 5: version 5 gives 0x05000000. Bit 0 stays clear,
  // meaning that the offered types are all in this message.
  Send(display, target, atoms.enter, static_cast<long>(source), (version < 5 ? version : 5) << 24,
       static_cast<long>(atoms.uriList), None, None);
  // The point is packed into one long: x 100 and y 50 give 6,553,650.
  Send(display, target, atoms.position, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(atoms.copy));
  int result = 3;
  bool dropped = false;
  XEvent event;
  // The usual order is status, drop, selection request, finished, but requests are answered
  // whenever they come.
  while (result == 3 && NextEvent(display, event)) {
    if (event.type == SelectionRequest) {
      Answer(display, event.xselectionrequest, atoms, uris);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
      if (!(event.xclient.data.l[1] & 1)) {
        Send(display, target, atoms.leave, static_cast<long>(source), 0, 0, 0, 0);
        result = 1;
      } else {
        // Later status messages are ignored, so the drop is sent once.
        dropped = true;
        Send(display, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
      }
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      // From version 5 on, bit 0 reports whether the drop succeeded; an older window's finished
      // message does not carry it and counts as taken.
      result = version >= 5 && !(event.xclient.data.l[1] & 1) ? 1 : 0;
    }
  }
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return result;
}
