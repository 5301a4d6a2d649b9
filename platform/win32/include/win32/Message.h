#pragma once
// Messages: synchronous sends (also across threads), posted messages, one queue per thread that
// uses windows, window timers, and the pump.
//
// A queue hands out, in this order: messages sent from other threads (handled inside the call,
// never returned), posted messages in posting order, WM_QUIT, WM_PAINT for a visible window with
// an update region that no backend peer paints, and WM_TIMER for a timer that is due. A thread
// waiting in SendMessage for another thread handles the messages sent to it meanwhile, so two
// threads that send to each other do not deadlock.
#include <functional>

#include "win32/Keyboard.h"
#include "win32/Time.h"
#include "win32/Window.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
// wParam the window under the pointer, lParam the hit test (HTCLIENT) in the low and the mouse
// message in the high word. Sent as each mouse message is dispatched (but while a window holds
// the mouse); the default processing asks the parent first, then sets the class's cursor.
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr WORD HTCLIENT = 1;
// wParam the window clicked, lParam the pointer on the screen (-1, -1 from the keyboard). The
// default processing of a right button's release sends it; a child's passes it to its parent.
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_TIMER = 0x0113;
// To the owner of a modal dialog or menu that waits for the user: wParam MSGF_DIALOGBOX or
// MSGF_MENU, lParam the dialog's or menu's window (null for a native one).
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MENU = 2;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
// wParam: the keys in the low word, the turn in the high word (WHEEL_DELTA a notch, positive
// away from the user); lParam the pointer on the screen.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;

constexpr UINT SIZE_RESTORED = 0;

// Mouse-message wParam flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// The time within which a second click makes a double click, in milliseconds.
UINT GetDoubleClickTime();

constexpr WORD LOWORD(ULONG_PTR value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(ULONG_PTR value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) | (low & 0xFFFF));
}
constexpr LONG MAKELONG(int low, int high) { return static_cast<LONG>(MAKELPARAM(low, high)); }
// Signed coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(LOWORD(value)); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>(HIWORD(value)); }

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// Waits for the window's thread to handle the message; 0 for a window that is gone.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A null window posts to the calling thread's queue.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts keyboard or mouse input with the state of its moment: the message's pt is the state's
// pointer, and from when a pump takes it GetKeyState and GetMessagePos answer that state.
BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SInputState& input);
void PostQuitMessage(int exitCode);

// A window filter takes the window and its descendants; a range of 0, 0 takes every message.
// GetMessage waits, returns 0 for WM_QUIT and 1 otherwise.
BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
// Calls the window procedure, or the TIMERPROC of a WM_TIMER that carries one.
LRESULT DispatchMessage(const MSG* message);
// GetCursorPos (win32/Cursor.h): headless, where the last pointer message dispatched to a window
// of the process or SetCursorPos put the pointer.

// Window timers tick through the calling thread's queue, timed by GetTickCount. Setting a timer
// that exists restarts it. Periods below 10 ms count as 10 ms.
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);
constexpr UINT USER_TIMER_MINIMUM = 10;
// Returns 0 when the window is not one of the calling thread's own; with a null window the
// timer belongs to the thread and the returned id is the one to kill it with.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);

// Handles what is ready for the calling thread without waiting; each timer ticks at most once
// per call. Returns false when WM_QUIT was among it, with its exit code in *exitCode.
bool DispatchPendingMessages(int* exitCode = nullptr);
// Milliseconds until the calling thread's next timer is due (0 when one is due); INFINITE
// without timers.
DWORD GetNextTimerDelay();
// Runs the calling thread's message loop until WM_QUIT (through the window backend's own loop
// when it has one) and returns the exit code.
int RunMessageLoop();
// Runs a loop nested in the running one (the backend's, so the display stays live) until
// `ended` answers true, checked before each wait. WM_QUIT ends it early: it is posted again, so
// that the enclosing loop ends too, and the result is false.
bool RunModalLoop(const std::function<bool()>& ended);

// Message filters see each message a pump takes (the backend's loop, modal loops,
// DispatchPendingMessages) before it is dispatched: pre-translation, dialog navigation,
// accelerators. They belong to the calling thread; the newest runs first, and a filter that
// returns TRUE has handled the message, which is then not dispatched.
using MSGFILTERPROC = BOOL (*)(LPMSG message, void* context);
BOOL AddMessageFilter(MSGFILTERPROC filter, void* context);
// Removes the newest filter added with these arguments.
BOOL RemoveMessageFilter(MSGFILTERPROC filter, void* context);
// Runs the calling thread's filters; TRUE when one handled the message. For loops of our own.
BOOL FilterMessage(LPMSG message);
// FilterMessage, then DispatchMessage unless a filter handled it.
void FilterAndDispatch(LPMSG message);

// The thread's idle work, run by its loops each time the queue has run empty: `count` counts the
// calls since the last message was dispatched, and TRUE asks for another call before the loop
// waits. One per thread; null removes it.
using IDLEPROC = BOOL (*)(LONG count, void* context);
void SetIdleProc(IDLEPROC procedure, void* context);
// Runs the calling thread's idle work once; true when it asks for more. For loops (backends).
bool RunIdleProc();

// Marks a modal loop of the calling thread, a dialog's or a menu's, for as long as it lives. Each
// time the thread's loop has run empty while `shown` answers true, `owner` hears WM_ENTERIDLE with
// `kind` and `window`: the dialog or menu is on screen and waits for the user. The newest mark is
// the one heard; a null owner hears nothing.
class StModalIdle {
 public:
  StModalIdle(HWND owner, WPARAM kind, HWND window, std::function<bool()> shown);
  ~StModalIdle();
  StModalIdle(const StModalIdle&) = delete;
  StModalIdle& operator=(const StModalIdle&) = delete;

 private:
  friend void SendModalIdle();
  HWND mOwner;
  WPARAM mKind;
  HWND mWindow;
  std::function<bool()> mShown;
};
// For loops (backends), once each time the calling thread's queue has run empty: tells the owner
// of the newest mark.
void SendModalIdle();
