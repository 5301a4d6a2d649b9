#pragma once
// Windows: classes, creation and destruction, the parent/child tree, attributes, geometry,
// visibility, enabled state, focus and capture. A window belongs to the thread that created it;
// that thread changes its state, other threads send or post it messages (win32/Message.h).
// SetWindowPos, MoveWindow, ShowWindow, EnableWindow and UpdateWindow called on another thread
// are carried to the window's thread and wait for it there.
#include "win32/Rect.h"

struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
// A one-pixel half-sunken edge (a static control with SS_SUNKEN takes it).
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
// A top-level window that never takes the keyboard (a dropped list, a tip): a backend shows it
// as a pop-up of its own, outside the window manager's care.
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Parent of a message-only window: it is never shown and has no place in the window tree.
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-3));
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<LONG_PTR>(1));

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Class names compare without regard to case; the name is copied.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// The returned lpszClassName stays valid while the class is registered.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
int GetClassName(HWND window, LPSTR name, int size);

// For a child (WS_CHILD) `menu` is its id. A popup or overlapped window created with a parent
// is owned by the parent's top-level window instead. CW_USEDEFAULT places a top-level window at
// 0,0 with 640 x 480.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
// Also destroys the children and the owned windows. Only the owning thread may destroy a window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The tree. New children go to the bottom of their siblings, so GW_CHILD/GW_HWNDNEXT visit them
// in creation order.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetParent(HWND window);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
BOOL IsChild(HWND parent, HWND window);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
// Top-level windows only (not message-only ones); a null argument matches any.
HWND FindWindow(LPCSTR className, LPCSTR windowName);
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
// Non-negative indexes reach the class's extra window bytes (cbWndExtra) in pointer-sized steps.
LONG_PTR GetWindowLongPtr(HWND window, int index);
// Returns the previous value. Style changes are stored only; use the calls below to act.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);

// Texts are UTF-8; both go through WM_SETTEXT / WM_GETTEXT.
BOOL SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR text, int size);
int GetWindowTextLength(HWND window);

// Geometry. A child's rectangle is kept in its parent's client coordinates, a top-level window's
// in screen coordinates. Top-level windows have no non-client area of their own (the window
// manager draws their frame); a child's border styles take 1 (WS_BORDER), 3 (WS_DLGFRAME) or
// 4 (WS_THICKFRAME) pixels, plus 2 for WS_EX_CLIENTEDGE, off each side of its client area.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
// The window's border styles changed: its client area is laid out again.
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Grows a client rectangle to the window rectangle a window of these styles needs: by the
// border of a child; top-level windows have none of their own.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
// Converts `count` points from one window's client coordinates to another's (null: the screen);
// the offset added, x in the low and y in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

// The deepest visible window of the program at a screen point, topmost first; over no window of
// the program, the desktop's window there (another program's, named by a handle of its own that
// GetWindowText, GetWindowRect, IsIconic and IsZoomed read), else null.
HWND WindowFromPoint(POINT screen);
// The child of `parent` (hidden and disabled ones included) at a point of the parent's client
// area, the parent itself over none, null outside it.
HWND ChildWindowFromPoint(HWND parent, POINT client);
// The top-level window that has the keyboard: the program's, or another program's.
HWND GetForegroundWindow();
// Whether a top-level window is maximised or minimised on the desktop (never, headless).
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible when the window and all its ancestors are.
BOOL IsWindowVisible(HWND window);
// Returns whether the window was disabled before. Disabling takes focus and capture away.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Focus and capture belong to the calling thread and to its own windows.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
