// Hot keys as key grabs on the X display's root window, made and watched by a thread of their own
// on a connection of its own: every call on the connection runs on that thread.
#include "win32/HotKey.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win32/Error.h"
#include "win32/Message.h"

namespace {

// Digits, letters and function keys map by offset: 'C' (0x43) gives XK_a + 2, which is XK_c, and
// 0x87 gives XK_F24. Other keys need a table entry; NoSymbol makes Grab refuse the key.
KeySym KeySymOf(UINT key) {
  if (key >= '0' && key <= '9') return XK_0 + (key - '0');
  if (key >= 'A' && key <= 'Z') return XK_a + (key - 'A');
  if (key >= 0x70 && key <= 0x87) return XK_F1 + (key - 0x70);
  static const std::map<UINT, KeySym> kNamed = {
      {0x08, XK_BackSpace}, {0x09, XK_Tab},  {0x0C, XK_Clear}, {0x0D, XK_Return}, {0x1B, XK_Escape},
      {0x20, XK_space},     {0x21, XK_Prior}, {0x22, XK_Next}, {0x23, XK_End},    {0x24, XK_Home},
      {0x25, XK_Left},      {0x26, XK_Up},   {0x27, XK_Right}, {0x28, XK_Down},   {0x2C, XK_Print},
      {0x2D, XK_Insert},    {0x2E, XK_Delete}};
  const auto found = kNamed.find(key);
  return found == kNamed.end() ? NoSymbol : found->second;
}

unsigned StateOf(UINT modifiers) {
  return ((modifiers & MOD_ALT) ? Mod1Mask : 0) | ((modifiers & MOD_CONTROL) ? ControlMask : 0) |
         ((modifiers & MOD_SHIFT) ? ShiftMask : 0);
}

// The lock keys a grab must not depend on: Caps Lock and Num Lock (Mod2 on common keymaps).
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
// Deliver cuts an event's state down to these bits, so Ctrl+Alt pressed with Caps Lock on compares
// equal to a grab's ControlMask | Mod1Mask.
constexpr unsigned kModifierMask = ControlMask | Mod1Mask | ShiftMask;

// Keeps a hot key in both forms: the caller's modifiers and key go back out in WM_HOTKEY, while
// code and state match X events and undo the grab.
struct SGrab {
  HWND window;
  int id;
  UINT modifiers;
  UINT key;
  KeyCode code;
  unsigned state;
};

// Errors of the grab connection while a grab is made (another program holds the key).
Display* sGrabbing = nullptr;
// XGrabKey reports a refusal only through the error handler, so OnError leaves it here for Grab to
// read after XSync.
bool sRefused = false;
XErrorHandler sPrevious = nullptr;
int OnError(Display* display, XErrorEvent* error) {
  if (display == sGrabbing) {
    sRefused = true;
    return 0;
  }
  return sPrevious ? sPrevious(display, error) : 0;
}

class CKeyGrabber {
 public:
  static CKeyGrabber& Get() {
    // Lives as long as the process: its thread waits on the display until the end.
    static CKeyGrabber* grabber = new CKeyGrabber;
    return *grabber;
  }

  // Runs `work` on the grabber's thread; false without a display.
  bool Run(const std::function<DWORD(Display*)>& work, DWORD* error) {
    // Without a display no thread was started, and a queued task would leave the caller waiting
    // for ever.
    if (!mDisplay) {
      *error = ERROR_INVALID_HANDLE;
      return false;
    }
    std::packaged_task<DWORD(Display*)> task(work);
    std::future<DWORD> result = task.get_future();
    {
      const std::lock_guard<std::mutex> hold(mLock);
      // The task is queued before the wake byte is written: Watch drains the pipe first and takes
      // the tasks second, so an early byte could be used up while the queue is still empty.
      mTasks.push_back(std::move(task));
    }
    const char wake = 1;
    if (write(mWake[1], &wake, 1) != 1) return false;
    *error = result.get();
    return *error == ERROR_SUCCESS;
  }

  // On the grabber's thread.
  DWORD Grab(HWND window, int id, UINT modifiers, UINT key) {
    // X lets a client repeat its own grab without an error, so a second use of the combination
    // must be caught here, as must a window's id already in use.
    for (const SGrab& grab : mGrabs)
      if ((grab.window == window && grab.id == id) || (grab.key == key && grab.modifiers == modifiers))
        return ERROR_HOTKEY_ALREADY_REGISTERED;
    const KeySym symbol = KeySymOf(key);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(mDisplay, symbol);
    // A keysym the keymap lacks also gives 0, and XGrabKey would read key code 0 as AnyKey.
    if (code == 0) return ERROR_INVALID_PARAMETER;
    const unsigned state = StateOf(modifiers);
    sGrabbing = mDisplay;
    sRefused = false;
    sPrevious = XSetErrorHandler(OnError);
    // X matches modifiers exactly, so a hot key takes four grabs: Ctrl+F5 with Num Lock on arrives
    // as ControlMask | Mod2Mask.
    for (unsigned variant : kLockVariants) XGrabKey(mDisplay, code, state | variant, mRoot, True, GrabModeAsync, GrabModeAsync);
    // Waits until the server has answered the grabs, so a refusal reaches OnError before the old
    // handler returns.
    XSync(mDisplay, False);
    XSetErrorHandler(sPrevious);
    sGrabbing = nullptr;
    if (sRefused) {
      // Some of the four variants may have been granted before another was refused; none may stay
      // behind.
      Ungrab(code, state);
      return ERROR_HOTKEY_ALREADY_REGISTERED;
    }
    mGrabs.push_back({window, id, modifiers, key, code, state});
    return ERROR_SUCCESS;
  }
  DWORD Release(HWND window, int id) {
    const auto found =
        std::find_if(mGrabs.begin(), mGrabs.end(), [&](const SGrab& grab) { return grab.window == window && grab.id == id; });
    if (found == mGrabs.end()) return ERROR_HOTKEY_NOT_REGISTERED;
    Ungrab(found->code, found->state);
    XSync(mDisplay, False);
    mGrabs.erase(found);
    return ERROR_SUCCESS;
  }

 private:
  CKeyGrabber() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name || pipe(mWake) != 0) return;
    if (!(mDisplay = XOpenDisplay(name))) return;
    mRoot = DefaultRootWindow(mDisplay);
    std::thread([this] { Watch(); }).detach();
  }

  void Ungrab(KeyCode code, unsigned state) {
    for (unsigned variant : kLockVariants) XUngrabKey(mDisplay, code, state | variant, mRoot);
  }

  void Watch() {
    pollfd watched[2] = {{ConnectionNumber(mDisplay), POLLIN, 0}, {mWake[0], POLLIN, 0}};
    for (;;) {
      // XSync may have read events into Xlib's own queue, where poll on the socket cannot see
      // them, so XPending is asked first.
      if (!XPending(mDisplay) && poll(watched, 2, -1) < 0) continue;
      if (watched[1].revents & POLLIN) {
        char drained[64];
        (void)!read(mWake[0], drained, sizeof drained);
      }
      // Tasks go first: a key press still queued when its hot key is released finds no entry in
      // mGrabs and is dropped.
      RunTasks();
      while (XPending(mDisplay)) {
        XEvent event;
        XNextEvent(mDisplay, &event);
        if (event.type == KeyPress) Deliver(event.xkey);
      }
    }
  }

  void RunTasks() {
    std::deque<std::packaged_task<DWORD(Display*)>> tasks;
    {
      const std::lock_guard<std::mutex> hold(mLock);
      tasks.swap(mTasks);
    }
    for (auto& task : tasks) task(mDisplay);
  }

  // The lParam carries the modifiers low and the key high: for Ctrl+F5, MOD_CONTROL and 0x74.
  void Deliver(const XKeyEvent& key) {
    const unsigned state = key.state & kModifierMask;
    for (const SGrab& grab : mGrabs)
      if (grab.code == key.keycode && grab.state == state)
        PostMessage(grab.window, WM_HOTKEY, static_cast<WPARAM>(grab.id),
                    static_cast<LPARAM>(MAKELONG(static_cast<WORD>(grab.modifiers), static_cast<WORD>(grab.key))));
  }

  Display* mDisplay = nullptr;
  Window mRoot = 0;
  int mWake[2] = {-1, -1};
  std::mutex mLock;
  std::deque<std::packaged_task<DWORD(Display*)>> mTasks;
  std::vector<SGrab> mGrabs;  // the grabber's thread's
};

}  // namespace

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) {
  CKeyGrabber& grabber = CKeyGrabber::Get();
  DWORD error = ERROR_SUCCESS;
  const bool done = grabber.Run([&](Display*) { return grabber.Grab(window, id, modifiers, virtualKey); }, &error);
  if (!done) SetLastError(error);
  return done ? TRUE : FALSE;
}

BOOL UnregisterHotKey(HWND window, int id) {
  CKeyGrabber& grabber = CKeyGrabber::Get();
  DWORD error = ERROR_SUCCESS;
  const bool done = grabber.Run([&](Display*) { return grabber.Release(window, id); }, &error);
  if (!done) SetLastError(error);
  return done ? TRUE : FALSE;
}

// Values up to 0xFFFF are integer atoms, not pointers: 1 to 0xBFFF come back unchanged, the rest
// give 0. String atoms start above them at 0xC000.
ATOM GlobalAddAtomA(LPCSTR name) {
  const auto value = reinterpret_cast<ULONG_PTR>(name);
  if (value <= 0xFFFF) return value >= 1 && value <= 0xBFFF ? static_cast<ATOM>(value) : 0;
  static std::mutex lock;
  static std::map<std::string, ATOM> atoms;
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::lock_guard<std::mutex> hold(lock);
  const auto found = atoms.find(key);
  if (found != atoms.end()) return found->second;
  // Names are never removed, so the count is the next free number; the last atom given is 0xC000 +
  // 0x3FFE = 0xFFFE.
  if (atoms.size() >= 0x3FFF) return 0;
  const auto atom = static_cast<ATOM>(0xC000 + atoms.size());
  atoms.emplace(key, atom);
  return atom;
}
