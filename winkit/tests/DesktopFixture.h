#pragma once
// The X display of the desktop tests: a connection of the test's own that makes windows of known
// pixels (another program's, as far as the code under test can tell), moves the pointer and
// presses keys through XTest. Skipped without a display, failed where one is required.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "win32/Message.h"
#include "win32/Time.h"
// Xlib last: its macros (None, Bool ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
      const char* required = std::getenv("LX_REQUIRE_DISPLAY");
      if (required && *required && std::strcmp(required, "0") != 0) FAIL() << "no display, and LX_REQUIRE_DISPLAY asks for one";
      GTEST_SKIP() << "needs a display: make test runs it under xvfb-run";
    }
    mDisplay = XOpenDisplay(name);
    ASSERT_NE(mDisplay, nullptr);
  }
  void TearDown() override {
    if (!mDisplay) return;
    for (Window window : mWindows) XDestroyWindow(mDisplay, window);
    XSync(mDisplay, False);
    XCloseDisplay(mDisplay);
  }

  // A mapped window without decorations filled by colour(x, y) (0xRRGGBB), shown and drawn.
  Window MakeWindow(int x, int y, int width, int height, const std::function<unsigned long(int, int)>& colour) {
    const int screen = DefaultScreen(mDisplay);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    const Window window = XCreateWindow(mDisplay, RootWindow(mDisplay, screen), x, y, width, height, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(mDisplay, window);
    XSync(mDisplay, False);
    XImage* image = XCreateImage(mDisplay, DefaultVisual(mDisplay, screen), DefaultDepth(mDisplay, screen), ZPixmap, 0,
                                 static_cast<char*>(std::malloc(static_cast<std::size_t>(width) * height * 4)), width, height, 32, 0);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) XPutPixel(image, column, row, colour(column, row));
    const GC context = XCreateGC(mDisplay, window, 0, nullptr);
    XPutImage(mDisplay, window, context, image, 0, 0, 0, 0, width, height);
    XFreeGC(mDisplay, context);
    XDestroyImage(image);
    XSync(mDisplay, False);
    mWindows.push_back(window);
    return window;
  }

  // The screen's pixel as 0xRRGGBB.
  unsigned long ScreenPixel(int x, int y) {
    XImage* image = XGetImage(mDisplay, DefaultRootWindow(mDisplay), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  void MovePointer(int x, int y) {
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), x, y, CurrentTime);
    XSync(mDisplay, False);
  }

  // Presses and lets go of the key with the modifier keys held.
  void PressKey(KeySym key, const std::vector<KeySym>& modifiers) {
    for (KeySym modifier : modifiers) XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, modifier), True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, key), True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, key), False, CurrentTime);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
      XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, *modifier), False, CurrentTime);
    XSync(mDisplay, False);
  }

  // Handles this thread's messages until the condition holds, for at most five seconds.
  static bool PumpUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000; ++i) {
      DispatchPendingMessages();
      if (condition()) return true;
      Sleep(1);
    }
    return false;
  }

  Display* mDisplay = nullptr;
  std::vector<Window> mWindows;
};
