#pragma once
// Shows the window core's windows with wxWidgets on the thread that opens it: top-level windows
// become frames when first shown, controls become native widgets (their state mirrored both
// ways, the user's actions sent back as the core's messages), and other children drawn panels
// inside their parent's peer; menus become the frames' menu bars and popup menus, and the tools
// of tooltip controls the widgets' own tips. The core's
// queue is serviced from the wx loop; paint, size, mouse and keyboard come back to the core as
// messages. Every key typed into a native widget is offered to the core's filters and dispatch
// before the widget gets it; GetAsyncKeyState reads the real keyboard and mouse.
#include <memory>

#include "win32/WindowBackend.h"

class CWxBackend : public CWindowBackend {
 public:
  CWxBackend();
  ~CWxBackend() override;
  CWxBackend(const CWxBackend&) = delete;
  CWxBackend& operator=(const CWxBackend&) = delete;

  // Starts wxWidgets on the calling thread and becomes the core's backend; false without a
  // display.
  bool Open(int& argc, char** argv);
  // Removes the remaining peers, restores the headless backend and shuts wxWidgets down.
  void Close();

  void WindowCreated(HWND window) override;
  void WindowDestroyed(HWND window) override;
  void WindowShown(HWND window, bool visible) override;
  void WindowMoved(HWND window) override;
  void WindowParentChanged(HWND window) override;
  void WindowTextChanged(HWND window) override;
  void WindowEnabled(HWND window, bool enabled) override;
  void WindowInvalidated(HWND window, const RECT& rect, bool erase) override;
  void UpdateWindow(HWND window) override;
  void FocusChanged(HWND window) override;
  void CaptureChanged(HWND window) override;
  void QueueChanged(DWORD threadId) override;
  void* BeginPaintContext(HWND window) override;
  void EndPaintContext(HWND window, void* context) override;
  int ScaleFactor() override;
  SIZE DialogBaseUnits(const char* face, int pointSize) override;
  int BestHeight(HWND control) override;
  void WindowAcceptsFiles(HWND window, bool accept) override;
  void ToolTipsChanged(HWND tooltips, bool active) override;
  void MenuBarChanged(HWND window) override;
  bool ShowPopupMenu(HMENU menu, HWND owner, POINT screen, bool notify, UINT* command) override;
  void PresentPixels(HWND window, void* context, const SWindowPixels& pixels) override;
  void CursorChanged(HCURSOR cursor) override;
  POINT CursorPosition() override;
  bool MoveCursor(POINT screen) override;
  HWND DesktopWindowAt(POINT screen) override;
  bool DescribeDesktopWindow(HWND window, SDesktopWindow* description) override;
  HWND ForegroundWindow() override;
  EShowState WindowShowState(HWND window) override;
  bool PeerTakesKeys(HWND window) override;
  void KeyDispatched(const MSG& message) override;
  std::string InterfaceFontFamily() override;
  RECT ScreenRect() override;
  RECT WorkArea() override;
  bool ShowFileDialog(const SFileDialogRequest& request, SFileDialogAnswer* answer) override;
  bool ShowFolderDialog(const SFolderDialogRequest& request, std::string* folder) override;
  bool ShowMessageBox(const SMessageBoxRequest& request, int* button) override;
  bool ReadClipboard(std::optional<std::string>* text) override;
  bool WriteClipboard(const std::string* text) override;
  int RunLoop() override;
  bool RunModalLoop(const std::function<bool()>& ended) override;

  struct SState;

 private:
  std::unique_ptr<SState> mState;
};
