#pragma once
// The window core's shared state, private to the library.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/Hook.h"
#include "win32/Message.h"
#include "win32/Paint.h"

namespace wincore {

// The pointer's place on a headless desktop (the default backend's), from a pointer message.
void NoteHeadlessPointer(POINT screen);

// A control's own state, made by its class's procedure; it leaves with the window. Only the
// window's thread touches it (its messages run there).
class CControlState {
 public:
  virtual ~CControlState() = default;
};

struct SWindow {
  HWND handle = nullptr;
  std::string className;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // null for top-level and message-only windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, top first
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::string text;
  RECT rect{};  // parent client coordinates; screen coordinates for a top-level window
  DWORD thread = 0;
  RECT update{};  // client coordinates
  bool erase = false;
  RECT foreignUpdate{};  // invalidated from another thread; not yet told to the backend
  bool foreignErase = false;
  void* peer = nullptr;
  HMENU menu = nullptr;  // a top-level window's menu bar, destroyed with it
  bool messageOnly = false;
  bool destroying = false;
  std::unique_ptr<CControlState> control;
  std::vector<LONG_PTR> extra;  // the class's window bytes, in pointer-sized slots
};

// Guards the window table, every SWindow and the class table. Never held while a window
// procedure or the backend runs.
std::mutex& TableLock();
// Null when the window is not live. Caller holds TableLock().
SWindow* FindLocked(HWND window);
// Top-level windows (not message-only ones), top first. Caller holds TableLock().
std::vector<HWND>& TopLevelLocked();

// Reads from a live window under the lock; `fallback` when it is gone.
template <class R, class Read>
R ReadWindow(HWND window, R fallback, Read read) {
  std::lock_guard lock(TableLock());
  const SWindow* found = FindLocked(window);
  return found ? read(*found) : fallback;
}

// Live and owned by the calling thread.
bool IsOwnWindow(HWND window);
WNDPROC GetProcedure(HWND window);
// Client width and height. Caller holds TableLock().
RECT ClientRectLocked(const SWindow& window);

// The calling thread's queue forgets a window that is being destroyed (its posted messages and
// its timers).
void ForgetWindowMessages(HWND window);
// Makes the calling thread's queue, so that other threads can reach its windows.
void EnsureQueue();
// A thread's queue has news: wakes a waiting GetMessage and tells the backend.
void WakeThread(DWORD threadId);
// Runs `call` on the window's own thread: at once there, as a sent message from elsewhere (the
// caller waits, handling what is sent to it meanwhile). 0 for a window that is gone.
LRESULT CallOnWindowThread(HWND window, const std::function<LRESULT()>& call);
// On a window's own thread: tells the backend of the invalidations other threads made.
void FlushForeignInvalidations();
// Lets the window's picture go (its window is being destroyed).
void ReleaseSurface(HWND window);

// The first window of the thread, in tree order, that waits for a WM_PAINT.
HWND FindWindowToPaint(HWND filter);

LRESULT CallCreateHooks(HWND window, CBT_CREATEWND* create);

// Copies at most size - 1 bytes without cutting a UTF-8 sequence; returns the bytes copied.
int CopyText(const std::string& text, LPSTR target, int size);
// The window's text, or "" for a window that is gone.
std::string WindowText(HWND window);

// The state of a control, or null.
CControlState* GetControlState(HWND window);
void SetControlState(HWND window, std::unique_ptr<CControlState> state);
// The built-in classes (controls), present from the start.
const std::vector<WNDCLASS>& SystemClasses();

}  // namespace wincore

namespace wincore {
// A thread that ends takes its windows along, without messages: nothing of it runs any more.
void ForgetThreadWindows(DWORD threadId);
}  // namespace wincore
