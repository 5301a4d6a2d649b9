#pragma once
// An open wx backend for each test, windows of one class whose messages go to the test's
// handlers, and a loop run with a watchdog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "DisplayCheck.h"

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"
#include "wxpeer/CWxBackend.h"

#include <wx/notebook.h>
#include <wx/window.h>

namespace wxtest {

constexpr UINT_PTR kWatchdog = 99;
constexpr int kTimedOut = 99;
constexpr UINT WM_TEST = WM_USER + 1;

// A visible child control of `parent`.
inline HWND Control(LPCSTR className, LPCSTR text, DWORD style, int id, int x, int y, int w, int h, HWND parent) {
  return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
}

// The window's peer as the widget class expected, or null.
template <class Widget>
Widget* As(HWND window) {
  return dynamic_cast<Widget*>(static_cast<wxWindow*>(GetWindowPeer(window)));
}

// A point of the notebook's tab `index`, in screen coordinates.
inline wxPoint PointOnTab(wxNotebook* book, int index) {
  const wxSize size = book->GetClientSize();
  for (int y = 2; y < size.y / 2; y += 3)
    for (int x = 2; x < size.x; x += 3)
      if (book->HitTest(wxPoint(x, y)) == index) return book->ClientToScreen(wxPoint(x, y));
  return wxDefaultPosition;
}

// Windows whose messages go to per-test handlers; the backend is open for each test.
class WxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LX_SKIP_WITHOUT_DISPLAY();
    char* argv[] = {mName, nullptr};
    ASSERT_TRUE(mBackend.Open(mArgc, argv));
    sCurrent = this;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = "PeerScene";
    RegisterClass(&windowClass);
  }
  void TearDown() override {
    handlers.clear();
    while (HWND top = FindWindow("PeerScene", nullptr)) DestroyWindow(top);
    UnregisterClass("PeerScene", nullptr);
    mBackend.Close();
    sCurrent = nullptr;
  }


 public:
  HWND Create(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, DWORD ex = 0) {
    return CreateWindowEx(ex, "PeerScene", "scene", style, x, y, w, h, parent, nullptr, nullptr,
                          nullptr);
  }

 protected:
  // Runs the loop with a watchdog that ends it with kTimedOut.
  int Run(HWND window) {
    SetTimer(window, kWatchdog, 20000, nullptr);
    return RunMessageLoop();
  }
  // Pumps the toolkit for a while so that shown windows are mapped and laid out.
  void Settle(HWND window) {
    bool settled = false;
    handlers[WM_TIMER] = [&](HWND, WPARAM id, LPARAM) -> LRESULT {
      if (id == 7) settled = true;
      return 0;
    };
    SetTimer(window, 7, 300, nullptr);
    RunModalLoop([&] { return settled; });
    KillTimer(window, 7);
    handlers.erase(WM_TIMER);
  }
  static wxWindow* Peer(HWND window) { return static_cast<wxWindow*>(GetWindowPeer(window)); }
  static std::string TextOf(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
  }

  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;
  CWxBackend mBackend;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kWatchdog) {
      PostQuitMessage(kTimedOut);
      return 0;
    }
    auto found = sCurrent->handlers.find(message);
    return found != sCurrent->handlers.end() ? found->second(window, wParam, lParam)
                                             : DefWindowProc(window, message, wParam, lParam);
  }
  static inline WxTest* sCurrent = nullptr;
  int mArgc = 1;
  char mName[16] = "wxpeer_tests";
};

}  // namespace wxtest
