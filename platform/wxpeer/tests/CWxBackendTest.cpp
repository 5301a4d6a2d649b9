/*
 * Runs the backend through one whole session with a top-level window and its child, which share a
 * window procedure and record what they see in the scene behind gScene. The messages drive the
 * test: the child's first paint presses the mouse button, the press releases it, and once both the
 * release and a timer tick have come the top window is closed. Its destruction ends the loop, and
 * the test then checks the record. A watchdog timer closes the window if that chain stalls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "DisplayCheck.h"
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "wxpeer/CWxBackend.h"

#include <wx/uiaction.h>

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;

// What the two windows of the test saw, driven by their procedure.
struct SScene {
  HWND top = nullptr;
  HWND child = nullptr;
  std::vector<HWND> painted;
  // Starts true and is and-ed at each paint, so a single paint without a context leaves it false.
  bool paintHadContext = true;
  int ticks = 0;
  bool clicking = false;
  bool closing = false;
  std::vector<POINT> downs;
  bool buttonDownDuringDown = false;
  int ups = 0;
  bool timedOut = false;
  wxUIActionSimulator* simulator = nullptr;
};
// The procedure dereferences this on every message, so it is set before the first window is
// created and cleared after the last is gone.
SScene* gScene = nullptr;

// The click starts on the child's first paint: it is on the screen.
void StartClick() {
  RECT client;
  GetClientRect(gScene->child, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(gScene->child, &centre);
  // Set before the simulated input, so that a later paint of the child does not start a second
  // click.
  gScene->clicking = true;
  gScene->simulator->MouseMove(centre.x, centre.y);
  gScene->simulator->MouseDown();
}

// The window closes once the click has come and its timer has ticked.
void CloseWhenDone() {
  // The exchange is reached only when both have come: a release before the first tick returns here
  // with `closing` still false, and the next tick closes the window. After that it stops a second
  // close.
  if (gScene->ups == 0 || gScene->ticks == 0 || std::exchange(gScene->closing, true)) return;
  KillTimer(gScene->top, kTickTimer);
  PostMessage(gScene->top, WM_CLOSE, 0, 0);
}

LRESULT SceneProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SScene& scene = *gScene;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      scene.painted.push_back(window);
      scene.paintHadContext = scene.paintHadContext && GetPaintContext(paint.hdc);
      EndPaint(window, &paint);
      // Comes after EndPaint, so the input is not simulated in the middle of a paint.
      if (window == scene.child && !scene.clicking) StartClick();
      return 0;
    }
    case WM_TIMER:
      if (wParam == kWatchdogTimer) {
        scene.timedOut = true;
        PostMessage(scene.top, WM_CLOSE, 0, 0);
      } else {
        ++scene.ticks;
        CloseWhenDone();
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (window == scene.child) {
        scene.downs.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        scene.buttonDownDuringDown = GetKeyState(VK_LBUTTON) < 0 && (wParam & MK_LBUTTON);
        // Released only after the key state has been read, as the button must still be down for
        // that check.
        scene.simulator->MouseUp();
      }
      return 0;
    case WM_LBUTTONUP:
      if (window == scene.child) {
        ++scene.ups;
        CloseWhenDone();
      }
      return 0;
    case WM_DESTROY:
      // The child is destroyed too, but only the top window ends the loop; 5 tells this quit from
      // an ordinary 0.
      if (window == scene.top) PostQuitMessage(5);
      return 0;
    default:
      // WM_CLOSE ends up here, and the default handling destroys the window, which brings
      // WM_DESTROY.
      return DefWindowProc(window, message, wParam, lParam);
  }
}

TEST(WxBackend, ShowsAWindowWithAChildPaintsTicksTakesAClickAndCloses) {
  LX_SKIP_WITHOUT_DISPLAY();
  CWxBackend backend;
  int argc = 1;
  char name[] = "wxpeer_tests";
  char* argv[] = {name, nullptr};
  ASSERT_TRUE(backend.Open(argc, argv));
  SScene scene;
  gScene = &scene;
  {
    // The inner block ends the simulator's life before the backend closes.
    wxUIActionSimulator simulator;
    scene.simulator = &simulator;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &SceneProcedure;
    windowClass.lpszClassName = "Scene";
    ASSERT_TRUE(RegisterClass(&windowClass));

    scene.top = CreateWindowEx(0, "Scene", "Peer Test", WS_OVERLAPPEDWINDOW, 40, 40, 320, 240,
                               nullptr, nullptr, nullptr, nullptr);
    // The border takes 1 pixel on each side, so 122 x 82 leaves a client area of 120 x 80 and the
    // click lands at (60, 40).
    scene.child = CreateWindowEx(0, "Scene", "child", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30,
                                 122, 82, scene.top, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(scene.top && scene.child);
    EXPECT_FALSE(GetWindowPeer(scene.top)) << "hidden top-level windows are not realised";
    ShowWindow(scene.top, SW_SHOW);
    EXPECT_TRUE(GetWindowPeer(scene.top));
    EXPECT_TRUE(GetWindowPeer(scene.child));
    SetTimer(scene.top, kTickTimer, 20, nullptr);
    SetTimer(scene.top, kWatchdogTimer, 30000, nullptr);

    EXPECT_EQ(RunMessageLoop(), 5);
    EXPECT_FALSE(scene.timedOut);
    EXPECT_TRUE(std::count(scene.painted.begin(), scene.painted.end(), scene.top));
    EXPECT_TRUE(std::count(scene.painted.begin(), scene.painted.end(), scene.child));
    EXPECT_TRUE(scene.paintHadContext) << "paints draw on the toolkit's paint context";
    EXPECT_GE(scene.ticks, 1);
    ASSERT_EQ(scene.downs.size(), 1u);
    EXPECT_EQ(scene.downs[0].x, 60);  // the centre of the 120 x 80 client area
    EXPECT_EQ(scene.downs[0].y, 40);
    EXPECT_TRUE(scene.buttonDownDuringDown);
    EXPECT_EQ(scene.ups, 1);
    EXPECT_FALSE(IsWindow(scene.top));
    EXPECT_FALSE(IsWindow(scene.child));
    UnregisterClass("Scene", nullptr);
  }
  backend.Close();
  gScene = nullptr;
}

}  // namespace
