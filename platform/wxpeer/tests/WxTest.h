#pragma once
// An open wx backend for each test, windows of one class whose messages go to the test's
// handlers, and a loop run with a watchdog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "DisplayCheck.h"
#include "Screen.h"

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

// Writes a file whole under its name: a process reading it meanwhile finds the old text or the new.
void WriteWhole(const std::filesystem::path& file, const std::string& text);
// The desktop settings the toolkit starts with (GTK's settings.ini lines), in a folder `name`
// beside the test that is XDG_CONFIG_HOME while the guard lives: the toolkit reads it as it
// starts, and the per-user folders a test set for itself (its registry) are its own again after.
class StPinnedDesktop {
 public:
  StPinnedDesktop(const std::string& name, const std::string& settings);
  ~StPinnedDesktop();
  StPinnedDesktop(const StPinnedDesktop&) = delete;
  StPinnedDesktop& operator=(const StPinnedDesktop&) = delete;

 private:
  std::optional<std::string> mSaved;
};
// What the process writes to its standard error (the toolkit's complaints among it) while the
// guard lives, kept from the test's own output.
class StCapturedErrors {
 public:
  StCapturedErrors();
  ~StCapturedErrors();
  // What was written; the standard error is the test's again from then on.
  std::string Text();

 private:
  void Restore();
  std::filesystem::path mFile;
  int mSaved;
};
// The settings of every UI test: no animations, so a picture shows the widgets' final state.
inline const std::string kTestDesktop = "gtk-enable-animations=false\n";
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
    {
      const StPinnedDesktop desktop(mDesktop.first, mDesktop.second);
      ASSERT_TRUE(mBackend.Open(mArgc, argv));
    }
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
  // Runs the loop until the shown top-level window is on the screen, laid out and drawn: a child
  // of the test's class made in a corner of it for the purpose has had its first paint.
  bool UntilOnScreen(HWND top) {
    RECT client{};
    GetClientRect(top, &client);
    HWND probe = Create(WS_CHILD | WS_VISIBLE, client.right - 2, client.bottom - 2, 2, 2, top);
    const auto previous = handlers.find(WM_PAINT) != handlers.end() ? handlers[WM_PAINT] : nullptr;
    bool painted = false;
    OnFirstPaint(probe, [&] {
      painted = true;
      PostMessage(probe, WM_NULL, 0, 0);  // the loop looks again once the drawing is over
    });
    SetTimer(probe, kWatchdog, 20000, nullptr);
    RunModalLoop([&] { return painted; });
    DestroyWindow(probe);
    if (previous)
      handlers[WM_PAINT] = previous;
    else
      handlers.erase(WM_PAINT);
    return painted;
  }
  // Calls `then` once, on the first paint of `probe` (a window of the test's class): the toolkit
  // has it on the screen. Every paint is validated.
  void OnFirstPaint(HWND probe, std::function<void()> then) {
    handlers[WM_PAINT] = [probe, then = std::move(then), painted = false](HWND window, WPARAM, LPARAM) mutable -> LRESULT {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      if (window == probe && !std::exchange(painted, true)) then();
      return 0;
    };
  }
  // Saves a screenshot (SaveScreenshot) once the toolkit has drawn what changed before: `probe`, a
  // window of the test's class, is invalidated, and the toolkit repaints it in the same drawing
  // of its frame as every change queued before; the picture is taken after that drawing.
  bool SaveScreenshotAfterRepaint(HWND probe, const wxRect& area, const std::string& name) {
    bool repainted = false;
    const auto previous = handlers.find(WM_PAINT) != handlers.end() ? handlers[WM_PAINT] : nullptr;
    handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      // The loop looks again once the drawing is over.
      if (window == probe && !std::exchange(repainted, true)) PostMessage(probe, WM_NULL, 0, 0);
      return 0;
    };
    InvalidateRect(probe, nullptr, FALSE);
    SetTimer(probe, kWatchdog, 20000, nullptr);
    const bool drawn = RunModalLoop([&] { return repainted; });
    KillTimer(probe, kWatchdog);
    if (previous)
      handlers[WM_PAINT] = previous;
    else
      handlers.erase(WM_PAINT);
    return drawn && SaveScreenshot(area, name);
  }
  static wxWindow* Peer(HWND window) { return static_cast<wxWindow*>(GetWindowPeer(window)); }
  static std::string TextOf(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
  }

  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;
  CWxBackend mBackend;
  // The folder and the settings of the desktop the test runs on (StPinnedDesktop).
  std::pair<std::string, std::string> mDesktop{"desktop", kTestDesktop};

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
