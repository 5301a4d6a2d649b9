/*
 * Plays a user at an X display and waits for what a followed program does in answer. Keys, pointer
 * moves and clicks go in through XTest; window, drawing, clipboard and folder changes and the
 * program's end come back. Until drives the waits: it drains the display and the folders into
 * mEvents and mWindows, tests a condition, then sleeps in Hear until more arrives, time runs out
 * or the program ends. mWindows holds the present state, while mEvents is a history searched from
 * mMark on, so call Mark before the action whose effects are awaited.
 */
#include "CDesktopUser.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

namespace uitest {

namespace {

// The title of a window that was gone before its showing was heard.
const std::string kGoneUnread = std::string(1, '\0') + "gone";

// A window asked about may be gone by the time the server answers: the answer is then empty.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// "ctrl" and the like as the names of the keys on the left.
KeySym KeyNamed(const std::string& name) {
  if (name == "shift") return XK_Shift_L;
  if (name == "ctrl") return XK_Control_L;
  if (name == "alt") return XK_Alt_L;
  // Other keys go by their X names, case included, such as Return or F4. Press splits at '+', so
  // that key has to be written as plus.
  return XStringToKeysym(name.c_str());
}

std::string PropertyText(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length is counted in 32-bit units, so up to 4 MiB is read. Only 8-bit data is taken as
  // text; a missing property or another format gives an empty string.
  if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count, &left,
                         &data) == Success &&
      data && format == 8)
    text.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return text;
}

}  // namespace

CDesktopUser::CDesktopUser(int deadlineSeconds) : mDisplay(XOpenDisplay(nullptr)), mDeadlineSeconds(deadlineSeconds) {
  if (!mDisplay) return;
  // The handler is one for the whole process, so the old one is kept for the destructor to put
  // back.
  mOldErrorHandler = reinterpret_cast<void*>(XSetErrorHandler(IgnoreErrors));
  const Window root = DefaultRootWindow(mDisplay);
  // Listening starts before the tree is read, so a window made in between is still announced by an
  // event.
  XSelectInput(mDisplay, root, SubstructureNotifyMask);
  Window parent = 0, *children = nullptr;
  Window rootReturned = 0;
  unsigned count = 0;
  if (XQueryTree(mDisplay, root, &rootReturned, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      XSelectInput(mDisplay, children[i], PropertyChangeMask);
      const bool shown = XGetWindowAttributes(mDisplay, children[i], &attributes) && attributes.map_state == IsViewable;
      // Windows already there go into mWindows without a Shown event: WaitGone sees them, but
      // WaitShown does not count them until they are mapped again or renamed.
      mWindows.push_back({children[i], PropertyText(mDisplay, children[i], XA_WM_NAME), shown});
    }
    if (children) XFree(children);
  }
  // Never mapped; it exists to hear of clipboard changes and to receive the pasted text.
  mOwnWindow = XCreateSimpleWindow(mDisplay, root, 0, 0, 1, 1, 0, 0, 0);
  int errors = 0;
  if (XFixesQueryExtension(mDisplay, &mFixesEvents, &errors))
    XFixesSelectSelectionInput(mDisplay, mOwnWindow, XInternAtom(mDisplay, "CLIPBOARD", False),
                               XFixesSetSelectionOwnerNotifyMask);
  // Zero stands for no damage extension: Watch then creates nothing, no Drawn event is recorded,
  // and WaitDrawn cannot succeed.
  if (!XDamageQueryExtension(mDisplay, &mDamageEvents, &errors)) mDamageEvents = 0;
  XSync(mDisplay, False);
  mFolders = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

// The program must be a child of this process, because Hear collects its status with waitpid. The
// pidfd lets its end wake the same poll as the display does. Clearing mEnded matters when a second
// program is followed: while it is set, Until gives up after a single look.
void CDesktopUser::Follow(pid_t program) {
  if (mProgramHandle >= 0) close(mProgramHandle);
  mProgram = program;
  mProgramHandle = static_cast<int>(syscall(SYS_pidfd_open, program, 0));
  mEnded = false;
  mStatus = -1;
}

CDesktopUser::~CDesktopUser() {
  if (mFolders >= 0) close(mFolders);
  if (mProgramHandle >= 0) close(mProgramHandle);
  if (!mDisplay) return;
  XDestroyWindow(mDisplay, mOwnWindow);
  // Errors from the last requests must arrive while IgnoreErrors is still installed, hence the
  // sync before the old handler returns.
  XSync(mDisplay, False);
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(mOldErrorHandler));
  XCloseDisplay(mDisplay);
}

void CDesktopUser::Key(unsigned long keysym, bool down) {
  XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, keysym), down ? True : False, CurrentTime);
}

void CDesktopUser::Press(const std::string& keys) {
  if (!mDisplay) return;
  std::vector<KeySym> held;
  std::istringstream words(keys);
  for (std::string word; std::getline(words, word, '+');) held.push_back(KeyNamed(word));
  for (KeySym key : held) Key(key, true);
  // Released in reverse, as fingers would: "ctrl+s" gives Control down, s down, s up, Control up,
  // so the modifier is held for the whole stroke of s.
  for (auto key = held.rbegin(); key != held.rend(); ++key) Key(*key, false);
  XSync(mDisplay, False);
}

void CDesktopUser::Type(const std::string& text) {
  if (!mDisplay) return;
  for (char character : text) {
    const KeySym key = static_cast<unsigned char>(character);  // printable ASCII: its own keysym
    const KeyCode code = XKeysymToKeycode(mDisplay, key);
    // Shift is needed when the key's unshifted symbol differs from the character: for 'A' the key
    // gives 'a' at level 0, so Shift is held, while 'a' itself is typed plainly.
    const bool shifted = XkbKeycodeToKeysym(mDisplay, code, 0, 0) != key;
    if (shifted) Key(XK_Shift_L, true);
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    if (shifted) Key(XK_Shift_L, false);
  }
  XSync(mDisplay, False);
}

void CDesktopUser::PointAt(int x, int y) {
  if (!mDisplay) return;
  XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
  XSync(mDisplay, False);
}

void CDesktopUser::ClickAt(int x, int y) {
  if (!mDisplay) return;
  XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
  XSync(mDisplay, False);
}

void CDesktopUser::Mark() {
  // What has already arrived is taken in first, so it falls before the mark and cannot satisfy a
  // later wait.
  TakeDisplayEvents();
  TakeFolderEvents();
  mMark = mEvents.size();
}

bool CDesktopUser::WaitShown(const std::string& title) {
  return Until([&] { return TimesShown(title) > 0; });
}

bool CDesktopUser::WaitDrawn(const std::string& title, const std::function<bool()>& shows) {
  // Kept across the rounds of Until, so each event is examined once. A drawing that fails the test
  // is not tried again; the next drawing on the window brings the next look.
  std::size_t looked = mMark;
  return Until([&] {
    for (; looked < mEvents.size(); ++looked) {
      const SEvent& event = mEvents[looked];
      if (event.kind == SEvent::EKind::Drawn && event.name == title && IsPainted(event.window) && (!shows || shows()))
        return true;
    }
    return false;
  });
}

// Counts only what has already been taken in, without reading the display. A shown window that
// changes its title to this one counts too, and so does one that is mapped again.
int CDesktopUser::TimesShown(const std::string& title) const {
  return static_cast<int>(std::count_if(mEvents.begin() + static_cast<std::ptrdiff_t>(mMark), mEvents.end(),
                                        [&](const SEvent& event) {
                                          return event.kind == SEvent::EKind::Shown && event.name == title;
                                        }));
}

bool CDesktopUser::WaitCameAndWent(const std::string& title) {
  return Until([&] {
    // A window that vanished before its title could be read might have been the one awaited, so it
    // counts as having come.
    const auto came = std::any_of(mEvents.begin() + static_cast<std::ptrdiff_t>(mMark), mEvents.end(), [&](const SEvent& event) {
      return event.kind == SEvent::EKind::Shown && (event.name == title || event.name == kGoneUnread);
    });
    return came && std::none_of(mWindows.begin(), mWindows.end(),
                                [&](const SWindow& window) { return window.shown && window.title == title; });
  });
}

// Judges the present state and not the events since the mark: a title that has not shown yet
// counts as gone at once, so wait for it to show first.
bool CDesktopUser::WaitGone(const std::string& title) {
  return Until([&] {
    return std::none_of(mWindows.begin(), mWindows.end(),
                        [&](const SWindow& window) { return window.shown && window.title == title; });
  });
}

bool CDesktopUser::WaitMenus(int count) {
  return Until([&] {
    return std::count_if(mEvents.begin() + static_cast<std::ptrdiff_t>(mMark), mEvents.end(),
                         [](const SEvent& event) { return event.kind == SEvent::EKind::Menu; }) >= count;
  });
}

void CDesktopUser::WatchFolder(const std::string& folder) {
  // A file counts as written when its writer closes it or when it is renamed into the folder,
  // which covers programs that save to a temporary file first.
  const int watch = inotify_add_watch(mFolders, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  // The slash lets TakeFolderEvents join folder and file name: "/tmp/out" and "a.txt" give
  // "/tmp/out/a.txt". WaitWritten compares text, so its path must spell the folder the same way.
  if (watch >= 0) mWatched.emplace_back(watch, folder.back() == '/' ? folder : folder + "/");
}

bool CDesktopUser::WaitWritten(const std::string& path) {
  return Until([&] {
    return std::any_of(mEvents.begin() + static_cast<std::ptrdiff_t>(mMark), mEvents.end(), [&](const SEvent& event) {
      return event.kind == SEvent::EKind::Written && event.name == path;
    });
  });
}

int CDesktopUser::WaitForExit() {
  if (mProgramHandle < 0) return -1;
  // The result is the raw status of waitpid, not the exit code: a program that exits with 1 gives
  // 256 on Linux. A wait that fails gives -1.
  return Until([this] { return mEnded; }) ? mStatus : -1;
}

std::string CDesktopUser::Copied(const std::string& keys) {
  if (!mDisplay) return {};
  // Earlier clipboard changes are drained before the flag is cleared, so only a change after this
  // point ends the wait for the keys.
  TakeDisplayEvents();
  mClipboardTaken = false;
  Press(keys);
  if (!Until([this] { return mClipboardTaken; })) return {};
  mClipboardCame = false;
  mClipboard.clear();
  // The text comes in two steps: the owner stores it as a property on mOwnWindow, then a
  // SelectionNotify tells TakeDisplayEvents to read it there.
  XConvertSelection(mDisplay, XInternAtom(mDisplay, "CLIPBOARD", False), XInternAtom(mDisplay, "UTF8_STRING", False),
                    XInternAtom(mDisplay, "LX_PASTED", False), mOwnWindow, CurrentTime);
  XFlush(mDisplay);
  Until([this] { return mClipboardCame; });
  return mClipboard;
}

template <class Done>
bool CDesktopUser::Until(Done done) {
  if (!mDisplay) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(mDeadlineSeconds);
  for (;;) {
    TakeDisplayEvents();
    TakeFolderEvents();
    // The condition is tested before mEnded, so what the program did just before it ended still
    // counts, and WaitForExit succeeds at all.
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (mEnded || left.count() <= 0) return false;
    Hear(static_cast<int>(left.count()));
  }
}

// Sleeps until the display, a watched folder or the program's end has something to say.
bool CDesktopUser::Hear(int milliseconds) {
  pollfd heard[] = {{ConnectionNumber(mDisplay), POLLIN, 0}, {mFolders, POLLIN, 0}, {mProgramHandle, POLLIN, 0}};
  // The program's handle stands last so that it can be left out by count when no program is
  // followed.
  const int ready = poll(heard, mProgramHandle >= 0 ? 3 : 2, milliseconds);
  if (ready > 0 && mProgramHandle >= 0 && (heard[2].revents & POLLIN) && !mEnded) {
    mEnded = true;
    // The pidfd is readable only once the program has ended, so this does not block. mEnded keeps
    // the status from being collected twice.
    waitpid(mProgram, &mStatus, 0);
  }
  return ready > 0;
}

void CDesktopUser::TakeDisplayEvents() {
  while (XPending(mDisplay)) {
    XEvent event;
    XNextEvent(mDisplay, &event);
    const Window root = DefaultRootWindow(mDisplay);
    switch (event.type) {
      case CreateNotify:
        if (event.xcreatewindow.parent != root) break;
        XSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
        mWindows.push_back({event.xcreatewindow.window, {}, false});
        // Watched from creation on, since waiting for the map could miss the first drawing.
        Watch(mWindows.back());
        break;
      case MapNotify:
        if (event.xmap.event == root) Shown(event.xmap.window);
        break;
      case UnmapNotify:
        if (SWindow* window = event.xunmap.event == root ? Known(event.xunmap.window) : nullptr) window->shown = false;
        break;
      case DestroyNotify:
        std::erase_if(mWindows, [&](const SWindow& window) { return window.id == event.xdestroywindow.window; });
        break;
      case PropertyNotify:
        if (SWindow* window = Known(event.xproperty.window); window && event.xproperty.atom == XA_WM_NAME) {
          const std::string title = PropertyText(mDisplay, window->id, XA_WM_NAME);
          if (title == window->title) break;
          window->title = title;
          // A title given after mapping counts as a showing, so WaitShown also finds windows that
          // are named late.
          if (window->shown) mEvents.push_back({SEvent::EKind::Shown, title});
        }
        break;
      case SelectionNotify:
        if (event.xselection.requestor != mOwnWindow) break;
        // A property of 0 means the owner refused the conversion. The text then stays empty, but
        // the answer still ends the wait in Copied.
        if (event.xselection.property != 0) mClipboard = PropertyText(mDisplay, mOwnWindow, event.xselection.property);
        mClipboardCame = true;
        break;
      default:
        // Extension events are numbered from a base the server hands out at run time, so they
        // cannot be case labels.
        if (mFixesEvents && event.type == mFixesEvents + XFixesSelectionNotify) mClipboardTaken = true;
        if (mDamageEvents && event.type == mDamageEvents + XDamageNotify) {
          const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
          Drawn(drawn.damage, drawn.drawable);
        }
        break;
    }
  }
}

void CDesktopUser::TakeFolderEvents() {
  alignas(inotify_event) char buffer[4096];
  // The descriptor is non-blocking: read fails once nothing is left, which ends the loop.
  for (ssize_t length; (length = read(mFolders, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      for (const auto& [watch, folder] : mWatched)
        if (watch == event->wd && event->len) mEvents.push_back({SEvent::EKind::Written, folder + event->name});
      // Records vary in size: len counts the name with its padding of NULs, and is 0 for an event
      // on the folder itself, which is skipped above.
      at += sizeof(inotify_event) + event->len;
    }
  }
}

void CDesktopUser::Shown(unsigned long id) {
  SWindow* window = Known(id);
  if (!window) {
    mWindows.push_back({id, {}, false});
    window = &mWindows.back();
  }
  window->shown = true;
  Watch(*window);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(mDisplay, id, &attributes)) {
    mEvents.push_back({SEvent::EKind::Shown, kGoneUnread});  // shown and gone before it was heard
    return;
  }
  window->title = PropertyText(mDisplay, id, XA_WM_NAME);
  mEvents.push_back({IsMenu(id) ? SEvent::EKind::Menu : SEvent::EKind::Shown, window->title});
}

// The drawing on a window is heard from before it shows, so what a drawing reports is the
// program's (or the server's clearing as it maps), never what was on the screen before. Each is
// heard once: what is drawn is taken off at once, so the next is reported too.
void CDesktopUser::Watch(SWindow& window) {
  // Both creation and mapping come here; the check keeps it to one damage object for each window.
  if (mDamageEvents && !window.damage) window.damage = XDamageCreate(mDisplay, window.id, XDamageReportNonEmpty);
}

void CDesktopUser::Drawn(unsigned long damage, unsigned long id) {
  // With XDamageReportNonEmpty the server reports again only after the damage has been emptied, so
  // this comes before the window is even looked up.
  XDamageSubtract(mDisplay, damage, 0, 0);
  if (const SWindow* window = Known(id)) mEvents.push_back({SEvent::EKind::Drawn, window->title, id});
}

// The toolkit first clears a new window black, then draws its widgets: a window is painted
// once most of it is something else.
bool CDesktopUser::IsPainted(unsigned long id) {
  XWindowAttributes attributes{};
  // XGetImage fails on a window that is not viewable, so that case is answered here.
  if (!XGetWindowAttributes(mDisplay, id, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* pixels = XGetImage(mDisplay, id, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!pixels) return false;
  int black = 0, looked = 0;
  for (int y = 0; y < attributes.height; y += 8)
    for (int x = 0; x < attributes.width; x += 8, ++looked) black += (XGetPixel(pixels, x, y) & 0xFFFFFF) == 0;
  XDestroyImage(pixels);
  // Every eighth pixel is sampled both ways: an 80 x 40 window gives 10 x 5 = 50 samples, and
  // counts as painted with at most 24 of them black.
  return black * 2 < looked;
}

// The pointer leads into the mWindows vector, so it holds only until a window is added or erased.
CDesktopUser::SWindow* CDesktopUser::Known(unsigned long id) {
  const auto found = std::find_if(mWindows.begin(), mWindows.end(), [id](const SWindow& window) { return window.id == id; });
  return found == mWindows.end() ? nullptr : &*found;
}

// The toolkit says what a popup window is in its window type: a menu's names MENU.
bool CDesktopUser::IsMenu(unsigned long id) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool menu = false;
  if (XGetWindowProperty(mDisplay, id, XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM,
                         &type, &format, &count, &left, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 data as an array of longs, whatever their size, which is why it can
    // be read as Atom.
    const auto* types = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !menu; ++i) {
      char* name = XGetAtomName(mDisplay, types[i]);
      menu = name && std::string(name).find("MENU") != std::string::npos;
      if (name) XFree(name);
    }
  }
  if (data) XFree(data);
  return menu;
}

}  // namespace uitest
