#pragma once
// The seam between the window core and a toolkit that shows its windows. The core calls the
// backend after each change, outside its own locks and always on the window's own thread (calls
// made on other threads are carried there first); the default backend does nothing, so the
// core runs headless. A backend realises only the windows of the thread it runs on; it tells
// the core which windows it paints itself by giving them a peer.
#include <functional>
#include <optional>
#include <string>

#include "win32/Message.h"
#include "win32/Paint.h"

struct SFileDialogRequest;
struct SFileDialogAnswer;
struct SFolderDialogRequest;
struct SMessageBoxRequest;

// What a window's device context drew: the window's picture (32-bit B, G, R, unused, top-down
// rows of `width` pixels) and the part of it to show, in client coordinates.
struct SWindowPixels {
  int width;
  int height;
  const BYTE* bits;
  RECT area;
};

// How a top-level window is shown on the desktop.
enum class EShowState { Normal, Maximised, Minimised };

// Another program's window on the desktop, as the backend reads it.
struct SDesktopWindow {
  std::string title;
  RECT rect{};  // screen coordinates
  EShowState state = EShowState::Normal;
};

class CWindowBackend {
 public:
  virtual ~CWindowBackend() = default;

  virtual void WindowCreated(HWND window) {}
  // Before the window leaves the table; its state can still be read.
  virtual void WindowDestroyed(HWND window) {}
  virtual void WindowShown(HWND window, bool visible) {}
  virtual void WindowMoved(HWND window) {}
  virtual void WindowParentChanged(HWND window) {}
  virtual void WindowTextChanged(HWND window) {}
  virtual void WindowEnabled(HWND window, bool enabled) {}
  virtual void WindowInvalidated(HWND window, const RECT& rect, bool erase) {}
  virtual void UpdateWindow(HWND window) {}
  virtual void FocusChanged(HWND window) {}
  virtual void CaptureChanged(HWND window) {}

  // From any thread: the thread's queue has news (a message, a timer change, a paint, a quit).
  virtual void QueueChanged(DWORD threadId) {}

  // Around the paint of a window: the context a device context draws on (null headless).
  virtual void* BeginPaintContext(HWND window) { return nullptr; }
  virtual void EndPaintContext(HWND window, void* context) {}
  // Shows what a device context of the window drew, at the end of a paint (`context` the one
  // BeginPaintContext gave) or when a window DC is released (`context` null).
  virtual void PresentPixels(HWND window, void* context, const SWindowPixels& pixels) {}
  // The process's cursor changed (SetCursor).
  virtual void CursorChanged(HCURSOR cursor) {}
  // The pointer on the screen; headless, where MoveCursor last put it.
  virtual POINT CursorPosition();
  virtual bool MoveCursor(POINT screen);

  // The desktop. Other programs' windows get handles of the backend's own, which never meet the
  // core's; the core asks the backend about any handle it does not know.
  virtual HWND DesktopWindowAt(POINT screen) { return nullptr; }
  virtual bool DescribeDesktopWindow(HWND window, SDesktopWindow* description) { return false; }
  // The top-level window with the keyboard; headless, the one holding the thread's focus.
  virtual HWND ForegroundWindow();
  // How a top-level window of the program, or another program's, is shown.
  virtual EShowState WindowShowState(HWND window);

  // Keys: whether the window's peer takes the keyboard itself (a native widget types, moves and
  // clicks for its control, whose own procedure then leaves key messages alone), and a key
  // message of a window being dispatched (DispatchMessage), which for such a window means the
  // peer gets the key.
  virtual bool PeerTakesKeys(HWND window) { return false; }
  virtual void KeyDispatched(const MSG& message) {}

  // How many pixels of the display a layout pixel takes (2 on a double-size display).
  virtual int ScaleFactor() { return 1; }
  // The desktop in layout pixels: the whole screen and the part free of panels and docks.
  virtual RECT ScreenRect() { return {0, 0, 1280, 1024}; }
  virtual RECT WorkArea() { return ScreenRect(); }
  // The average character width and the height of a font, the dialog base units of a template
  // with that font; headless the fixed 6 x 13 of the dialog font.
  virtual SIZE DialogBaseUnits(const char* face, int pointSize) { return {6, 13}; }
  // The font family of the desktop's user interface, which the Windows dialog faces stand for;
  // from any thread, so a backend names it when it opens.
  virtual std::string InterfaceFontFamily() { return "sans-serif"; }
  // The height a control needs to show itself whole (0: no wish), for the fit pass of dialogs.
  virtual int BestHeight(HWND control) { return 0; }
  // WS_EX_ACCEPTFILES changed on a window: the backend offers it as a drop target for files.
  virtual void WindowAcceptsFiles(HWND window, bool accept) {}

  // The desktop's own common dialogs, modal on the calling thread. False when the backend shows
  // none (the headless answers are used then).
  virtual bool ShowFileDialog(const SFileDialogRequest& request, SFileDialogAnswer* answer) {
    return false;
  }
  // The chosen folder, empty when cancelled.
  virtual bool ShowFolderDialog(const SFolderDialogRequest& request, std::string* folder) {
    return false;
  }
  virtual bool ShowMessageBox(const SMessageBoxRequest& request, int* button) { return false; }

  // A tooltip control's tools or texts changed, or it was activated or deactivated.
  virtual void ToolTipsChanged(HWND tooltips, bool active) {}
  // A top-level window's menu bar was set, taken away or changed (SetMenu, DrawMenuBar).
  virtual void MenuBarChanged(HWND window) {}
  // Shows a popup menu for `owner` at a screen point and waits until it closes; `command` is the
  // chosen one, 0 when it was dismissed. With `notify` the owner hears WM_INITMENUPOPUP and
  // WM_MENUSELECT as the menus open and the user moves. False when the backend shows none.
  virtual bool ShowPopupMenu(HMENU menu, HWND owner, POINT screen, bool notify, UINT* command) {
    return false;
  }

  // The desktop's clipboard text for the calling thread: false when the backend keeps none (the
  // process keeps its own then); a read with no text gives nullopt.
  virtual bool ReadClipboard(std::optional<std::string>* text) { return false; }
  // Puts a text on the desktop's clipboard, or empties it (null).
  virtual bool WriteClipboard(const std::string* text) { return false; }

  // The calling thread's loop; the default runs GetMessage and FilterAndDispatch until WM_QUIT,
  // and the thread's idle work (RunIdleProc) whenever the queue has run empty.
  virtual int RunLoop();
  // A loop nested in the running one until `ended` answers true after a message; on WM_QUIT it
  // leaves early, posts the quit again for the enclosing loop and returns false.
  virtual bool RunModalLoop(const std::function<bool()>& ended);
};

// Installs the backend (null restores the headless one); the caller keeps it alive meanwhile.
void SetWindowBackend(CWindowBackend* backend);
CWindowBackend& GetWindowBackend();

// A backend's own object for a window; while set, the backend paints that window.
void SetWindowPeer(HWND window, void* peer);
void* GetWindowPeer(HWND window);
// Message-only windows are never realised.
bool IsMessageOnlyWindow(HWND window);
// The backend context a paint's device context stands for.
void* GetPaintContext(HDC dc);
