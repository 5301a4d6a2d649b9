#include "win32/WindowBackend.h"

#include <atomic>

#include "WindowCore.h"

#include "win32/Message.h"

namespace {

CWindowBackend sHeadless;
std::atomic<CWindowBackend*> sBackend{&sHeadless};
std::atomic<LONG> sCursorX{0}, sCursorY{0};

}  // namespace

namespace {

// The modal loop's owner hears that it waits, then idle work runs until it is done or a message
// is waiting.
void RunIdle() {
  MSG waiting;
  if (!PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE)) SendModalIdle();
  while (!PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE) && RunIdleProc()) {
  }
}

}  // namespace

void wincore::NoteHeadlessPointer(POINT screen) {
  sCursorX = screen.x;
  sCursorY = screen.y;
}

POINT CWindowBackend::CursorPosition() { return {sCursorX.load(), sCursorY.load()}; }

bool CWindowBackend::MoveCursor(POINT screen) {
  sCursorX = screen.x;
  sCursorY = screen.y;
  return true;
}

HWND CWindowBackend::ForegroundWindow() {
  HWND window = GetFocus();
  while (window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

EShowState CWindowBackend::WindowShowState(HWND window) {
  SDesktopWindow desktop;
  return DescribeDesktopWindow(window, &desktop) ? desktop.state : EShowState::Normal;
}

int CWindowBackend::RunLoop() {
  MSG message;
  for (;;) {
    RunIdle();
    if (!GetMessage(&message, nullptr, 0, 0)) break;
    FilterAndDispatch(&message);
  }
  return static_cast<int>(message.wParam);
}

bool CWindowBackend::RunModalLoop(const std::function<bool()>& ended) {
  MSG message;
  while (!ended()) {
    RunIdle();
    if (ended()) break;  // ended by the owner as it heard that the loop waits
    if (!GetMessage(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the enclosing loop
      return false;
    }
    FilterAndDispatch(&message);
  }
  return true;
}

void SetWindowBackend(CWindowBackend* backend) {
  sBackend.store(backend ? backend : &sHeadless, std::memory_order_release);
}

CWindowBackend& GetWindowBackend() { return *sBackend.load(std::memory_order_acquire); }
